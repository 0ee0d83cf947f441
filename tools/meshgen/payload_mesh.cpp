#include "example_vessel_meshes.h"
#include "materials.h"
#include "primitives.h"

namespace meshgen {
namespace {

// Metres. The fixture sits on the +y face: plate top at y = 1.0 + 0.05, pin
// tip at y = 1.05 + 0.25 = 1.3.
constexpr double PAYLOAD_SIZE = 2.0;  // a cube
constexpr double FIXTURE_PLATE_SIZE = 0.8;
constexpr double FIXTURE_PLATE_THICKNESS = 0.05;
constexpr double FIXTURE_PIN_RADIUS = 0.06;
constexpr double FIXTURE_PIN_LENGTH = 0.25;

}  // namespace

Mesh buildPayloadMesh() {
  const double half = PAYLOAD_SIZE / 2;
  Group body = makeGroup("body", WHITE);
  addAlignedBox(body, {{-half, -half, -half}}, {{half, half, half}});

  const double plateHalf = FIXTURE_PLATE_SIZE / 2;
  const double plateTop = half + FIXTURE_PLATE_THICKNESS;
  Group plate = makeGroup("fixture_plate", GREY);
  addAlignedBox(plate, {{-plateHalf, half, -plateHalf}}, {{plateHalf, plateTop, plateHalf}});

  Group pin = makeGroup("fixture_pin", DARK);
  addCylinder(pin, {{0, plateTop, 0}}, {{0, plateTop + FIXTURE_PIN_LENGTH, 0}}, FIXTURE_PIN_RADIUS, 12);
  return {{body, plate, pin}, standardMaterials()};
}

}  // namespace meshgen
