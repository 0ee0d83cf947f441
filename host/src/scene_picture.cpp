#include "scene_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "output_file.h"
#include "png.h"
#include "simulation.h"
#include "svg.h"

namespace host {
namespace {

constexpr int kWidth = 1200, kHeight = 800;  // pixels
constexpr int kMargin = 40;                  // pixels around the scene
constexpr int kCaptionHeight = 50;           // pixels above the scene for the time and status line
// The view: looking forward (+z), turned 35 degrees to the right and
// 25 degrees down, so that all three axes show.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kAzimuth = 35.0 * kRadiansPerDegree, kElevation = 25.0 * kRadiansPerDegree;
// Light falls from the upper left behind the viewer; faces facing it are
// brightest, none is darker than the ambient share.
const VECTOR3 kLight = unit(_V(-0.4, 0.8, 0.45));
constexpr double kAmbient = 0.35;
constexpr float kDefaultColour[3] = {0.8f, 0.8f, 0.8f};
constexpr uint8_t kBackground[3] = {0x18, 0x20, 0x30};

struct View {
  VECTOR3 right, up, forward;  // global directions of the screen axes and of the view
};

View fixedView() {
  View view;
  view.forward =
      _V(std::sin(kAzimuth) * std::cos(kElevation), -std::sin(kElevation), std::cos(kAzimuth) * std::cos(kElevation));
  view.right = _V(std::cos(kAzimuth), 0, -std::sin(kAzimuth));
  view.up = crossp(view.forward, view.right);
  return view;
}

struct Triangle {
  double x[3], y[3];  // screen plane: metres, y up; in the drawing pixels, y down
  double depth;       // metres along the view
  float colour[3];    // 0..1
};

bool isFinite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The mesh group's material colour, shaded by how squarely the face meets
// the light (either side: the picture does not cull back faces).
void shade(const Mesh& mesh, const MeshGroup& group, const VECTOR3 (&corner)[3], float (&colour)[3]) {
  const bool hasMaterial = group.material >= 1 && static_cast<size_t>(group.material) <= mesh.materials.size();
  const float* base = hasMaterial ? mesh.materials[static_cast<size_t>(group.material) - 1].diffuse : kDefaultColour;
  const VECTOR3 normal = crossp(corner[1] - corner[0], corner[2] - corner[0]);
  const double size = length(normal);
  const double facing = size > 0 ? std::fabs(dotp(normal, kLight)) / size : 0;
  const double brightness = kAmbient + (1 - kAmbient) * facing;
  for (int i = 0; i < 3; ++i) colour[i] = static_cast<float>(std::clamp(base[i] * brightness, 0.0, 1.0));
}

void addVesselTriangles(const HostVessel& vessel, const View& view, std::vector<Triangle>& out) {
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    const MeshSlot& slot = vessel.meshes[m];
    if (!slot.mesh || !(slot.visibility & MESHVIS_EXTERNAL)) continue;
    const Mesh& mesh = slot.mesh->mesh;
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
      const MeshGroup& group = mesh.groups[g];
      const Affine motion = vessel.rig.groupMotion(static_cast<UINT>(m), static_cast<UINT>(g));
      for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
        VECTOR3 corner[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
          const int index = group.triangles[t + static_cast<size_t>(k)];
          valid = valid && index >= 0 && static_cast<size_t>(index) < group.vertices.size();
          if (!valid) break;
          corner[k] = vessel.toGlobal(slot.offset + motion.apply(group.vertices[static_cast<size_t>(index)].pos));
          valid = isFinite(corner[k]);
        }
        if (!valid) continue;
        Triangle triangle{};
        for (int k = 0; k < 3; ++k) {
          triangle.x[k] = dotp(corner[k], view.right);
          triangle.y[k] = dotp(corner[k], view.up);
          triangle.depth += dotp(corner[k], view.forward) / 3;
        }
        shade(mesh, group, corner, triangle.colour);
        out.push_back(triangle);
      }
    }
  }
}

// Maps the screen plane (metres, y up) into the picture (pixels, y down),
// fitting the scene's extent with its proportions kept.
struct Fit {
  double scale = 1, x0 = 0, y0 = 0;  // pixels per metre; the scene's left and top in metres

  explicit Fit(const std::vector<Triangle>& triangles) {
    double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
    for (const Triangle& t : triangles)
      for (int k = 0; k < 3; ++k) {
        left = std::min(left, t.x[k]), right = std::max(right, t.x[k]);
        bottom = std::min(bottom, t.y[k]), top = std::max(top, t.y[k]);
      }
    if (triangles.empty()) return;
    const double width = std::max(right - left, 1e-6), height = std::max(top - bottom, 1e-6);
    scale = std::min((kWidth - 2.0 * kMargin) / width, (kHeight - kCaptionHeight - 2.0 * kMargin) / height);
    // Centred in the area below the caption.
    x0 = (left + right) / 2 - (kWidth / 2.0) / scale;
    y0 = (top + bottom) / 2 + ((kHeight - kCaptionHeight) / 2.0) / scale;
  }
  double px(double x) const { return (x - x0) * scale; }
  double py(double y) const { return kCaptionHeight + (y0 - y) * scale; }
};

