#include "scene_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "camera_eye.h"
#include "clearance.h"
#include "formatted.h"
#include "simulation.h"

namespace host {
namespace {

constexpr int kMargin = 40;         // pixels around the scene in the external view
constexpr int kCaptionHeight = 50;  // pixels above the scene for the caption's two lines
constexpr double kCaptionSize = 16;  // pixels
// The external view: looking forward (+z), turned 35 degrees to the right
// and 25 degrees down, so that all three axes show.
const double kAzimuth = 35.0 * RAD, kElevation = 25.0 * RAD;
// The camera's field of view from the picture's top to its bottom.
const double kAperture = 40.0 * RAD;
// The camera sees nothing nearer than this (metres): faces that reach
// closer are cut there.
constexpr double kNearest = 0.01;
// Faces that cover less of the picture than this (pixels, doubled) are
// left out: they would change no pixel by more than a trace.
constexpr double kSmallestTwiceArea = 1;
constexpr double kOverlap = 0.5;       // pixels each face reaches over its edges
constexpr double kSharpestReach = 3;  // a corner moves at most this many overlaps
// Light falls from the upper left behind the viewer; faces facing it are
// brightest, none is darker than the ambient share.
const VECTOR3 kLight = unit(_V(-0.4, 0.8, 0.45));
constexpr double kAmbient = 0.35;
constexpr float kDefaultColour[3] = {0.8f, 0.8f, 0.8f};
const Colour kBackground = Colour::ofBytes(0x18, 0x20, 0x30);
const Colour kCaptionColour{1, 1, 1};
// The nearest pair of parts, with clearance=on: both parts in this colour,
// a line between their nearest points, and the distance beside it.
constexpr float kNearestParts[3] = {1.0f, 0.45f, 0.1f};
const Colour kNearestColour = Colour::ofBytes(0xff, 0x60, 0x20);
constexpr double kNearestLineWidth = 2;  // pixels
constexpr double kNearestTextSize = 14;  // pixels

// The mesh groups of each vessel the picture marks.
using MarkedGroups = std::vector<std::pair<const HostVessel*, MeshGroupIndex>>;

bool isMarked(const MarkedGroups& marked, const HostVessel& vessel, size_t mesh, size_t group) {
  for (const auto& [v, g] : marked)
    if (v == &vessel && g.mesh == mesh && g.group == group) return true;
  return false;
}

Eye externalEye() {
  Eye eye;
  eye.forward =
      _V(std::sin(kAzimuth) * std::cos(kElevation), -std::sin(kElevation), std::cos(kAzimuth) * std::cos(kElevation));
  eye.right = _V(std::cos(kAzimuth), 0, -std::sin(kAzimuth));
  eye.up = crossp(eye.forward, eye.right);
  return eye;
}

// A global point in the eye's axes: x right, y up, z along the view.
VECTOR3 seenFrom(const Eye& eye, const VECTOR3& global) {
  const VECTOR3 d = global - eye.position;
  return _V(dotp(d, eye.right), dotp(d, eye.up), dotp(d, eye.forward));
}

// A mesh triangle in the eye's axes; four corners once the camera's near
// limit cuts one off.
struct Face {
  VECTOR3 corner[4];
  int count = 3;
  double depth = 0;  // metres along the view, of the corners' mean
  Colour colour;
  bool fitted;  // the external view fits its picture to these faces
};

bool isFinite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const float* materialColour(const Mesh& mesh, const MeshGroup& group) {
  const bool hasMaterial = group.material >= 1 && static_cast<size_t>(group.material) <= mesh.materials.size();
  return hasMaterial ? mesh.materials[static_cast<size_t>(group.material) - 1].diffuse : kDefaultColour;
}

// The colour `base` (red, green, blue), shaded by how squarely the face
// meets the light.
Colour shade(const float* base, const VECTOR3 (&corner)[3]) {
  const VECTOR3 normal = crossp(corner[1] - corner[0], corner[2] - corner[0]);
  const double size = length(normal);
  const double facing = size > 0 ? std::fabs(dotp(normal, kLight)) / size : 0;
  const double brightness = kAmbient + (1 - kAmbient) * facing;
  const auto lit = [&](int i) { return std::clamp(base[i] * brightness, 0.0, 1.0); };
  return {lit(0), lit(1), lit(2)};
}

// Keeps the part of the face at or beyond the camera's near limit; false
// when nothing of it is left.
bool cutAtNearest(Face& face) {
  VECTOR3 kept[4];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const VECTOR3& a = face.corner[i];
    const VECTOR3& b = face.corner[(i + 1) % 3];
    if (a.z >= kNearest) kept[count++] = a;
    if ((a.z >= kNearest) != (b.z >= kNearest)) kept[count++] = a + (b - a) * ((kNearest - a.z) / (b.z - a.z));
  }
  std::copy(kept, kept + count, face.corner);
  face.count = count;
  return count >= 3;
}

// `shownIn`: the visibility flag the view asks of the vessel's meshes.
void addVesselFaces(const HostVessel& vessel, const Eye& eye, WORD shownIn, bool fitted, const MarkedGroups& marked,
                    std::vector<Face>& out) {
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    const MeshSlot& slot = vessel.meshes[m];
    if (!slot.mesh || !(slot.visibility & shownIn)) continue;
    const Mesh& mesh = slot.mesh->mesh;
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
      const MeshGroup& group = mesh.groups[g];
      const Affine motion = vessel.rig.groupMotion(static_cast<UINT>(m), static_cast<UINT>(g));
      const float* base = isMarked(marked, vessel, m, g) ? kNearestParts : materialColour(mesh, group);
      for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
        VECTOR3 corner[3];
        bool valid = true;
        for (int k = 0; k < 3 && valid; ++k) {
          const int index = group.triangles[t + static_cast<size_t>(k)];
          valid = index >= 0 && static_cast<size_t>(index) < group.vertices.size();
          if (valid)
            corner[k] = vessel.toGlobal(slot.offset + motion.apply(group.vertices[static_cast<size_t>(index)].pos));
          valid = valid && isFinite(corner[k]);
        }
        if (!valid) continue;
        Face face;
        for (int k = 0; k < 3; ++k) face.corner[k] = seenFrom(eye, corner[k]);
        if (eye.perspective && !cutAtNearest(face)) continue;
        for (int k = 0; k < face.count; ++k) face.depth += face.corner[k].z / face.count;
        face.colour = shade(base, corner);
        face.fitted = fitted;
        out.push_back(face);
      }
    }
  }
}

