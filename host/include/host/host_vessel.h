// The host's record of one vessel. OBJHANDLE points at it; the vessel's
// module object (or the generic vessel) reaches it through VESSEL.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation_rig.h"
#include "OrbiterAPI.h"
#include "mesh.h"
#include "VesselAPI.h"
#include "handle_objects.h"

struct HostMesh {
  std::string name;
  host::Mesh mesh;
};

// What placing children and a grapple search read of a point (owner, link,
// position) shares its first cache line.
struct HostAttachment {
  HostVessel* owner;
  HostAttachment* link;  // the point of the other vessel it is joined to
  VECTOR3 pos, dir, rot;
  bool toParent;  // a parent-side point hangs its owner on a parent
  bool loose;
  std::string id;  // at most 8 characters, as the simulator keeps them

  // Its place among its owner's points of its side, as the scenario's
  // ATTACHED lines and GetAttachmentIndex count them.
  std::size_t index() const;
};

struct HostPropellant {
  double maxMass, mass, efficiency;
};

struct HostThruster {
  VECTOR3 pos, dir;
  double maxThrust;
  HostPropellant* propellant;
  double isp;
};

struct HostThrusterGroup {
  THGROUP_TYPE type;
  std::vector<HostThruster*> thrusters;
};

struct HostAnnotation;

namespace host {
class ModuleLibrary;

struct MeshSlot {
  HostMesh* mesh;  // null when the mesh could not be loaded
  VECTOR3 offset;
  WORD visibility = MESHVIS_EXTERNAL;
};

struct CameraSetting {
  VECTOR3 offset{{0, 0, 0}};
  VECTOR3 direction{{0, 0, 1}};
  double tilt = 0;
  double range[4] = {0, 0, 0, 0};  // left, right, up, down (radians)
};
}  // namespace host

// The first cache line holds what every frame reads of every vessel (its
// callbacks, whether a module runs it) and what a grapple search's coarse
// test reads (position, size); the next two what the search reads of a
// vessel in its coarse reach. A loop over thousands of vessels then touches
// three lines of each.
struct alignas(64) HostVessel {
  // The module's object, or the generic vessel; deleted by the module's
  // ovcExit, or as a generic vessel (VESSEL's destructor is not virtual).
  std::unique_ptr<VESSEL, void (*)(VESSEL*)> object{nullptr, nullptr};
  VESSEL3* callbacks = nullptr;           // the object's callbacks; null if it is not a VESSEL3
  host::ModuleLibrary* module = nullptr;  // null: a generic vessel
  // Free vessels keep their global position and attitude.
  VECTOR3 pos{{0, 0, 0}};
  double size = 10;  // m: the simulator's for a class that sets none

  MATRIX3 R = identity();
  std::vector<std::unique_ptr<HostAttachment>> parentPoints, childPoints;

  std::string name;
  std::string className;

  VECTOR3 vel{{0, 0, 0}};
  std::string status = "Orbiting Earth";

  double emptyMass = 1;
  VECTOR3 pmi{{1, 1, 1}}, crossSections{{1, 1, 1}};

  std::vector<host::MeshSlot> meshes;
  host::AnimationRig rig;
  std::vector<std::unique_ptr<SpotLight>> lights;  // the only lights vessels add
  std::vector<std::unique_ptr<HostPropellant>> propellants;
  std::vector<std::unique_ptr<HostThruster>> thrusters;
  std::vector<std::unique_ptr<HostThrusterGroup>> thrusterGroups;
  std::map<int, double> operatorLevels;  // the operator's input per thruster group type
  std::map<int, double> thrusterLevels;  // per group type, as the step took them from the input
  int deactivatedNavmodes = 0;           // count of DeactivateNavmode calls, for tests
  int attitudeMode = 1;                  // RCSMODE: 0 off, 1 rotational, 2 linear
  // "i:j,PARENT" of an ATTACHED line that named a point that does not
  // exist: written back while the vessel hangs on nothing.
  std::string unmadeAttachment;
  host::CameraSetting camera;

  // Scenario lines the host keeps and writes back: the simulator's own
  // vessel lines it does not model, and for a generic vessel every line it
  // does not know.
  std::vector<std::string> keptLines;

  void setAttitudeMode(int mode) { attitudeMode = mode; }
  // The parent-side point by which this vessel hangs, or null.
  HostAttachment* parentLink() const;
  HostVessel* parent() const;
  // Global position of a point given in vessel coordinates.
  VECTOR3 toGlobal(const VECTOR3& local) const { return mul(R, local) + pos; }
};
