#include "example_vessel_meshes.h"
#include "materials.h"
#include "primitives.h"

namespace meshgen {
namespace {

// Metres.
constexpr double MODULE_DIAMETER = 4.5;
constexpr double MODULE_LENGTH = 10.0;  // hull only; the hatches stand out beyond it
constexpr double END_RING_WIDTH = 0.3;
constexpr double END_RING_OVERHANG = 0.05;  // past the hull's end, so the two end faces never fight
constexpr double END_RING_RADIUS = 2.35;
constexpr double HATCH_RADIUS = 0.9;
constexpr double HATCH_HEIGHT = 0.3;
constexpr int HULL_SIDES = 24;

}  // namespace

Mesh buildStationModuleMesh() {
  const double halfLength = MODULE_LENGTH / 2;
  Group hull = makeGroup("hull", WHITE);
  addCylinder(hull, {{0, 0, -halfLength}}, {{0, 0, halfLength}}, MODULE_DIAMETER / 2, HULL_SIDES);

  Group rings = makeGroup("end_rings", GREY);
  Group hatches = makeGroup("hatches", DARK);
  for (double end : {-1.0, 1.0}) {
    addCylinder(rings, {{0, 0, end * (halfLength + END_RING_OVERHANG)}}, {{0, 0, end * (halfLength - END_RING_WIDTH)}},
                END_RING_RADIUS, HULL_SIDES);
    addCylinder(hatches, {{0, 0, end * halfLength}}, {{0, 0, end * (halfLength + HATCH_HEIGHT)}}, HATCH_RADIUS);
  }
  return {{hull, rings, hatches}, standardMaterials()};
}

}  // namespace meshgen
