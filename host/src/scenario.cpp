#include "scenario.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "input_error.h"
#include "text_reader.h"

namespace host {

std::string stripScenarioLine(const std::string& line) {
  std::string_view s = std::string_view(line).substr(0, line.find(';'));
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

namespace {

// Such a character would not survive the way back: a line's reader drops a
// final carriage return and the host's own lines split words at blanks, so
// a vessel so named could not be found again by the scenario the host saves.
bool isBlankOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F;
}

// The simulator's own blocks; any other belongs to a plug-in.
bool isSimulatorBlock(const std::string& keyword) {
  static const std::unordered_set<std::string> kOwn{"DESC", "HYPERDESC", "URLDESC", "ENVIRONMENT", "FOCUS", "CAMERA",
                                                    "HUD",  "MFD",       "PANEL",   "VC",          "SHIPS"};
  return kOwn.count(keyword) > 0;
}

bool endsBlock(const std::string& line, const std::string& keyword, bool ownBlock) {
  const std::vector<std::string> words = splitWords(line);
  if (words.empty()) return false;
  if (words.front() == "END_" + keyword) return true;
  return !ownBlock && equalsIgnoreCase(line, "END");
}

class ScenarioParser {
 public:
  explicit ScenarioParser(const std::string& path) : lines_(readLines(path)) { doc_.path = path; }

  ScenarioDocument parse() {
    while (i_ < lines_.size()) {
      const std::string s = stripScenarioLine(lines_[i_]);
      if (s.rfind("BEGIN_", 0) == 0) {
        parseBlock(s.substr(6));
      } else {
        if (!s.empty()) fail("text outside a BEGIN_/END_ block");
        looseLine();
      }
    }
    if (doc_.shipsBlock < 0) throw InputError(doc_.path, "the scenario has no BEGIN_SHIPS block");
    return std::move(doc_);  // a parser parses once
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw InputError(doc_.path, static_cast<int>(i_ + 1), message);
  }
  // The line is taken, not copied: the parser reads each line once.
  ScenarioLine take() { return {static_cast<int>(i_ + 1), std::move(lines_[i_])}; }

  // Blank and comment lines between blocks are kept with the block before.
  void looseLine() {
    if (doc_.blocks.empty() || !doc_.blocks.back().name.empty()) doc_.blocks.push_back({"", {}});
    doc_.blocks.back().lines.push_back(take());
    ++i_;
  }

  // The block's keyword is the first word after BEGIN_: BEGIN_MFD Left ends
  // at END_MFD. A block of the simulator's own ends at END_ and its keyword;
  // any other belongs to a plug-in, which the simulator lets end at a line
  // END (END_ and the keyword is taken as well).
  void parseBlock(const std::string& rest) {
    const std::vector<std::string> words = splitWords(rest);
    if (words.empty() || rest.front() == ' ' || rest.front() == '\t') fail("BEGIN_ without a block name");
    const std::string& name = words.front();
    const int begin = static_cast<int>(i_ + 1);
    const bool ships = name == "SHIPS";
    if (ships && doc_.shipsBlock >= 0) fail("a second BEGIN_SHIPS block");
    const bool ownBlock = isSimulatorBlock(name);
    ScenarioBlock block{name, {take()}};
    ++i_;
    for (;; ++i_) {
      if (i_ >= lines_.size())
        throw InputError(doc_.path, begin,
                         "BEGIN_" + name + " has no " + (ownBlock ? "END_" + name : "END or END_" + name));
      const std::string s = stripScenarioLine(lines_[i_]);
      if (endsBlock(s, name, ownBlock)) break;
      if (ships) {
        if (!s.empty()) parseShip(s);
        continue;
      }
      readBlockLine(name, s);
      block.lines.push_back(take());
    }
    block.lines.push_back(take());
    ++i_;
    if (ships) doc_.shipsBlock = static_cast<int>(doc_.blocks.size());
    doc_.blocks.push_back(std::move(block));
  }

  void readBlockLine(const std::string& block, const std::string& s) {
    const auto words = splitWords(s);
    if (block == "CAMERA" && words.size() >= 2 && equalsIgnoreCase(words[0], "MODE")) readCameraMode(words[1]);
    if (block == "FOCUS" && words.size() >= 2 && equalsIgnoreCase(words[0], "Ship")) doc_.focus = words[1];
    if (block == "ENVIRONMENT" && words.size() >= 3 && equalsIgnoreCase(words[0], "Date") &&
        equalsIgnoreCase(words[1], "MJD") && !parseNumber(words[2], doc_.mjd))
      fail("the date is not a number");
  }

  // The simulator's two camera modes; another word leaves the view as it
  // starts without the line.
  void readCameraMode(const std::string& mode) {
    if (equalsIgnoreCase(mode, "Cockpit") || equalsIgnoreCase(mode, "Extern"))
      doc_.internalView = equalsIgnoreCase(mode, "Cockpit");
    else
      doc_.ignored.push_back(doc_.path + ":" + std::to_string(i_ + 1) + ": camera mode \"" + mode +
                             "\" is neither Cockpit nor Extern; the view is as without it");
  }

  // NAME:CLASS, or NAME alone for a vessel whose class has its name.
  void parseShip(const std::string& header) {
    const size_t colon = header.find(':');
    if (colon == 0 || colon + 1 == header.size()) fail("expected a vessel header NAME:CLASS or NAME");
    if (std::any_of(header.begin(), header.end(), isBlankOrControl))
      fail("a vessel header with a blank or a control character");
    const std::string name = header.substr(0, colon);
    ShipEntry ship{name, colon == std::string::npos ? name : header.substr(colon + 1), static_cast<int>(i_ + 1), {}};
    if (!shipNames_.insert(lowerCase(ship.name)).second) fail("a second vessel named " + ship.name);
    for (++i_;; ++i_) {
      if (i_ >= lines_.size()) throw InputError(doc_.path, ship.headerLine, "vessel " + ship.name + " has no END line");
      const std::string s = stripScenarioLine(lines_[i_]);
      if (equalsIgnoreCase(s, "END")) break;
      if (s == "END_SHIPS") fail("vessel " + ship.name + " has no END line");
      ship.lines.push_back(take());
    }
    doc_.ships.push_back(std::move(ship));
  }

  std::vector<std::string> lines_;
  size_t i_ = 0;
  ScenarioDocument doc_;
  std::unordered_set<std::string> shipNames_;  // lower case: names are case-blind
};

}  // namespace

ScenarioDocument readScenario(const std::string& path) { return ScenarioParser(path).parse(); }

}  // namespace host
