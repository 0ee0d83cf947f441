#include <algorithm>

#include "example_vessel_meshes.h"
#include "materials.h"
#include "primitives.h"

namespace meshgen {
namespace {

// Metres. The section is square, its outer faces at ±TRUSS_WIDTH / 2.
constexpr double TRUSS_LENGTH = 40.0;
constexpr double TRUSS_WIDTH = 3.0;
constexpr int BAY_COUNT = 10;  // square frames every TRUSS_LENGTH / BAY_COUNT = 4 m
constexpr double LONGERON_HALF_SIZE = 0.1;
constexpr double FRAME_HALF_SIZE = 0.075;
constexpr double DIAGONAL_HALF_SIZE = 0.05;
// Fixtures sit on frames, on the +y face: the plate on the face, the pin on
// the plate, the pin's tip at y = 1.5 + 0.1 + 0.3 = 1.9.
// The middle one sits 1.655 m to the side, the sideways offset between the
// arm's two LEE tips, so that the arm reaches from fixture to fixture with its
// pitch joints alone (StationTruss.cfg gives the same points).
struct FixturePlace {
  double x, z;
};
constexpr FixturePlace FIXTURES[] = {{0.0, -12.0}, {1.655, 0.0}, {0.0, 12.0}};
constexpr double FIXTURE_PLATE_SIZE = 1.2;
constexpr double FIXTURE_PLATE_THICKNESS = 0.1;
constexpr double FIXTURE_PIN_RADIUS = 0.08;
constexpr double FIXTURE_PIN_LENGTH = 0.3;

constexpr double HALF_WIDTH = TRUSS_WIDTH / 2;
constexpr double HALF_LENGTH = TRUSS_LENGTH / 2;
constexpr double BAY_LENGTH = TRUSS_LENGTH / BAY_COUNT;

// The four corners of the section, going round it.
constexpr double CORNER = HALF_WIDTH - LONGERON_HALF_SIZE;
constexpr double CORNERS[4][2] = {{CORNER, CORNER}, {-CORNER, CORNER}, {-CORNER, -CORNER}, {CORNER, -CORNER}};

Group buildLongerons() {
  Group group = makeGroup("longerons", GREY);
  for (const auto& corner : CORNERS) {
    addAlignedBox(group, {{corner[0] - LONGERON_HALF_SIZE, corner[1] - LONGERON_HALF_SIZE, -HALF_LENGTH}},
                  {{corner[0] + LONGERON_HALF_SIZE, corner[1] + LONGERON_HALF_SIZE, HALF_LENGTH}});
  }
  return group;
}

// A frame at each bay boundary, its members between the longerons and
// flush with the outer faces.
Group buildFrames() {
  Group group = makeGroup("frames", GREY);
  const double member = HALF_WIDTH - FRAME_HALF_SIZE;
  for (int bay = 0; bay <= BAY_COUNT; ++bay) {
    const double z = -HALF_LENGTH + bay * BAY_LENGTH;
    const double zIn = std::max(-HALF_LENGTH, z - FRAME_HALF_SIZE);
    const double zOut = std::min(HALF_LENGTH, z + FRAME_HALF_SIZE);
    for (double side : {-1.0, 1.0}) {
      const double inner = side * member - FRAME_HALF_SIZE;
      const double outer = side * member + FRAME_HALF_SIZE;
      addAlignedBox(group, {{-CORNER, inner, zIn}}, {{CORNER, outer, zOut}});  // top and bottom
      addAlignedBox(group, {{inner, -CORNER, zIn}}, {{outer, CORNER, zOut}});  // the sides
    }
  }
  return group;
}

// One diagonal per face and bay, alternating in direction.
Group buildDiagonals() {
  Group group = makeGroup("diagonals", GREY);
  for (int bay = 0; bay < BAY_COUNT; ++bay) {
    const double z0 = -HALF_LENGTH + bay * BAY_LENGTH;
    const double z1 = z0 + BAY_LENGTH;
    for (int face = 0; face < 4; ++face) {
      const auto& from = CORNERS[face];
      const auto& to = CORNERS[(face + 1) % 4];
      const VECTOR3 outward = unit(VECTOR3{{from[0] + to[0], from[1] + to[1], 0}});
      const bool rising = (bay + face) % 2 == 0;
      addBeam(group, {{from[0], from[1], rising ? z0 : z1}}, {{to[0], to[1], rising ? z1 : z0}}, DIAGONAL_HALF_SIZE,
              DIAGONAL_HALF_SIZE, outward);
    }
  }
  return group;
}

Group buildFixturePlates() {
  Group group = makeGroup("fixture_plates", WHITE);
  const double half = FIXTURE_PLATE_SIZE / 2;
  for (const FixturePlace& f : FIXTURES) {
    addAlignedBox(group, {{f.x - half, HALF_WIDTH, f.z - half}},
                  {{f.x + half, HALF_WIDTH + FIXTURE_PLATE_THICKNESS, f.z + half}});
  }
  return group;
}

Group buildFixturePins() {
  Group group = makeGroup("fixture_pins", DARK);
  const double base = HALF_WIDTH + FIXTURE_PLATE_THICKNESS;
  for (const FixturePlace& f : FIXTURES) {
    addCylinder(group, {{f.x, base, f.z}}, {{f.x, base + FIXTURE_PIN_LENGTH, f.z}}, FIXTURE_PIN_RADIUS, 12);
  }
  return group;
}

}  // namespace

Mesh buildStationTrussMesh() {
  return {{buildLongerons(), buildFrames(), buildDiagonals(), buildFixturePlates(), buildFixturePins()},
          standardMaterials()};
}

}  // namespace meshgen