// Maps the eye's axes (metres, y up) into the picture (pixels, y down),
// below the caption: through a pinhole for a camera, else fitting the
// fitted faces' extent with its proportions kept.
class Projection {
 public:
  Projection(const Eye& eye, const std::vector<Face>& faces, int width, int height)
      : perspective_(eye.perspective), centreX_(width / 2.0), centreY_(kCaptionHeight + (height - kCaptionHeight) / 2.0) {
    if (perspective_)
      scale_ = (height - kCaptionHeight) / 2.0 / std::tan(kAperture / 2);
    else
      fit(faces, width - 2.0 * kMargin, height - kCaptionHeight - 2.0 * kMargin);
  }

  PicturePoint operator()(const VECTOR3& p) const {
    if (perspective_) return {centreX_ + scale_ * p.x / p.z, centreY_ - scale_ * p.y / p.z};
    return {centreX_ + (p.x - middleX_) * scale_, centreY_ - (p.y - middleY_) * scale_};
  }

 private:
  void fit(const std::vector<Face>& faces, double width, double height) {
    double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
    for (const Face& face : faces)
      for (int k = 0; k < face.count && face.fitted; ++k) {
        left = std::min(left, face.corner[k].x), right = std::max(right, face.corner[k].x);
        bottom = std::min(bottom, face.corner[k].y), top = std::max(top, face.corner[k].y);
      }
    if (left > right) return;
    scale_ = std::min(std::max(width, 1.0) / std::max(right - left, 1e-6), std::max(height, 1.0) / std::max(top - bottom, 1e-6));
    middleX_ = (left + right) / 2;
    middleY_ = (top + bottom) / 2;
  }

  bool perspective_;
  double centreX_, centreY_;  // pixels
  double scale_ = 1;          // pixels per metre, or per unit of x / z
  double middleX_ = 0, middleY_ = 0;
};

