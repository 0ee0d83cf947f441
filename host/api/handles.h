// Opaque handles the host gives out. Each is a pointer to a host-owned
// object the modules never look inside.
#pragma once

typedef struct HostVessel* OBJHANDLE;
typedef struct HostMesh* MESHHANDLE;
typedef struct HostAttachment* ATTACHMENTHANDLE;
typedef struct HostThruster* THRUSTER_HANDLE;
typedef struct HostThrusterGroup* THGROUP_HANDLE;
typedef struct HostPropellant* PROPELLANT_HANDLE;
typedef struct HostAnimationComponent* ANIMATIONCOMPONENT_HANDLE;
typedef struct HostAnnotation* NOTEHANDLE;
typedef struct HostScenarioFile* FILEHANDLE;
typedef struct HostSurface* SURFHANDLE;
