#include "frame_json.h"

#include <cmath>
#include <cstdint>

#include "camera_eye.h"
#include "formatted.h"
#include "host_queries.h"
#include "operator_actions.h"
#include "vessel_query.h"

namespace console {
namespace {

using nlohmann::json;

// Numbers go at the precision the page shows: places to a tenth of a
// millimetre, turns to about two arc-seconds, the arm's figures finer than
// its readouts. More digits would only cost bytes, and would make frames
// differ where nothing the page shows has changed. Each is a count of steps
// per unit: dividing by it gives the double nearest the decimal, which JSON
// writes in the fewest digits.
constexpr double kLengthSteps = 1e4;     // per metre
constexpr double kDirectionSteps = 1e5;  // per unit of a direction or a rotation's entry
constexpr double kAngleSteps = 1e4;      // per degree of a joint
constexpr double kRateSteps = 1e3;       // per degree a second
constexpr double kReadoutSteps = 1e3;    // per inch or degree of the end effector's readout

// An integral value is written without a fraction, and never as -0.
json rounded(double value, double stepsPerUnit) {
  const double steps = std::round(value * stepsPerUnit);
  if (steps == 0) return 0;
  const double result = steps / stepsPerUnit;
  if (std::abs(result) < 1e15 && result == std::trunc(result)) return static_cast<std::int64_t>(result);
  return result;
}

json roundedList(const double* values, size_t count, double stepsPerUnit) {
  json list = json::array();
  for (size_t i = 0; i < count; ++i) list.push_back(rounded(values[i], stepsPerUnit));
  return list;
}

json pointJson(const VECTOR3& v) { return roundedList(v.data, 3, kLengthSteps); }

json directionJson(const VECTOR3& v) { return roundedList(v.data, 3, kDirectionSteps); }

json matrixJson(const MATRIX3& m) { return roundedList(m.data, 9, kDirectionSteps); }

bool isIdentity(const host::Affine& motion) {
  const host::Affine identity;
  return std::equal(std::begin(motion.R.data), std::end(motion.R.data), std::begin(identity.R.data)) &&
         std::equal(std::begin(motion.t.data), std::end(motion.t.data), std::begin(identity.t.data));
}

json motionJson(const host::Affine& motion) {
  json values = matrixJson(motion.R);
  for (const json& value : pointJson(motion.t)) values.push_back(value);
  return values;
}

// The page has each group in its mesh file's coordinates; the rig moves it
// there, and the mesh's offset, which a module may shift every frame (the
// station arm keeps its operating tip at the vessel's origin), places it in
// the vessel.
json movedGroupsJson(const HostVessel& vessel) {
  json groups = json::array();
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    const host::MeshSlot& slot = vessel.meshes[m];
    if (!slot.mesh) continue;
    for (size_t g = 0; g < slot.mesh->mesh.groups.size(); ++g) {
      host::Affine motion = vessel.rig.groupMotion(static_cast<UINT>(m), static_cast<UINT>(g));
      motion.t = motion.t + slot.offset;
      if (!isIdentity(motion)) groups.push_back(json::array({m, g, motionJson(motion)}));
    }
  }
  return groups;
}

json vesselJson(const HostVessel& vessel) {
  return {{"name", vessel.name},
          {"position", pointJson(vessel.pos)},
          {"rotation", matrixJson(vessel.R)},
          {"groups", movedGroupsJson(vessel)}};
}

json cameraJson(host::Simulation& sim) {
  json camera = {{"internal", sim.ops().internalView}};
  if (const HostVessel* focus = sim.focus()) {
    const host::Eye eye = host::cameraEye(*focus);
    camera["position"] = pointJson(eye.position);
    camera["direction"] = directionJson(eye.forward);
    camera["up"] = directionJson(eye.up);
    camera["name"] = host::askVessel(*focus, ARM_QUERY_CAMERA_NAME).value_or("");
  }
  return camera;
}

constexpr unsigned long kHudGreen = 0x00FF00;  // the default HUD pen, 0xBBGGRR

// "#rrggbb" of a pen colour 0xBBGGRR.
std::string htmlColour(unsigned long bgr) {
  return host::formatted("#%02x%02x%02x", static_cast<unsigned>(bgr & 0xFF), static_cast<unsigned>((bgr >> 8) & 0xFF),
                         static_cast<unsigned>((bgr >> 16) & 0xFF));
}

json hudOpJson(const host::HudOp& op) {
  switch (op.kind) {
    case host::HudOp::Text: return json::array({"text", op.x0, op.y0, op.text});
    case host::HudOp::Line: return json::array({"line", op.x0, op.y0, op.x1, op.y1});
    case host::HudOp::SetPen: break;
  }
  if (op.penStyle < 0) return json::array({"pen", 1, 1, htmlColour(kHudGreen)});
  return json::array({"pen", op.penStyle, op.penWidth, htmlColour(op.penColour)});
}

json hudJson(host::Simulation& sim, const std::vector<host::HudOp>& ops) {
  json list = json::array();
  for (const host::HudOp& op : ops) list.push_back(hudOpJson(op));
  const HUDPAINTSPEC& paint = sim.ops().hud;
  return {{"width", paint.W}, {"height", paint.H}, {"markersize", paint.Markersize}, {"ops", std::move(list)}};
}

const char* kindName(host::ControlKind kind) {
  switch (kind) {
    case host::ControlKind::GroupBox: return "group";
    case host::ControlKind::Bitmap: return "bitmap";
    case host::ControlKind::PushButton: break;
  }
  return "button";
}

// The template gives each control's place; the live window its text and state.
json controlJson(const host::DialogControl& control, const HostWindow* window) {
  return {{"id", control.id},
          {"name", control.name},
          {"kind", kindName(control.kind)},
          {"text", window ? window->text : control.text},
          {"x", control.x},
          {"y", control.y},
          {"width", control.width},
          {"height", control.height},
          {"enabled", window ? window->enabled : true},
          {"held", window ? window->pushed : false}};
}

json dialogJson(host::Simulation& sim) {
  host::Dialog* dialog = host::focusDialog(sim);
  if (!dialog) return nullptr;
  const host::DialogTemplate& resource = *dialog->resource;
  // The service builds one window per template control, in template order:
  // the group boxes share one id, so a window is found by its place.
  json controls = json::array();
  for (std::size_t i = 0; i < resource.controls.size(); ++i)
    controls.push_back(
        controlJson(resource.controls[i], i < dialog->controls.size() ? dialog->controls[i].get() : nullptr));
  return {{"title", resource.title},
          {"width", resource.width},
          {"height", resource.height},
          {"controls", std::move(controls)}};
}

json roundedList(const std::vector<double>& values, double stepsPerUnit) {
  return roundedList(values.data(), values.size(), stepsPerUnit);
}

json telemetryJson(const std::optional<host::ArmTelemetry>& arm) {
  if (!arm) return nullptr;
  json ee = roundedList(arm->eePosition.data(), 3, kReadoutSteps);
  for (const json& value : roundedList(arm->eeAttitude.data(), 3, kReadoutSteps)) ee.push_back(value);
  return {{"angles", roundedList(arm->angles, kAngleSteps)},
          {"targets", roundedList(arm->targets, kAngleSteps)},
          {"rates", roundedList(arm->rates, kRateSteps)},
          {"ee", std::move(ee)},
          {"frame", arm->referenceFrame},
          {"lees", arm->lees}};
}

json inputBoxJson(host::Simulation& sim) {
  const std::optional<host::InputBox>& box = sim.ops().inputBox;
  if (!box) return nullptr;
  return {{"title", box->title}, {"initial", box->initial}};
}

}  // namespace