// Meshes are one-sided, as in the simulator: a face shows from the side
// whence its corners run clockwise (in the picture, whose y runs down, the
// other way round). A face smaller than half a pixel shows nothing either.
bool showsItsFront(const std::vector<PicturePoint>& corners) {
  double twiceArea = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const PicturePoint& a = corners[i];
    const PicturePoint& b = corners[(i + 1) % corners.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea >= kSmallestTwiceArea;
}

// The outward normal of the edge from a to b of a face drawn as the
// picture shows fronts; none for an edge of no length.
PicturePoint outward(const PicturePoint& a, const PicturePoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, size = std::hypot(dx, dy);
  if (!(size > 0)) return {};
  return {dy / size, -dx / size};
}

// Moves every edge of the face a little outward. Antialiased neighbours
// each cover the pixels of their common edge in part, leaving a faint seam
// of the background between them; overlapping a little closes it. A sharp
// corner moves no farther than a few times the overlap.
void widen(std::vector<PicturePoint>& corners) {
  const std::vector<PicturePoint> before = corners;
  const size_t n = before.size();
  for (size_t i = 0; i < n; ++i) {
    const PicturePoint in = outward(before[(i + n - 1) % n], before[i]);
    const PicturePoint out = outward(before[i], before[(i + 1) % n]);
    const double meet = 1 + in.x * out.x + in.y * out.y;
    if (!(meet > 0)) continue;
    double dx = kOverlap * (in.x + out.x) / meet, dy = kOverlap * (in.y + out.y) / meet;
    const double reach = std::hypot(dx, dy), limit = kSharpestReach * kOverlap;
    if (reach > limit) dx *= limit / reach, dy *= limit / reach;
    corners[i].x += dx;
    corners[i].y += dy;
  }
}

// The nearest pair of the scene's clearance, if it has one.
std::optional<PairClearance> nearestPair(Simulation& sim, MarkedGroups& marked) {
  Clearance& clearance = sim.clearance();
  const std::vector<PairClearance> nearest = clearance.measure(0, 1);
  if (nearest.empty()) return std::nullopt;
  for (const int part : {nearest[0].first, nearest[0].second}) {
    const ClearancePart& p = clearance.parts()[static_cast<size_t>(part)];
    for (const MeshGroupIndex& g : p.groups) marked.emplace_back(p.vessel, g);
  }
  return nearest[0];
}

// The line between the pair's nearest points and the distance beside it,
// where both points are in front of the eye.
void markNearest(Picture& picture, const Eye& eye, const Projection& project, const PairClearance& pair) {
  const VECTOR3 a = seenFrom(eye, pair.nearest[0]), b = seenFrom(eye, pair.nearest[1]);
  if (eye.perspective && (a.z < kNearest || b.z < kNearest)) return;
  const PicturePoint from = project(a), to = project(b);
  picture.line(from, to, kNearestColour, kNearestLineWidth, false);
  picture.text({(from.x + to.x) / 2 + 8, (from.y + to.y) / 2 - 8}, formatted("%.3f m", pair.distance), kNearestColour,
               Font::Monospace, kNearestTextSize, TextAnchor::Start);
}

std::string caption(Simulation& sim, const HostVessel* camera, const HostVessel* target) {
  const std::string scenario = sim.scenarioPath().empty()
                                   ? "no scenario"
                                   : std::filesystem::path(sim.scenarioPath()).stem().string();
  const std::string focus = sim.focus() ? sim.focus()->name : "no focus vessel";
  const std::string view = camera   ? "camera of " + camera->name
                           : target ? "external view of " + target->name
                                    : "external view";
  return scenario + " | " + focus + " | " + formatted("t = %.2f s", sim.simTime()) + " | " + view;
}

}  // namespace

Picture scenePicture(Simulation& sim, const SceneView& view) {
  const HostVessel* target = view.target.empty() ? nullptr : sim.findVessel(view.target);
  if (!view.target.empty() && !target) throw std::invalid_argument("no vessel is named \"" + view.target + "\"");
  const bool throughCamera = view.kind == SceneView::Operator && sim.ops().internalView && sim.focus();
  const HostVessel* camera = throughCamera ? sim.focus() : nullptr;
  const Eye eye = camera ? cameraEye(*camera) : externalEye();

  MarkedGroups marked;
  const std::optional<PairClearance> nearest = view.clearance ? nearestPair(sim, marked) : std::nullopt;
  std::vector<Face> faces;
  // Through its camera a vessel shows its own meshes meant for the cockpit;
  // every other mesh shows in external views.
  for (const auto& vessel : sim.vessels())
    addVesselFaces(*vessel, eye, vessel.get() == camera ? MESHVIS_COCKPIT : MESHVIS_EXTERNAL,
                   !target || vessel.get() == target, marked, faces);
  // Far faces first, so that near ones cover them.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  const Projection project(eye, faces, view.width, view.height);

  Picture picture(view.width, view.height, kBackground);
  std::vector<PicturePoint> corners;
  for (const Face& face : faces) {
    corners.clear();
    for (int k = 0; k < face.count; ++k) corners.push_back(project(face.corner[k]));
    if (!showsItsFront(corners)) continue;
    widen(corners);
    picture.polygon(corners, face.colour);
  }
  if (nearest) markNearest(picture, eye, project, *nearest);
  // A camera's faces may reach into the caption's band: it is cleared for the text.
  picture.rectangle(0, 0, view.width, kCaptionHeight, &kBackground, nullptr);
  picture.text({10, 20}, caption(sim, camera, camera ? nullptr : target), kCaptionColour, Font::Monospace,
               kCaptionSize, TextAnchor::Start);
  picture.text({10, 40}, sim.statusLine().text(), kCaptionColour, Font::Monospace, kCaptionSize, TextAnchor::Start);
  return picture;
}

void writeScenePicture(Simulation& sim, const SceneView& view, const std::string& path) {
  writePicture(scenePicture(sim, view), path);
}

}  // namespace host
