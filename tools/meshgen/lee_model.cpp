#include "lee_model.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "materials.h"
#include "primitives.h"

namespace meshgen {
namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

struct PartStyle {
  const char* label;
  MaterialId material;
};

// In LeePart order.
constexpr PartStyle PART_STYLES[LEE_PART_COUNT] = {
    {"snare", GOLD},           {"snare_cavity", DARK},   {"shell", GOLD},          {"forward_ring", DARK},
    {"aft_ring", DARK},        {"sensor_ring", DARK},    {"roll_stator", DARK},    {"latch_pod_1", WHITE},
    {"latch_pod_2", WHITE},    {"latch_pod_3", WHITE},   {"latch_pod_4", WHITE},   {"handrail_left", GOLD},
    {"handrail_right", GOLD},  {"umbilical_left", DARK}, {"umbilical_right", DARK}, {"conduit", WHITE},
    {"camera_pedestal", WHITE}, {"camera_body", WHITE},  {"camera_lens", LENS},    {"light_housing", WHITE},
    {"light_window", LAMP},
};

// Places parts by depth (metres in from the tip along the roll axis), by
// angle about the axis (degrees from up) and by distance from the axis.
class LeeFrame {
 public:
  explicit LeeFrame(const LeeSpec& lee)
      : tip_(lee.tip), inward_(-lee.outward), up_{{0, 1, 0}}, side_(crossp(lee.outward, up_)) {
    assert(std::fabs(dotp(lee.outward, up_)) < 1e-9);  // the snare faces sideways, the camera sits on top
  }

  VECTOR3 onAxis(double depth) const { return tip_ + inward_ * depth; }
  VECTOR3 radial(double angle) const { return up_ * std::cos(angle * DEG) + side_ * std::sin(angle * DEG); }
  VECTOR3 at(double depth, double angle, double distance) const { return onAxis(depth) + radial(angle) * distance; }

  double depthOf(const VECTOR3& p) const { return dotp(p - tip_, inward_); }
  double heightOf(const VECTOR3& p) const { return dotp(p - tip_, up_); }
  double sideOf(const VECTOR3& p) const { return dotp(p - tip_, side_); }

  // Box by side, height and depth ranges in this frame.
  void addBox(Group& group, double side, double halfWidth, double heightFrom, double heightTo, double depthFrom,
              double depthTo) const {
    const VECTOR3 centre =
        onAxis((depthFrom + depthTo) * 0.5) + up_ * ((heightFrom + heightTo) * 0.5) + side_ * side;
    meshgen::addBox(group, centre, {side_, up_, inward_},
                    {{halfWidth, (heightTo - heightFrom) * 0.5, (depthTo - depthFrom) * 0.5}});
  }

  // Box standing on the shell at `angle`, from `distanceFrom` to `distanceTo` off the axis.
  void addFitting(Group& group, double angle, double halfWidth, double distanceFrom, double distanceTo,
                  double depthFrom, double depthTo) const {
    const VECTOR3 out = radial(angle);
    const VECTOR3 centre = onAxis((depthFrom + depthTo) * 0.5) + out * ((distanceFrom + distanceTo) * 0.5);
    meshgen::addBox(group, centre, {crossp(out, inward_), out, inward_},
                    {{halfWidth, (distanceTo - distanceFrom) * 0.5, (depthTo - depthFrom) * 0.5}});
  }

  // A window or lens: a short cylinder on a line parallel to the axis through
  // `point`, standing slightly proud of it so that the point lies inside.
  void addWindow(Group& group, const VECTOR3& point, double radius) const {
    addCylinder(group, point - inward_ * 0.012, point + inward_ * 0.02, radius, 12);
  }

  const VECTOR3& inward() const { return inward_; }

