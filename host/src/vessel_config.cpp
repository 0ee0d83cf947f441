// Vessel class files: `Tag = value` lines (tags case-blind, ';' comments,
// unknown tags ignored) and an attachment list between BEGIN_ATTACHMENT and
// END_ATTACHMENT.
#include "vessel_config.h"

#include "data_file.h"
#include "input_error.h"
#include "text_reader.h"

namespace host {
namespace {

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  // A blank string leaves early, since substr with npos as its start would throw.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Without a ';' find gives npos, and substr then keeps the whole line.
std::string withoutComment(const std::string& s) { return s.substr(0, s.find(';')); }

ConfigAttachment parseAttachment(const std::string& path, int lineNo, const std::string& text) {
  const auto words = splitWords(text);
  // Ten words are the letter and nine numbers, and an eleventh is the id: "P 0 0 1 0 0 1 0 1 0 GS"
  // is a parent point at (0, 0, 1) with id GS.
  if (words.size() < 10 || words.size() > 11 || (words[0] != "P" && words[0] != "C"))
    throw InputError(path, lineNo, "an attachment is P or C, position, direction, rotation and an optional id");
  double v[9];
  for (int i = 0; i < 9; ++i)
    if (!parseNumber(words[i + 1], v[i])) throw InputError(path, lineNo, "'" + words[i + 1] + "' is not a number");
  ConfigAttachment a{words[0] == "P", _V(v[0], v[1], v[2]), _V(v[3], v[4], v[5]), _V(v[6], v[7], v[8]), ""};
  if (words.size() == 11) a.id = words[10];
  // A vector of almost no length points nowhere, so the joint could not be oriented by it.
  if (length(a.dir) < 1e-9 || length(a.rot) < 1e-9)
    throw InputError(path, lineNo, "an attachment's direction and rotation must not be zero");
  return a;
}

// A module is a library in the root's Modules folder: its name may not
// reach out of that folder.
std::string moduleName(const std::string& path, int lineNo, const std::string& value) {
  // Dots, slashes and colons are outside this set, so "../other" is refused, and so is a name with
  // its file extension.
  if (value.empty() || value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                           std::string::npos)
    throw InputError(path, lineNo, "a module name has only letters, digits, '_' and '-'");
  return value;
}

double parseValue(const std::string& path, int lineNo, const std::string& tag, const std::string& value) {
  double v = 0;
  // A number that parses but is zero or negative is refused with the same message.
  if (!parseNumber(value, v) || v <= 0) throw InputError(path, lineNo, tag + " must be a positive number");
  return v;
}

VECTOR3 parseVector(const std::string& path, int lineNo, const std::string& tag, const std::string& value) {
  const auto words = splitWords(value);
  VECTOR3 v;
  // The count is tested first, so the words are indexed only when there are three.
  if (words.size() != 3 || !parseNumber(words[0], v.x) || !parseNumber(words[1], v.y) || !parseNumber(words[2], v.z))
    throw InputError(path, lineNo, tag + " must be three numbers");
  return v;
}

VesselConfig parseConfig(const std::string& path) {
  VesselConfig config;
  config.path = path;
  const auto lines = readLines(path);
  bool inAttachments = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i + 1);
    // Blank and comment-only lines are dropped before any other test, inside an attachment list
    // too.
    const std::string text = trim(withoutComment(lines[i]));
    if (text.empty()) continue;
    // What follows belongs to another reader (a vessel script, say).
    if (!inAttachments && lines[i].rfind("END_PARSE", 0) == 0) break;
    // The markers are matched on the raw line, so they must start in its first column and in
    // capitals. Searching backwards from position 0 makes rfind a plain prefix test.
    if (lines[i].rfind("BEGIN_ATTACHMENT", 0) == 0) {
      inAttachments = true;
    } else if (lines[i].rfind("END_ATTACHMENT", 0) == 0) {
      if (!inAttachments) throw InputError(path, lineNo, "END_ATTACHMENT without BEGIN_ATTACHMENT");
      inAttachments = false;
    } else if (inAttachments) {
      config.attachments.push_back(parseAttachment(path, lineNo, text));
    } else {
      // The simulator looks tags up by name: other lines (lists and text of
      // other readers, such as BEGIN_DOCKLIST) are no concern of the host.
      const size_t eq = text.find('=');
      if (eq == std::string::npos) continue;
      // Only the first '=' splits the line, so a value may hold more of them. When a tag is
      // repeated, the last value wins.
      const std::string tag = trim(text.substr(0, eq)), value = trim(text.substr(eq + 1));
      if (equalsIgnoreCase(tag, "ClassName")) config.className = value;
      else if (equalsIgnoreCase(tag, "Module")) config.module = moduleName(path, lineNo, value);
      else if (equalsIgnoreCase(tag, "MeshName")) config.meshName = value;
      else if (equalsIgnoreCase(tag, "Size")) config.size = parseValue(path, lineNo, tag, value);
      else if (equalsIgnoreCase(tag, "Mass")) config.mass = parseValue(path, lineNo, tag, value);
      else if (equalsIgnoreCase(tag, "CameraOffset")) config.cameraOffset = parseVector(path, lineNo, tag, value);
    }
  }
  // An unclosed list shows only at the end, so the error names the last line.
  if (inAttachments) throw InputError(path, static_cast<int>(lines.size()), "BEGIN_ATTACHMENT without END_ATTACHMENT");
  return config;
}

}  // namespace

std::optional<VesselConfig> loadVesselConfig(const std::string& root, const std::string& className) {
  // The Vessels folder is tried first, so a class found there hides one of the same name directly
  // in Config. No file gives nullopt, while a malformed one throws InputError.
  auto path = findDataFile(root + "/Config/Vessels", className, ".cfg");
  if (!path) path = findDataFile(root + "/Config", className, ".cfg");
  if (!path) return std::nullopt;
  VesselConfig config = parseConfig(*path);
  // The file's own ClassName wins; without one the class goes by the name it was looked up with.
  if (config.className.empty()) config.className = className;
  return config;
}

}  // namespace host