// What the picture shows: its triangles in pixels (y down), far ones first,
// and its caption.
struct Drawing {
  std::vector<Triangle> triangles;
  std::string time, status;
};

Drawing drawScene(Simulation& sim) {
  const View view = fixedView();
  Drawing drawing;
  for (const auto& vessel : sim.vessels()) addVesselTriangles(*vessel, view, drawing.triangles);
  // Far faces first, so that near ones cover them.
  std::stable_sort(drawing.triangles.begin(), drawing.triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
  const Fit fit(drawing.triangles);
  for (Triangle& t : drawing.triangles)
    for (int k = 0; k < 3; ++k) t.x[k] = fit.px(t.x[k]), t.y[k] = fit.py(t.y[k]);
  char time[64];
  std::snprintf(time, sizeof time, "t = %.2f s", sim.simTime());
  drawing.time = time;
  drawing.status = sim.statusLine().text();
  return drawing;
}

int byte(float colour) { return static_cast<int>(std::lround(colour * 255)); }

std::string polygon(const Triangle& t) {
  const std::string colour = svgColour(byte(t.colour[0]), byte(t.colour[1]), byte(t.colour[2]));
  char points[160];
  std::snprintf(points, sizeof points, "%.1f,%.1f %.1f,%.1f %.1f,%.1f", t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
  // A hairline of the fill colour closes the seams between neighbours.
  return std::string("<polygon points=\"") + points + "\" fill=\"" + colour + "\" stroke=\"" + colour +
         "\" stroke-width=\"0.5\"/>\n";
}

// Twice the signed area of the triangle (a, b, p): which side of the edge
// from a to b the point p lies on.
double edge(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The first and last pixel column (or row) from low to high within the
// picture; none where the extent is not a number.
std::pair<int, int> span(double low, double high, int size) {
  if (!(low <= high)) return {0, -1};
  return {static_cast<int>(std::floor(std::clamp(low, 0.0, static_cast<double>(size)))),
          static_cast<int>(std::ceil(std::clamp(high, -1.0, static_cast<double>(size - 1))))};
}

// Paints the pixels whose centres the triangle covers, its edges included,
// so that neighbours leave no seam between them.
void fill(const Triangle& t, RgbImage& image) {
  const double area = edge(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
  if (!(std::fabs(area) > 0)) return;
  const double sign = area > 0 ? 1 : -1;
  const auto [left, right] = span(std::min({t.x[0], t.x[1], t.x[2]}), std::max({t.x[0], t.x[1], t.x[2]}), image.width);
  const auto [top, bottom] = span(std::min({t.y[0], t.y[1], t.y[2]}), std::max({t.y[0], t.y[1], t.y[2]}), image.height);
  const uint8_t colour[3] = {static_cast<uint8_t>(byte(t.colour[0])), static_cast<uint8_t>(byte(t.colour[1])),
                             static_cast<uint8_t>(byte(t.colour[2]))};
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const bool inside = sign * edge(t.x[0], t.y[0], t.x[1], t.y[1], cx, cy) >= 0 &&
                          sign * edge(t.x[1], t.y[1], t.x[2], t.y[2], cx, cy) >= 0 &&
                          sign * edge(t.x[2], t.y[2], t.x[0], t.y[0], cx, cy) >= 0;
      if (inside) std::copy(colour, colour + 3, image.pixel(x, y));
    }
}

}  // namespace

std::string scenePictureSvg(Simulation& sim) {
  const Drawing drawing = drawScene(sim);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
         std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
         "\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" +
         svgColour(kBackground[0], kBackground[1], kBackground[2]) + "\"/>\n";
  for (const Triangle& t : drawing.triangles) out += polygon(t);
  out += "<g font-family=\"monospace\" font-size=\"16\" fill=\"#ffffff\" xml:space=\"preserve\">\n";
  out += "<text x=\"10\" y=\"20\">" + drawing.time + "</text>\n";
  out += "<text x=\"10\" y=\"40\">" + xmlText(drawing.status) + "</text>\n";
  out += "</g>\n</svg>\n";
  return out;
}

std::string scenePicturePng(Simulation& sim) {
  const Drawing drawing = drawScene(sim);
  RgbImage image(kWidth, kHeight, kBackground);
  for (const Triangle& t : drawing.triangles) fill(t, image);
  // The host has no font to draw text into pixels: the caption goes with
  // the file, where image viewers show it.
  return encodePng(image, {{"Title", drawing.time}, {"Comment", drawing.status}});
}

void writeScenePicture(Simulation& sim, const std::string& path) {
  writeOutputFile(path, hasExtension(path, ".png") ? scenePicturePng(sim) : scenePictureSvg(sim));
}

}  // namespace host