 private:
  VECTOR3 tip_, inward_, up_, side_;
};

void addBody(std::vector<Group>& parts, const LeeFrame& frame, double r, double len) {
  addFrustum(parts[LEE_SNARE], frame.onAxis(0), frame.onAxis(0.16 * len), 1.2 * r, r);
  // Stands 2 mm proud of the snare face so the two faces never fight.
  addCylinder(parts[LEE_SNARE_CAVITY], frame.onAxis(-0.002), frame.onAxis(0.03), 0.85 * r);
  addCylinder(parts[LEE_SHELL], frame.onAxis(0.16 * len), frame.onAxis(0.86 * len), r);
  addCylinder(parts[LEE_FORWARD_RING], frame.onAxis(0.2 * len), frame.onAxis(0.24 * len), 1.06 * r);
  addCylinder(parts[LEE_AFT_RING], frame.onAxis(0.76 * len), frame.onAxis(0.8 * len), 1.06 * r);
  addCylinder(parts[LEE_SENSOR_RING], frame.onAxis(0.86 * len), frame.onAxis(0.93 * len), 0.93 * r);
  addCylinder(parts[LEE_ROLL_STATOR], frame.onAxis(0.93 * len), frame.onAxis(len), 1.05 * r);
}

void addFittings(std::vector<Group>& parts, const LeeFrame& frame, double r, double len) {
  const LeePart pods[4] = {LEE_LATCH_POD_1, LEE_LATCH_POD_2, LEE_LATCH_POD_3, LEE_LATCH_POD_4};
  for (int i = 0; i < 4; ++i) {
    frame.addFitting(parts[pods[i]], 45 + 90 * i, 0.15 * r, 0.95 * r, 1.15 * r, 0.3 * len, 0.6 * len);
  }
  const std::pair<LeePart, double> rails[2] = {{LEE_HANDRAIL_LEFT, -90}, {LEE_HANDRAIL_RIGHT, 90}};
  for (const auto& [part, angle] : rails) {
    addBeam(parts[part], frame.at(0.3 * len, angle, 1.3 * r), frame.at(0.7 * len, angle, 1.3 * r), 0.05 * r,
            0.05 * r, frame.radial(angle));
    for (double depth : {0.34 * len, 0.66 * len}) {
      addBeam(parts[part], frame.at(depth, angle, 0.95 * r), frame.at(depth, angle, 1.3 * r), 0.04 * r, 0.04 * r,
              frame.inward());
    }
  }
  frame.addFitting(parts[LEE_UMBILICAL_LEFT], 210, 0.14 * r, 0.95 * r, 1.2 * r, 0.64 * len, 0.8 * len);
  frame.addFitting(parts[LEE_UMBILICAL_RIGHT], 150, 0.14 * r, 0.95 * r, 1.2 * r, 0.64 * len, 0.8 * len);
  frame.addFitting(parts[LEE_CONDUIT], 180, 0.08 * r, 0.95 * r, 1.08 * r, 0.18 * len, 0.84 * len);
}

// The camera body reaches up to halfway to the light; the light housing sits
// on it, so both keep their points however close the two are.
void addCameraAndLight(std::vector<Group>& parts, const LeeFrame& frame, const LeeSpec& lee) {
  const double r = lee.radius;
  const double cameraDepth = frame.depthOf(lee.camera);
  const double cameraHeight = frame.heightOf(lee.camera);
  const double lightDepth = frame.depthOf(lee.light);
  const double lightHeight = frame.heightOf(lee.light);
  const double seam = (cameraHeight + lightHeight) * 0.5;
  const double bodyBottom = cameraHeight - 0.2 * r;

  frame.addBox(parts[LEE_CAMERA_PEDESTAL], frame.sideOf(lee.camera), 0.15 * r, 0.9 * r, bodyBottom,
               cameraDepth + 0.05, cameraDepth + 0.22 * lee.length);
  frame.addBox(parts[LEE_CAMERA_BODY], frame.sideOf(lee.camera), 0.22 * r, bodyBottom, seam, cameraDepth + 0.008,
               cameraDepth + 0.26 * lee.length);
  frame.addWindow(parts[LEE_CAMERA_LENS], lee.camera, 0.09 * r);
  frame.addBox(parts[LEE_LIGHT_HOUSING], frame.sideOf(lee.light), 0.22 * r, seam, lightHeight + 0.12 * r,
               lightDepth + 0.008, lightDepth + 0.16 * lee.length);
  frame.addWindow(parts[LEE_LIGHT_WINDOW], lee.light, 0.08 * r);
}

}  // namespace

std::vector<Group> buildLeeParts(const LeeSpec& lee, const std::string& name) {
  std::vector<Group> parts;
  for (const PartStyle& style : PART_STYLES) parts.push_back(makeGroup(name + "_" + style.label, style.material));
  const LeeFrame frame(lee);
  addBody(parts, frame, lee.radius, lee.length);
  addFittings(parts, frame, lee.radius, lee.length);
  addCameraAndLight(parts, frame, lee);
  return parts;
}

void addRollHousing(Group& group, const LeeSpec& lee, double endDepth) {
  const LeeFrame frame(lee);
  addCylinder(group, frame.onAxis(lee.length), frame.onAxis(endDepth), 0.87 * lee.radius);
}

}  // namespace meshgen
