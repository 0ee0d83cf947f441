// VESSEL: a module's view of its host vessel. Every call acts on the
// HostVessel behind the handle.
#include <algorithm>
#include <cstring>

#include "host_vessel.h"
#include "OrbiterAPI.h"
#include "simulation.h"

using host::asAttachment;
using host::asPropellant;
using host::asVessel;
using host::Simulation;
using host::vesselOf;

VESSEL::VESSEL(OBJHANDLE hVessel, int /*fmodel*/) : hVessel(hVessel) {}
// Constructors run base first, so a VESSEL3 passes through version 2 and ends at 3, the value
// constructVessel demands before it casts the object to VESSEL3.
VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) { version = 2; }
VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) { version = 3; }

// Points into the record's own string. The simulation's name index holds a lower-cased copy made
// at creation, so writing through this pointer would not change what findVessel finds.
char* VESSEL::GetName() const { return vesselOf(this)->name.data(); }
char* VESSEL::GetClassName() const { return vesselOf(this)->className.data(); }

void VESSEL::SetEmptyMass(double mass) const { vesselOf(this)->emptyMass = mass; }
double VESSEL::GetEmptyMass() const { return vesselOf(this)->emptyMass; }
void VESSEL::SetSize(double size) const { vesselOf(this)->size = size; }
double VESSEL::GetSize() const { return vesselOf(this)->size; }
void VESSEL::SetPMI(const VECTOR3& pmi) const { vesselOf(this)->pmi = pmi; }
void VESSEL::SetCrossSections(const VECTOR3& cs) const { vesselOf(this)->crossSections = cs; }

// The index returned is the slot's position in the list. The scene picture passes the same
// position to the rig to get a mesh group's motion, so slots must keep their order. Without an
// offset the mesh sits at the vessel's origin.
UINT VESSEL::AddMesh(MESHHANDLE mesh, const VECTOR3* offset) const {
  vesselOf(this)->meshes.push_back({host::asMesh(mesh), offset ? *offset : _V(0, 0, 0)});
  return static_cast<UINT>(vesselOf(this)->meshes.size() - 1);
}

// The mode is a set of bits: the scene picture skips a mesh whose MESHVIS_EXTERNAL bit is clear.
// An index out of range is ignored.
void VESSEL::SetMeshVisibilityMode(UINT meshIndex, WORD mode) const {
  if (meshIndex < vesselOf(this)->meshes.size()) vesselOf(this)->meshes[meshIndex].visibility = mode;
}

// Shifts add up: two calls with (0, 0, 1) move each mesh by 2 along z. Attachment points and the
// camera offset stay where they are.
void VESSEL::ShiftMeshes(const VECTOR3& shift) const {
  for (auto& slot : vesselOf(this)->meshes) slot.offset += shift;
}

bool VESSEL::GetMeshOffset(UINT meshIndex, VECTOR3& offset) const {
  if (meshIndex >= vesselOf(this)->meshes.size()) return false;
  offset = vesselOf(this)->meshes[meshIndex].offset;
  return true;
}

LightEmitter* VESSEL::AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                                   double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                                   COLOUR4 ambient) const {
  // The vessel owns the light; the caller gets a plain pointer and must not delete it.
  vesselOf(this)->lights.push_back(
      std::make_unique<SpotLight>(GetHandle(), pos, dir, range, att0, att1, att2, umbra, penumbra, diffuse, specular, ambient));
  return vesselOf(this)->lights.back().get();
}

UINT VESSEL::CreateAnimation(double initialState) const {
  return static_cast<UINT>(vesselOf(this)->rig.create(initialState));
}

ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
  if (!trans) return nullptr;
  // The parent handle is cast back without a check, so it must be null or a component handle
  // obtained from this method.
  return vesselOf(this)->rig.addComponent(static_cast<int>(anim), state0, state1, *trans,
                                       static_cast<HostAnimationComponent*>(parent));
}

