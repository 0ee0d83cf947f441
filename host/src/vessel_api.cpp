// VESSEL: a module's view of its host vessel. Every call acts on the
// HostVessel behind the handle.
#include <algorithm>

#include "host_vessel.h"
#include "oapi.h"
#include "simulation.h"

using host::Simulation;

// The object keeps only the handle, so destroying it leaves the host vessel alive. The methods can
// be const because they change the vessel behind the handle and not this object.
VESSEL::VESSEL(OBJHANDLE hVessel, int /*fmodel*/) : hVessel_(hVessel) {}
VESSEL::~VESSEL() = default;

// The pointer returned belongs to the vessel's own string and holds only while that string is
// unchanged.
const char* VESSEL::GetName() const { return hVessel_->name.c_str(); }
const char* VESSEL::GetClassName() const { return hVessel_->className.c_str(); }

void VESSEL::SetEmptyMass(double mass) const { hVessel_->emptyMass = mass; }
double VESSEL::GetEmptyMass() const { return hVessel_->emptyMass; }
void VESSEL::SetSize(double size) const { hVessel_->size = size; }
double VESSEL::GetSize() const { return hVessel_->size; }
void VESSEL::SetPMI(const VECTOR3& pmi) const { hVessel_->pmi = pmi; }
void VESSEL::SetCrossSections(const VECTOR3& cs) const { hVessel_->crossSections = cs; }

// The index returned is the mesh's place in the list, and the visibility and offset calls take it
// back. A null offset puts the mesh at the origin.
UINT VESSEL::AddMesh(MESHHANDLE mesh, const VECTOR3* offset) const {
  hVessel_->meshes.push_back({mesh, offset ? *offset : VECTOR3{0, 0, 0}});
  return static_cast<UINT>(hVessel_->meshes.size() - 1);
}

bool VESSEL::SetMeshVisibilityMode(UINT meshIndex, WORD mode) const {
  if (meshIndex >= hVessel_->meshes.size()) return false;
  hVessel_->meshes[meshIndex].visibility = mode;
  return true;
}

bool VESSEL::ShiftMeshes(const VECTOR3& shift) const {
  // Shifts add up, and they reach only the meshes added so far; a mesh added later starts from its
  // own offset.
  for (auto& slot : hVessel_->meshes) slot.offset += shift;
  return true;
}

bool VESSEL::GetMeshOffset(UINT meshIndex, VECTOR3& offset) const {
  if (meshIndex >= hVessel_->meshes.size()) return false;
  offset = hVessel_->meshes[meshIndex].offset;
  return true;
}

LightEmitter* VESSEL::AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                                   double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                                   COLOUR4 ambient) const {
  // Each light is a separate heap object owned by the vessel, so the pointer handed out stays good
  // when the list grows and moves its elements. Propellants, thrusters, groups and attachments are
  // held the same way.
  hVessel_->lights.push_back(
      std::make_unique<SpotLight>(pos, dir, range, att0, att1, att2, umbra, penumbra, diffuse, specular, ambient));
  return hVessel_->lights.back().get();
}

UINT VESSEL::CreateAnimation(double initialState) const {
  return static_cast<UINT>(hVessel_->rig.create(initialState));
}

ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
  // The transform is dereferenced for the rig below, so a null one ends here with a null handle.
  if (!trans) return nullptr;
  return hVessel_->rig.addComponent(static_cast<int>(anim), state0, state1, *trans, parent);
}

bool VESSEL::SetAnimation(UINT anim, double state) const { return hVessel_->rig.set(static_cast<int>(anim), state); }
double VESSEL::GetAnimation(UINT anim) const { return hVessel_->rig.state(static_cast<int>(anim)); }

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxMass, double mass, double efficiency) const {
  // A negative mass asks for a full tank: maxMass 500 with mass -1 starts at 500, while mass 0
  // starts empty.
  hVessel_->propellants.push_back(
      std::make_unique<HostPropellant>(HostPropellant{maxMass, mass < 0 ? maxMass : mass, efficiency}));
  return hVessel_->propellants.back().get();
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
  // With maxMass 500, a mass of 620 becomes 500 and -3 becomes 0. std::clamp needs its bounds in
  // order, so maxMass must not be negative.
  if (ph) ph->mass = std::clamp(mass, 0.0, ph->maxMass);
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const { return ph ? ph->mass : 0.0; }

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxThrust0,
                                       PROPELLANT_HANDLE ph, double isp0, double /*ispRef*/, double /*pRef*/) const {
  hVessel_->thrusters.push_back(std::make_unique<HostThruster>(HostThruster{pos, dir, maxThrust0, ph, isp0}));
  return hVessel_->thrusters.back().get();
}

THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* thrusters, int count, THGROUP_TYPE type) const {
  auto group = std::make_unique<HostThrusterGroup>();
  group->type = type;
  // With a null array or a count of 0 or less the group stays empty, but it is still registered,
  // so GetThrusterGroupLevel finds its type.
  if (thrusters && count > 0) group->thrusters.assign(thrusters, thrusters + count);
  hVessel_->thrusterGroups.push_back(std::move(group));
  return hVessel_->thrusterGroups.back().get();
}

