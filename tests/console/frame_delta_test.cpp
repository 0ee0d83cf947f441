// Frames as changes from the frame a client holds: what a change carries,
// and the bytes a real session sends. The page's test (frame_state.test.mjs)
// rebuilds this session's frames and compares them with whole ones.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "console_fixture.h"
#include "frame_delta.h"
#include "formatted.h"

namespace {

using console_test::ConsoleFixture;
using console_test::KeptMessages;
using nlohmann::json;

json shiftedMotion(double x) { return json::array({1, 0, 0, 0, 1, 0, 0, 0, 1, x, 0, 0}); }

json controlOf(int id, const std::string& text) {
  return {{"id", id}, {"name", "IDC"}, {"kind", "button"}, {"text", text}, {"x", 1}, {"y", 2},
          {"width", 30}, {"height", 14}, {"enabled", true}, {"held", false}};
}

json dialogOf(std::vector<json> controls) {
  return {{"title", "Arm"}, {"width", 200}, {"height", 100}, {"controls", controls}};
}

// A small frame: one arm with two moving groups, a dialog of two controls.
json baseFrame() {
  return {{"type", "frame"},
          {"whole", true},
          {"t", 1.5},
          {"paused", false},
          {"rate", 1},
          {"focus", "Arm"},
          {"vessels", json::array({{{"name", "Arm"},
                                    {"position", {0, 0, 0}},
                                    {"rotation", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
                                    {"groups", json::array({json::array({0, 1, shiftedMotion(1)}),
                                                            json::array({0, 2, shiftedMotion(2)})})}}})},
          {"camera", {{"internal", false}}},
          {"hud", {{"width", 100}, {"height", 50}, {"markersize", 8},
                   {"ops", {{"text", 1, 2, "LEE1 - BASE"}, {"text", 1, 18, "LEE2 - Open"}}}}},
          {"status", ""},
          {"dialog", dialogOf({controlOf(1, "Grapple"), controlOf(2, "Speed 1")})},
          {"inputBox", nullptr},
          {"telemetry", {{"angles", {10, 20}}, {"targets", {10, 25}}, {"rates", {0, 1}}, {"ee", {1, 2, 3, 0, 0, 0}},
                         {"frame", 0}, {"lees", {2, 0}}}}};
}

struct DeltaCase {
  const char* what;
  void (*change)(json& frame);
  json expected;  // the change's fields besides "type" and "t"
};

const DeltaCase kDeltaCases[] = {
    {"nothing else changed", [](json&) {}, json::object()},
    {"a group moved",
     [](json& f) { f["vessels"][0]["groups"][1][2] = shiftedMotion(3); },
     {{"moved", {{{"name", "Arm"}, {"groups", {{0, {2}, shiftedMotion(3)}}}}}}}},
    {"the mesh's offset moved both groups alike",
     [](json& f) { f["vessels"][0]["groups"] = {{0, 1, shiftedMotion(4)}, {0, 2, shiftedMotion(4)}}; },
     {{"moved", {{{"name", "Arm"}, {"groups", {{0, {1, 2}, shiftedMotion(4)}}}}}}}},
    {"a group came to rest at the identity and another began to move",
     [](json& f) { f["vessels"][0]["groups"] = {{0, 2, shiftedMotion(2)}, {0, 5, shiftedMotion(5)}}; },
     {{"moved", {{{"name", "Arm"}, {"groups", {{0, {5}, shiftedMotion(5)}}}, {"unmoved", {{0, 1}}}}}}}},
    {"the vessel moved",
     [](json& f) { f["vessels"][0]["position"] = {0, 1.25, 0}; },
     {{"moved", {{{"name", "Arm"}, {"position", {0, 1.25, 0}}}}}}},
    {"a vessel came",
     [](json& f) { f["vessels"].push_back({{"name", "Cargo"}, {"position", {1, 2, 3}},
                                           {"rotation", {1, 0, 0, 0, 1, 0, 0, 0, 1}}, {"groups", json::array()}}); },
     {{"vessels", json::array()}}},  // filled in by the test: the whole list
    {"a control's text changed", [](json& f) { f["dialog"]["controls"][1]["text"] = "Speed 2"; },
     {{"controls", {{1, {{"text", "Speed 2"}}}}}}},
    {"a control was pressed and disabled",
     [](json& f) {
       f["dialog"]["controls"][0]["held"] = true;
       f["dialog"]["controls"][0]["enabled"] = false;
     },
     {{"controls", {{0, {{"enabled", false}, {"held", true}}}}}}},
    {"the dialog closed", [](json& f) { f["dialog"] = nullptr; }, {{"dialog", nullptr}}},
    {"another dialog opened", [](json& f) { f["dialog"] = dialogOf({controlOf(7, "Store")}); },
     {{"dialog", dialogOf({controlOf(7, "Store")})}}},
    {"the joints turned", [](json& f) { f["telemetry"]["angles"][1] = 20.02; },
     {{"telemetry", {{"angles", {10, 20.02}}, {"targets", {10, 25}}, {"rates", {0, 1}}, {"ee", {1, 2, 3, 0, 0, 0}},
                     {"frame", 0}, {"lees", {2, 0}}}}}},
    {"a line of the HUD changed", [](json& f) { f["hud"]["ops"][1][3] = "LEE2 - Latched"; },
     {{"hudOps", {{1, {"text", 1, 18, "LEE2 - Latched"}}}}}},
    {"the HUD, the status and the input box changed",
     [](json& f) {
       f["hud"]["ops"] = {{"text", 1, 2, "LEE1"}};
       f["status"] = "Latched";
       f["inputBox"] = {{"title", "Joint"}, {"initial", ""}};
     },
     {{"hud", {{"width", 100}, {"height", 50}, {"markersize", 8}, {"ops", {{"text", 1, 2, "LEE1"}}}}},
      {"status", "Latched"},
      {"inputBox", {{"title", "Joint"}, {"initial", ""}}}}},
};

TEST(FrameDelta, CarriesOnlyWhatChanged) {
  for (const DeltaCase& test : kDeltaCases) {
    json frame = baseFrame();
    frame["t"] = 1.52;
    test.change(frame);
    json expected = test.expected;
    if (expected.contains("vessels")) expected["vessels"] = frame["vessels"];
    expected["type"] = "frame";
    expected["t"] = 1.52;
    EXPECT_EQ(console::frameDelta(baseFrame(), frame), expected) << test.what;
  }
}

TEST(FrameDelta, OfAPausedFrameIsEmpty) {
  EXPECT_EQ(console::frameDelta(baseFrame(), baseFrame()), json({{"type", "frame"}}));
}

// A page that keeps the text of every message it is sent.
class TextKept : public KeptMessages {
 public:
  void send(const std::string& text) override {
    if (text.find(R"("type":"frame")") != std::string::npos) frameTexts.push_back(text);
    KeptMessages::send(text);
  }
  std::vector<std::string> frameTexts;
};

// A page that reads slowly: it is ready for one frame in three.
class SlowPage : public KeptMessages {
 public:
  bool busy() const override { return ++asked_ % 3 != 0; }

 private:
  mutable int asked_ = 0;
};

class ConsoleFrames : public ConsoleFixture {
 protected:
  void click(console::ClientId id, int control) {
    session->receive(id, host::formatted(R"({"type":"click","control":%d})", control));
  }
  void press(console::ClientId id, int control, bool down) {
    session->receive(id, host::formatted(R"({"type":"button","control":%d,"down":%s})", control,
                                         down ? "true" : "false"));
  }
  void key(console::ClientId id, const char* name, bool down) {
    session->receive(id, host::formatted(R"({"type":"key","key":"%s","down":%s})", name, down ? "true" : "false"));
  }
};

// The station arm's dialog open while its end effector flies: every control
// and group can change each frame. A fast page, a slow one and pages that
// come in between all get their frames; the page's test rebuilds them.
TEST_F(ConsoleFrames, AFlyingEndEffectorWithTheDialogOpenCostsAtMost3KBAFrame) {
  auto fast = std::make_shared<TextKept>();
  const console::ClientId id = join(fast);
  auto slow = std::make_shared<SlowPage>();
  join(slow);
  std::vector<std::shared_ptr<KeptMessages>> latecomers;
  frames(2);
  for (const char* name : {"LCONTROL", "SPACE"}) key(id, name, true);
  for (const char* name : {"SPACE", "LCONTROL"}) key(id, name, false);
  const size_t closedIdle = fast->frameTexts.back().size();
  frames(2);
  const size_t openIdle = fast->frameTexts.back().size();
  for (int speed = 0; speed < 3; ++speed) click(id, 1049);  // speed 1 -> 2 -> 5 -> 10
  press(id, 1021, true);  // +EP for 40 deg: the straight arm cannot fly its end effector
  frames(200);
  press(id, 1021, false);
  press(id, 1042, true);  // -X
  const size_t flyingFrom = fast->frameTexts.size() + 1;  // the frame after the press
  for (int frame = 0; frame < 100; ++frame) {
    if (frame % 25 == 10) {
      latecomers.push_back(std::make_shared<KeptMessages>());
      join(latecomers.back());
    }
    frames(1);
  }
  const size_t flyingTo = fast->frameTexts.size();
  press(id, 1042, false);
  frames(3);

  const json first = fast->ofType("frame").front();
  EXPECT_TRUE(first["whole"]);
  // Places to 0.1 mm, rotations to 1e-5: no finer digits.
  for (const json& vessel : first["vessels"]) {
    std::vector<double> numbers = vessel["position"];
    for (const json& entry : vessel["rotation"]) numbers.push_back(entry);
    for (const json& placed : vessel["groups"])
      for (const json& entry : placed[2]) numbers.push_back(entry);
    for (double number : numbers) EXPECT_NEAR(number * 1e5, std::round(number * 1e5), 1e-6) << vessel["name"];
  }
  // The held button drives the arm at the dialog's timer ticks, every other
  // frame or so.
  size_t largest = 0, total = 0, moving = 0;
  for (size_t i = flyingFrom; i < flyingTo; ++i) {
    moving += json::parse(fast->frameTexts[i]).contains("moved");
    largest = std::max(largest, fast->frameTexts[i].size());
    total += fast->frameTexts[i].size();
  }
  EXPECT_GT(moving, (flyingTo - flyingFrom) / 3);
  std::printf("# bytes a frame: %zu whole, %zu closed, %zu open, %zu open and flying (%zu at most)\n",
              fast->frameTexts.front().size(), closedIdle, openIdle, total / (flyingTo - flyingFrom), largest);
  EXPECT_LE(largest, 3072u);

  json pages = {{"fast", fast->ofType("frame")}, {"slow", slow->ofType("frame")}, {"latecomers", json::array()}};
  for (const auto& page : latecomers) pages["latecomers"].push_back(page->ofType("frame"));
  // Written whole and then renamed: the page's test may be reading the one
  // another run of this test wrote.
  const std::string part = std::string(FRAME_RECORDING) + ".part" + std::to_string(getpid());
  std::ofstream(part) << pages.dump();
  std::filesystem::rename(part, FRAME_RECORDING);
}

}  // namespace
