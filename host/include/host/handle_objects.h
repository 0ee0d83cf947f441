// The host objects behind the interface's handles. The interface hands out
// untyped handles, as the simulator's does; each is the address of one kind
// of host object, and these casts give it its type back.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

struct HostVessel;
struct HostMesh;
struct HostAttachment;
struct HostPropellant;
struct HostThruster;
struct HostAnnotation;
struct HostScenarioFile;

namespace host {

inline HostVessel* asVessel(OBJHANDLE handle) { return static_cast<HostVessel*>(handle); }
inline HostMesh* asMesh(MESHHANDLE handle) { return static_cast<HostMesh*>(handle); }
inline HostAttachment* asAttachment(ATTACHMENTHANDLE handle) { return static_cast<HostAttachment*>(handle); }
inline HostPropellant* asPropellant(PROPELLANT_HANDLE handle) { return static_cast<HostPropellant*>(handle); }
inline HostThruster* asThruster(THRUSTER_HANDLE handle) { return static_cast<HostThruster*>(handle); }
inline HostAnnotation* asAnnotation(NOTEHANDLE handle) { return static_cast<HostAnnotation*>(handle); }
inline HostScenarioFile* asScenarioFile(FILEHANDLE handle) { return static_cast<HostScenarioFile*>(handle); }
// The record of the vessel a VESSEL object stands for.
inline HostVessel* vesselOf(const VESSEL* vessel) { return asVessel(vessel->GetHandle()); }

}  // namespace host