bool VESSEL::SetAnimation(UINT anim, double state) const { return vesselOf(this)->rig.set(static_cast<int>(anim), state); }
double VESSEL::GetAnimation(UINT anim) const { return vesselOf(this)->rig.state(static_cast<int>(anim)); }

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxMass, double mass, double efficiency) const {
  vesselOf(this)->propellants.push_back(
      std::make_unique<HostPropellant>(HostPropellant{maxMass, mass < 0 ? maxMass : mass, efficiency}));
  return vesselOf(this)->propellants.back().get();
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
  // Clamped to the tank's capacity: with maxMass 500, setting 620 stores 500 and setting -5 stores
  // 0.
  if (HostPropellant* propellant = asPropellant(ph)) propellant->mass = std::clamp(mass, 0.0, propellant->maxMass);
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const { return ph ? asPropellant(ph)->mass : 0.0; }

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxThrust0,
                                       PROPELLANT_HANDLE ph, double isp0, double /*ispRef*/, double /*pRef*/) const {
  // The thruster refers to its propellant by pointer, so several thrusters can draw on one
  // resource. The two reference arguments are not used.
  vesselOf(this)->thrusters.push_back(std::make_unique<HostThruster>(HostThruster{pos, dir, maxThrust0, asPropellant(ph), isp0}));
  return vesselOf(this)->thrusters.back().get();
}

// The group refers to the vessel's thrusters in the order given and does not own them. A null
// array or a count of zero or less still registers a group, an empty one.
THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* thrusters, int count, THGROUP_TYPE type) const {
  auto group = std::make_unique<HostThrusterGroup>();
  group->type = type;
  if (thrusters && count > 0)
    for (int i = 0; i < count; ++i) group->thrusters.push_back(host::asThruster(thrusters[i]));
  vesselOf(this)->thrusterGroups.push_back(std::move(group));
  return vesselOf(this)->thrusterGroups.back().get();
}

// Levels are kept by group type, not by group handle. A type with no entry reads as 0, and looking
// it up with find adds no entry.
double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE type) const {
  const auto& levels = vesselOf(this)->thrusterLevels;
  const auto level = levels.find(type);
  return level == levels.end() ? 0.0 : level->second;
}

int VESSEL::GetAttitudeMode() const { return vesselOf(this)->attitudeMode; }

// Each call is counted, whatever the mode; the result only tells whether the mode lies in 1 to 7.
bool VESSEL::DeactivateNavmode(int mode) {
  ++vesselOf(this)->deactivatedNavmodes;
  return mode >= 1 && mode <= 7;
}

// Adds a free point, its link still null, to one of two lists: parentPoints are those by which
// this vessel hangs on another, childPoints those on which others hang. Each list has its own
// numbering, which the scenario's attachment lines use. An id such as GRAPPLE01 is kept as
// GRAPPLE0; a shorter one is kept whole.
ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot,
                                          const char* id, bool loose) const {
  // The simulator keeps an identifier's first 8 characters.
  const std::string kept = id ? std::string(id, strnlen(id, 8)) : "";
  auto a = std::make_unique<HostAttachment>(HostAttachment{vesselOf(this), nullptr, pos, dir, rot, toparent, loose, kept});
  auto& list = toparent ? vesselOf(this)->parentPoints : vesselOf(this)->childPoints;
  list.push_back(std::move(a));
  return list.back().get();
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
  return static_cast<DWORD>((toparent ? vesselOf(this)->parentPoints : vesselOf(this)->childPoints).size());
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
  const auto& list = toparent ? vesselOf(this)->parentPoints : vesselOf(this)->childPoints;
  return i < list.size() ? list[i].get() : nullptr;
}

// The index counts within the point's own list. A null handle or another vessel's point gives -1
// cast to DWORD, the largest value the type holds.
DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE handle) const {
  const HostAttachment* attachment = asAttachment(handle);
  if (!attachment || attachment->owner != vesselOf(this)) return static_cast<DWORD>(-1);
  return static_cast<DWORD>(attachment->index());
}

// The link leads to the point at the other end of the joint, so this returns the other vessel
// whichever side is asked, and null for a free point.
OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE handle) const {
  const HostAttachment* attachment = asAttachment(handle);
  return attachment && attachment->link ? attachment->link->owner : nullptr;
}

// The text belongs to the attachment, so the pointer must not outlive it.
const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
  return attachment ? asAttachment(attachment)->id.c_str() : "";
}