json frameMessage(host::Simulation& sim, const ClockState& clock, const std::vector<host::HudOp>& hud,
                  const std::optional<host::ArmTelemetry>& telemetry) {
  json vessels = json::array();
  for (const auto& vessel : sim.vessels()) vessels.push_back(vesselJson(*vessel));
  return {{"type", "frame"},
          {"whole", true},
          {"t", sim.simTime()},
          {"paused", clock.paused},
          {"rate", clock.rate},
          {"focus", sim.focus() ? sim.focus()->name : ""},
          {"vessels", std::move(vessels)},
          {"camera", cameraJson(sim)},
          {"attitude", sim.focus() ? sim.focus()->attitudeMode : 0},
          {"hud", hudJson(sim, hud)},
          {"status", sim.statusLine().text()},
          {"dialog", dialogJson(sim)},
          {"inputBox", inputBoxJson(sim)},
          {"telemetry", telemetryJson(telemetry)}};
}

std::string clientFrame(const std::string& frame, const ClientFrameFields& fields,
                        const std::vector<host::LogLine>& lines, size_t first) {
  json own = {{"seq", fields.seq}, {"lag", fields.lag}, {"log", json::array()}};
  for (size_t i = first; i < lines.size(); ++i) own["log"].push_back(host::formatLogLine(lines[i]));
  // Both are objects: the frame's closing brace gives way to the client's fields.
  const std::string ownText = own.dump(-1, ' ', false, json::error_handler_t::replace);
  return frame.substr(0, frame.size() - 1) + "," + ownText.substr(1);
}

}  // namespace console
