/*
 * Reads the KEY=VALUE words that describe a scene picture, one word per call, into a view the
 * caller owns. readSceneViewOption splits the word and passes the value to the reader for its key.
 * An empty result means success; otherwise the text says what is wrong, and the caller should drop
 * the view, since part of it may have been set.
 */
#include "scene_view.h"

#include "text_reader.h"

namespace host {
namespace {

// Small enough for a picture's pixels to stay a few tens of megabytes.
constexpr long long kSmallestSide = 16, kLargestSide = 4096;  // pixels

// Both limits are allowed values. The range check comes before the cast, so the value fits an int,
// and `side` stays untouched on failure.
bool readSide(const std::string& word, int& side) {
  long long value = 0;
  if (!parseInt(word, value) || value < kSmallestSide || value > kLargestSide) return false;
  side = static_cast<int>(value);
  return true;
}

// The width is stored before the height is checked: 800x5 returns a fault with view.width already
// 800.
std::string readSize(const std::string& value, SceneView& view) {
  const size_t by = value.find_first_of("xX");
  if (by == std::string::npos || !readSide(value.substr(0, by), view.width) ||
      !readSide(value.substr(by + 1), view.height))
    return "size=" + value + " is not WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallestSide) + " to " +
           std::to_string(kLargestSide);
  return {};
}

std::string readKind(const std::string& value, SceneView& view) {
  if (equalsIgnoreCase(value, "external"))
    view.kind = SceneView::External;
  else if (equalsIgnoreCase(value, "operator"))
    view.kind = SceneView::Operator;
  else
    return "view=" + value + " is neither view=external nor view=operator";
  return {};
}

std::string readClearance(const std::string& value, SceneView& view) {
  if (equalsIgnoreCase(value, "on"))
    view.clearance = true;
  else if (equalsIgnoreCase(value, "off"))
    view.clearance = false;
  else
    return "clearance=" + value + " is neither clearance=on nor clearance=off";
  return {};
}

}  // namespace

std::string readSceneViewOption(const std::string& word, SceneView& view) {
  const size_t equals = word.find('=');
  // Only the first '=' splits, so target=A=B gives the value "A=B". Without any '=' the key is the
  // whole word, and the checks below keep a bare "view" from passing as an option.
  const std::string key = word.substr(0, equals), value = equals == std::string::npos ? "" : word.substr(equals + 1);
  if (equals != std::string::npos && equalsIgnoreCase(key, "view")) return readKind(value, view);
  if (equals != std::string::npos && equalsIgnoreCase(key, "size")) return readSize(value, view);
  if (equals != std::string::npos && equalsIgnoreCase(key, "clearance")) return readClearance(value, view);
  // The name is not looked up here; scenePicture throws if no vessel has it. An empty name falls
  // through to the fault below.
  if (equals != std::string::npos && equalsIgnoreCase(key, "target") && !value.empty()) {
    view.target = value;
    return {};
  }
  return "unknown option " + word + " (view=external|operator, size=WxH, target=VESSEL, clearance=on|off)";
}

}  // namespace host