namespace {
// Both range tests rely on the order of the THGROUP_TYPE enumerators: the rotation types must lie
// together, and so must the linear ones.
bool isRotationGroup(THGROUP_TYPE t) { return t >= THGROUP_ATT_PITCHUP && t <= THGROUP_ATT_BANKRIGHT; }
bool isLinearGroup(THGROUP_TYPE t) { return t >= THGROUP_ATT_RIGHT && t <= THGROUP_ATT_BACK; }
}  // namespace

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE type) const {
  // The operator's attitude controls reach the rotation groups in
  // rotational mode (1) and the linear groups in linear mode (2) only.
  const int mode = hVessel_->attitudeMode;
  // In mode 2 a pitch group reads 0 whatever the operator's level is; a type in neither range
  // passes in every mode.
  if ((isRotationGroup(type) && mode != 1) || (isLinearGroup(type) && mode != 2)) return 0.0;
  // The operator's level counts only if the vessel has created a group of this type.
  const bool exists = std::any_of(hVessel_->thrusterGroups.begin(), hVessel_->thrusterGroups.end(),
                                  [type](const auto& g) { return g->type == type; });
  if (!exists) return 0.0;
  // Looked up with find, since operator[] would add an entry for a type that was merely asked
  // about.
  auto level = hVessel_->operatorLevels.find(type);
  return level == hVessel_->operatorLevels.end() ? 0.0 : level->second;
}

int VESSEL::GetAttitudeMode() const { return hVessel_->attitudeMode; }

bool VESSEL::DeactivateNavmode(int mode) const {
  // Every call is counted, even one with a mode out of range; the result tells only whether the
  // mode lies in 1 to 7.
  ++hVessel_->deactivatedNavmodes;
  return mode >= 1 && mode <= 7;
}

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot,
                                          const char* id, bool loose) const {
  // The owner is recorded so that later calls can tell whose point a handle is. A null id becomes
  // an empty string, as std::string cannot be built from a null pointer.
  auto a = std::make_unique<HostAttachment>(HostAttachment{hVessel_, toparent, pos, dir, rot, id ? id : "", loose});
  // Points towards a parent and points for children are kept in separate lists, each with its own
  // indices from 0.
  auto& list = toparent ? hVessel_->parentPoints : hVessel_->childPoints;
  list.push_back(std::move(a));
  return list.back().get();
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
  return static_cast<DWORD>((toparent ? hVessel_->parentPoints : hVessel_->childPoints).size());
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
  const auto& list = toparent ? hVessel_->parentPoints : hVessel_->childPoints;
  return i < list.size() ? list[i].get() : nullptr;
}

// The point's own flag picks the list to search, because an index means nothing without it. A null
// handle or another vessel's point gives -1 as a DWORD, which is the largest value.
DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE attachment) const {
  if (!attachment) return static_cast<DWORD>(-1);
  const auto& list = attachment->toParent ? hVessel_->parentPoints : hVessel_->childPoints;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == attachment) return static_cast<DWORD>(i);
  return static_cast<DWORD>(-1);
}

OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE attachment) const {
  // The link leads to the point at the other end of the joint, so this names the partner vessel
  // from either side; an unattached point gives null.
  return attachment && attachment->link ? attachment->link->owner : nullptr;
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
  return attachment ? attachment->id.c_str() : "";
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
  if (!attachment) return;
  pos = attachment->pos;
  dir = attachment->dir;
  rot = attachment->rot;
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                                 const VECTOR3& rot) const {
  if (!attachment) return;
  attachment->pos = pos;
  attachment->dir = dir;
  attachment->rot = rot;
  // Either point of a joint moving moves the child at once.
  if (!attachment->link) return;
  // Placement starts from the parent. A point towards a parent sits on the child, so the parent is
  // the owner of the linked point; otherwise this vessel is the parent.
  HostVessel* parent = attachment->toParent ? attachment->link->owner : hVessel_;
  Simulation::current().placeChildren(parent);
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE childAttachment) const {
  if (!child || !attachment || !childAttachment) return false;
  // The null tests come first because the owners are read here. The first point must be this
  // vessel's and the second the named child's.
  if (attachment->owner != hVessel_ || childAttachment->owner != child) return false;
  return Simulation::current().attach(attachment, childAttachment);
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double /*vel*/) const {
  // Only the parent's side can release a joint: a point towards a parent is refused, as is a point
  // with nothing attached. The velocity is not used.
  if (!attachment || attachment->owner != hVessel_ || attachment->toParent || !attachment->link) return false;
  Simulation::current().detach(attachment);
  return true;
}

void VESSEL::Local2Global(const VECTOR3& local, VECTOR3& global) const { global = hVessel_->toGlobal(local); }
void VESSEL::Global2Local(const VECTOR3& global, VECTOR3& local) const {
  // The position is taken off before the transposed matrix is applied; for a rotation the
  // transpose is the inverse. GlobalRot leaves the position out, so it suits directions and not
  // points.
  local = tmul(hVessel_->R, global - hVessel_->pos);
}
void VESSEL::GlobalRot(const VECTOR3& local, VECTOR3& global) const { global = mul(hVessel_->R, local); }
void VESSEL::GetGlobalPos(VECTOR3& pos) const { pos = hVessel_->pos; }
void VESSEL::GetRotationMatrix(MATRIX3& R) const { R = hVessel_->R; }

void VESSEL::SetCameraOffset(const VECTOR3& offset) const { hVessel_->camera.offset = offset; }
void VESSEL::SetCameraDefaultDirection(const VECTOR3& dir, double tilt) const {
  hVessel_->camera.direction = dir;
  hVessel_->camera.tilt = tilt;
}
void VESSEL::SetCameraRotationRange(double left, double right, double up, double down) const {
  hVessel_->camera.range[0] = left;
  hVessel_->camera.range[1] = right;
  hVessel_->camera.range[2] = up;
  hVessel_->camera.range[3] = down;
}

void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
  // The reader sets this pointer for each line, and the loop ends when it reports no further one.
  char* line = nullptr;
  while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}