// With a null handle the three outputs keep their old values, so callers should set them
// beforehand.
void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE handle, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
  const HostAttachment* attachment = asAttachment(handle);
  if (!attachment) return;
  pos = attachment->pos;
  dir = attachment->dir;
  rot = attachment->rot;
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE handle, const VECTOR3& pos, const VECTOR3& dir,
                                 const VECTOR3& rot) const {
  HostAttachment* attachment = asAttachment(handle);
  if (!attachment) return;
  // The child of a joint follows either point in the step's finalising update.
  attachment->pos = pos;
  attachment->dir = dir;
  attachment->rot = rot;
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE parentPoint, ATTACHMENTHANDLE childPoint) const {
  HostAttachment* attachment = asAttachment(parentPoint);
  HostAttachment* childAttachment = asAttachment(childPoint);
  if (!child || !attachment || !childAttachment) return false;
  // The parent point must be this vessel's own and the child point must belong to the vessel named
  // as child; otherwise the call fails before the simulation is touched.
  if (attachment->owner != vesselOf(this) || childAttachment->owner != child) return false;
  return Simulation::current().attach(attachment, childAttachment);
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE handle, double /*vel*/) const {
  HostAttachment* attachment = asAttachment(handle);
  // Only the carrying side can release a joint: the point must be this vessel's, be one on which
  // others hang, and have something attached. The velocity argument has no effect.
  if (!attachment || attachment->owner != vesselOf(this) || attachment->toParent || !attachment->link) return false;
  Simulation::current().detach(attachment);
  return true;
}

void VESSEL::Local2Global(const VECTOR3& local, VECTOR3& global) const { global = vesselOf(this)->toGlobal(local); }
void VESSEL::Global2Local(const VECTOR3& global, VECTOR3& local) const {
  // The inverse of Local2Global: the position is subtracted first, then the transpose of R, which
  // is the inverse of a rotation, turns the result into the vessel's axes. With R the identity and
  // the vessel at (10, 0, 0), global (12, 0, 0) becomes local (2, 0, 0).
  local = tmul(vesselOf(this)->R, global - vesselOf(this)->pos);
}
// Rotates without adding the position, so it suits directions, not points.
void VESSEL::GlobalRot(const VECTOR3& local, VECTOR3& global) const { global = mul(vesselOf(this)->R, local); }
void VESSEL::GetGlobalPos(VECTOR3& pos) const { pos = vesselOf(this)->pos; }
void VESSEL::GetRotationMatrix(MATRIX3& R) const { R = vesselOf(this)->R; }

void VESSEL::SetCameraOffset(const VECTOR3& offset) const { vesselOf(this)->camera.offset = offset; }
// Also resets any tilt set earlier to 0.
void VESSEL::SetCameraDefaultDirection(const VECTOR3& dir) const { SetCameraDefaultDirection(dir, 0.0); }
void VESSEL::SetCameraDefaultDirection(const VECTOR3& dir, double tilt) const {
  // The direction is in the vessel's axes and need not have unit length, since cameraEye
  // normalises it, but it must not be zero. The tilt, in radians, rolls the eye's right and up
  // axes about the view direction.
  vesselOf(this)->camera.direction = dir;
  vesselOf(this)->camera.tilt = tilt;
}
void VESSEL::SetCameraRotationRange(double left, double right, double up, double down) const {
  vesselOf(this)->camera.range[0] = left;
  vesselOf(this)->camera.range[1] = right;
  vesselOf(this)->camera.range[2] = up;
  vesselOf(this)->camera.range[3] = down;
}

// The base callbacks do nothing, so a module overrides just those it needs. An override of this
// one gets a null handle from constructVessel and must not read from it.
void VESSEL2::clbkSetClassCaps(FILEHANDLE) {}
// An override that still wants the host's own lines in the saved scenario has to call this version
// as well.
void VESSEL2::clbkSaveState(FILEHANDLE scn) { host::writeHostLines(scn, *vesselOf(this)); }
// Feeds each line up to END to ParseScenarioLineEx. The status is the load context whose errors
// loadScenario checks afterwards, so an override must pass it on unchanged, along with the lines
// it does not handle itself. Each line is valid only until the next read, which reuses the buffer.
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  char* line = nullptr;
  while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}
void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkPreStep(double, double, double) {}
void VESSEL2::clbkPostStep(double, double, double) {}
// Zero reports the key as not consumed.
int VESSEL2::clbkConsumeBufferedKey(DWORD, bool, char*) { return 0; }
int VESSEL2::clbkGeneric(int, int, void*) { return 0; }
bool VESSEL3::clbkDrawHUD(int, const HUDPAINTSPEC*, oapi::Sketchpad*) { return false; }
void VESSEL3::clbkRenderHUD(int, const HUDPAINTSPEC*, SURFHANDLE) {}
