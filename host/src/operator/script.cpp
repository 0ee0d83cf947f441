/*
 * Turns the lines of an operator script into a list of timed actions, checking all that can be
 * checked without a running simulation. Each line loses its comment, is split into words, and
 * gives a time and a verb; the verb's entry in kVerbs sets how many arguments it needs, and
 * LineParser converts them into the fields of one ScriptAction. The first fault throws an
 * InputError with file and line, so a caller never receives half a script. At the end the actions
 * are sorted by time. The verb and key tables also feed the help listings, so those name just what
 * the parser accepts.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "OrbiterAPI.h"
#include "nearest_name.h"
#include "output_file.h"
#include "text_reader.h"
#include "VesselAPI.h"

namespace host {
namespace {

// Pairs the name a script uses for a key with the simulator's key code.
struct KeyName {
  const char* name;
  int code;
};

// Each name is its OAPI_KEY_ constant without the prefix. Lookup ignores case and takes the first
// match, so two names must differ in more than case.
constexpr KeyName kKeyNames[] = {
    {"ESCAPE", OAPI_KEY_ESCAPE}, {"1", OAPI_KEY_1}, {"2", OAPI_KEY_2}, {"3", OAPI_KEY_3},
    {"4", OAPI_KEY_4}, {"5", OAPI_KEY_5}, {"6", OAPI_KEY_6}, {"7", OAPI_KEY_7},
    {"8", OAPI_KEY_8}, {"9", OAPI_KEY_9}, {"0", OAPI_KEY_0}, {"MINUS", OAPI_KEY_MINUS},
    {"EQUALS", OAPI_KEY_EQUALS}, {"BACK", OAPI_KEY_BACK}, {"TAB", OAPI_KEY_TAB}, {"Q", OAPI_KEY_Q},
    {"W", OAPI_KEY_W}, {"E", OAPI_KEY_E}, {"R", OAPI_KEY_R}, {"T", OAPI_KEY_T},
    {"Y", OAPI_KEY_Y}, {"U", OAPI_KEY_U}, {"I", OAPI_KEY_I}, {"O", OAPI_KEY_O},
    {"P", OAPI_KEY_P}, {"RETURN", OAPI_KEY_RETURN}, {"LCONTROL", OAPI_KEY_LCONTROL}, {"A", OAPI_KEY_A},
    {"S", OAPI_KEY_S}, {"D", OAPI_KEY_D}, {"F", OAPI_KEY_F}, {"G", OAPI_KEY_G},
    {"H", OAPI_KEY_H}, {"J", OAPI_KEY_J}, {"K", OAPI_KEY_K}, {"L", OAPI_KEY_L},
    {"LSHIFT", OAPI_KEY_LSHIFT}, {"Z", OAPI_KEY_Z}, {"X", OAPI_KEY_X}, {"C", OAPI_KEY_C},
    {"V", OAPI_KEY_V}, {"B", OAPI_KEY_B}, {"N", OAPI_KEY_N}, {"M", OAPI_KEY_M},
    {"RSHIFT", OAPI_KEY_RSHIFT}, {"LALT", OAPI_KEY_LALT}, {"SPACE", OAPI_KEY_SPACE}, {"F1", OAPI_KEY_F1},
    {"RCONTROL", OAPI_KEY_RCONTROL}, {"RALT", OAPI_KEY_RALT}, {"HOME", OAPI_KEY_HOME}, {"UP", OAPI_KEY_UP},
    {"PRIOR", OAPI_KEY_PRIOR}, {"LEFT", OAPI_KEY_LEFT}, {"RIGHT", OAPI_KEY_RIGHT}, {"END", OAPI_KEY_END},
    {"DOWN", OAPI_KEY_DOWN}, {"NEXT", OAPI_KEY_NEXT}, {"INSERT", OAPI_KEY_INSERT}, {"DELETE", OAPI_KEY_DELETE},
    {"NUMPAD0", OAPI_KEY_NUMPAD0}, {"NUMPAD1", OAPI_KEY_NUMPAD1}, {"NUMPAD2", OAPI_KEY_NUMPAD2},
    {"NUMPAD3", OAPI_KEY_NUMPAD3}, {"NUMPAD4", OAPI_KEY_NUMPAD4}, {"NUMPAD5", OAPI_KEY_NUMPAD5},
    {"NUMPAD6", OAPI_KEY_NUMPAD6}, {"NUMPAD7", OAPI_KEY_NUMPAD7}, {"NUMPAD8", OAPI_KEY_NUMPAD8},
    {"NUMPAD9", OAPI_KEY_NUMPAD9}, {"DIVIDE", OAPI_KEY_DIVIDE}, {"MULTIPLY", OAPI_KEY_MULTIPLY},
    {"SUBTRACT", OAPI_KEY_SUBTRACT}, {"ADD", OAPI_KEY_ADD}, {"DECIMAL", OAPI_KEY_DECIMAL},
    {"NUMPADENTER", OAPI_KEY_NUMPADENTER}, {"F3", OAPI_KEY_F3}, {"F4", OAPI_KEY_F4},
};

// The syntax of one verb. argumentCount is the exact number of words after the verb, or the least
// number when `options` is set.
struct VerbSyntax {
  VerbHelp help;
  ScriptVerb verb;
  size_t argumentCount;
  bool options = false;  // takes option words after its arguments
};

// A new verb needs an entry here and a case in readArguments; the order here is the order of the
// help. `film` asks for one argument because "film stop" has no more, and readArguments checks for
// the missing SECONDS itself. `type` counts none because its text is never split into words.
constexpr VerbSyntax kVerbs[] = {
    {{"focus", "VESSEL", "keyboard, dialog and HUD go to that vessel"}, ScriptVerb::Focus, 1},
    {{"key", "down|up KEY", "a key pressed or let go"}, ScriptVerb::Key, 2},
    {{"hold", "CONTROL", "a push button of the focus vessel's dialog held down"}, ScriptVerb::Hold, 1},
    {{"release", "CONTROL", "a held push button let go"}, ScriptVerb::Release, 1},
    {{"click", "CONTROL", "the dialog receives the command of that control (2: close button)"}, ScriptVerb::Click, 1},
    {{"type", "TEXT", "answers the open input box with the rest of the line (its first 127 characters)"},
     ScriptVerb::Type, 0},
    {{"cancel", "", "closes the open input box unanswered, as Escape does"}, ScriptVerb::Cancel, 0},
    {{"level", "GROUP VALUE", "the attitude-control level 0..1 of thruster group GROUP"}, ScriptVerb::Level, 2},
    {{"attitude", "0|1|2", "the attitude mode: off, rotational, linear"}, ScriptVerb::Attitude, 1},
    {{"view", "internal|external", "the camera mode"}, ScriptVerb::View, 1},
    {{"save", "FILE", "saves the scenario now"}, ScriptVerb::Save, 1},
    {{"hud", "FILE.svg|FILE.png|FILE.txt",
      "the next HUD draw, as a picture or as drawing operations; empty in the external view, which has no HUD"},
     ScriptVerb::Hud, 1},
    {{"picture", "FILE.svg|FILE.png [view=external|operator] [size=WxH] [target=VESSEL] [clearance=on]",
      "a picture of the scene: from outside, or through the focus vessel's camera while the view is internal "
      "(view=operator); size in pixels; target: the vessel the external view looks at; clearance=on marks the "
      "nearest pair of parts"},
     ScriptVerb::Picture, 1, true},
    {{"dialog", "FILE.svg|FILE.png", "a picture of the focus vessel's open dialog, each control labelled with its id"},
     ScriptVerb::Dialog, 1},
    {{"film", "FOLDER SECONDS [picture options] | stop",
      "a numbered PNG of the scene into FOLDER every SECONDS of simulation time; film stop ends it"},
     ScriptVerb::Film, 1, true},
    {{"report", "FILE", "writes the scene as text: each vessel's points and what hangs where, and what the focus arm's free LEEs would grapple, or why not"},
     ScriptVerb::Report, 1},
    {{"windowclock", "SECONDS",
      "the clock the simulator's windows see (dialog timers run on it) reads SECONDS from this frame on, then runs "
      "with the simulation time; without it, it reads the simulation time"},
     ScriptVerb::WindowClock, 1},
    {{"windowtimers", "SECONDS",
      "as windowclock, while the simulation stands (the console was paused): the dialog timers due at SECONDS run "
      "at once"},
     ScriptVerb::WindowTimers, 1},
};

// Control ids travel in the low word of a command message.
constexpr long long kMaxControlId = 0xFFFF;
// The latest reading of the windows' clock a script may set, about 32 years:
// far below where a timer's 10 ms steps would be lost in the reading's
// rounding, so that a timer always gets past the clock.
constexpr double kLatestClockReading = 1e9;  // seconds

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A name as resource scripts write them: letters, digits and '_', not
// starting with a digit.
bool isSymbol(const std::string& word) {
  // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  const auto nameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // The test for empty must come first, since word[0] is read next. Refusing a leading digit keeps
  // names apart from numeric ids.
  return !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
         std::all_of(word.begin(), word.end(), nameCharacter);
}

size_t skipBlanks(const std::string& text, size_t pos) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  // At the end of the text this is text.size(), which skipWord and substr both accept, so calls
  // can be chained without checks between them.
  return pos;
}

// A word ends at a blank or where a comment starts.
size_t skipWord(const std::string& text, size_t pos) {
  while (pos < text.size() && !isBlank(text[pos]) && text[pos] != '#') ++pos;
  return pos;
}

// A word of the line for a message, cut short if it is long.
std::string quoted(const std::string& word) {
  // Counts the characters kept, without the dots: a word of 45 shows its first 40 and "...", one
  // of exactly 40 shows whole.
  constexpr size_t kShown = 40;
  return "\"" + (word.size() > kShown ? word.substr(0, kShown) + "..." : word) + "\"";
}

// Parses the arguments of one line; every fault names the file and line.
class LineParser {
 public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  // Being noreturn lets the readers below end in a call to fail without a return value, and lets
  // them use their parsed value after the check.
  [[noreturn]] void fail(const std::string& message) const { throw InputError(file_, line_, message); }

  // Zero is a valid time.
  double time(const std::string& word) const {
    double t = 0;
    if (!parseNumber(word, t)) fail(quoted(word) + " is not a time in seconds");
    if (t < 0) fail("the time " + quoted(word) + " is negative");
    return t;
  }

  // The reference points into the static table, so it stays valid after the parser is gone.
  const VerbSyntax& verb(const std::string& word) const {
    for (const VerbSyntax& syntax : kVerbs)
      if (equalsIgnoreCase(word, syntax.help.name)) return syntax;
    // Only an unknown verb gets this far. The names are gathered to suggest a similar one, and the
    // hint is dropped when nearestName finds none.
    std::vector<std::string> names;
    for (const VerbSyntax& syntax : kVerbs) names.push_back(syntax.help.name);
    const std::string nearest = nearestName(word, names);
    fail("unknown verb " + quoted(word) + (nearest.empty() ? "" : " (did you mean " + nearest + "?)") +
         "; `armsim run --help` lists every verb");
  }

  // Both bounds are allowed values; `what` names the expected thing in the message.
  long long integer(const std::string& word, long long lowest, long long highest, const char* what) const {
    long long value = 0;
    if (!parseInt(word, value) || value < lowest || value > highest)
      fail(quoted(word) + " is not a " + what + " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
    return value;
  }

  // A name stays a name: only the focus vessel's dialog, when the action
  // runs, knows its id.
  void control(const std::string& word, ScriptAction& action) const {
    // A word fills one of two fields: "12" sets action.control, "BTN_OPEN" sets action.argument.
    // The two cannot compete, because a symbol never starts with a digit. Id 65535 is the last one
    // accepted.
    long long id = 0;
    if (isSymbol(word))
      action.argument = word;
    else if (parseInt(word, id) && id >= 0 && id <= kMaxControlId)
      action.control = static_cast<int>(id);
    else
      fail(quoted(word) + " is neither a control id (0 to " + std::to_string(kMaxControlId) + ") nor a control name");
  }

  // The valid groups are one run of values and a single one far above it, so a plain range check
  // would let the gap, such as 15 or 63, through.
  int thrusterGroup(const std::string& word) const {
    long long group = 0;
    if (!parseInt(word, group) || !((group >= THGROUP_MAIN && group <= THGROUP_ATT_BACK) || group == THGROUP_USER))
      fail(quoted(word) + " is not a thruster group (0 to 14, or 64)");
    return static_cast<int>(group);
  }

  double level(const std::string& word) const {
    double value = 0;
    if (!parseNumber(word, value) || value < 0 || value > 1) fail(quoted(word) + " is not a level from 0 to 1");
    return value;
  }

  // True stands for the first word and false for the second, so the order of the arguments at the
  // call decides the meaning. Anything else is a fault that quotes both.
  bool choice(const std::string& word, const char* yes, const char* no) const {
    if (equalsIgnoreCase(word, yes)) return true;
    if (equalsIgnoreCase(word, no)) return false;
    fail("expected \"" + std::string(yes) + "\" or \"" + no + "\", not " + quoted(word));
  }

  int key(const std::string& word) const {
    // keyCodeByName reports an unknown name as -1, which is turned into a fault here so that no
    // action carries a negative code.
    const int code = keyCodeByName(word);
    if (code < 0) fail("unknown key name " + quoted(word));
    return code;
  }

  // Accepts .txt besides the two picture formats, because a HUD can also be written as its drawing
  // operations. The word itself is returned by reference and must outlive its use.
  const std::string& hudFile(const std::string& word) const {
    if (!hasExtension(word, ".svg") && !hasExtension(word, ".png") && !hasExtension(word, ".txt"))
      fail(quoted(word) + " must end in .svg, .png or .txt");
    return word;
  }

  // Shared by the scene and dialog pictures, which have no text form.
  const std::string& pictureFile(const std::string& word) const {
    if (!hasExtension(word, ".svg") && !hasExtension(word, ".png")) fail(quoted(word) + " must end in .svg or .png");
    return word;
  }

  double interval(const std::string& word) const {
    double seconds = 0;
    // Written as !(seconds > 0) so that NaN is refused too, as it fails every comparison. Zero is
    // refused because frames need some time between them, and infinity because a next frame would
    // never come.
    if (!parseNumber(word, seconds) || !(seconds > 0) || !std::isfinite(seconds))
      fail(quoted(word) + " is not a number of seconds above 0");
    return seconds;
  }

  double clockReading(const std::string& word) const {
    double seconds = 0;
    // The limit is spelled out again in the message below, so both must change together with
    // kLatestClockReading.
    if (!parseNumber(word, seconds) || seconds < 0 || seconds > kLatestClockReading)
      fail(quoted(word) + " is not a clock reading (0 to 1e9 seconds)");
    return seconds;
  }

  // The option words from `first` on.
  SceneView view(const std::vector<std::string>& args, size_t first) const {
    // Starts from the defaults of SceneView and applies the words in order, so a repeated key
    // takes its last value: size=800x600 size=640x480 gives 640 by 480. A faulty word throws, and
    // the partly filled view is lost with it.
    SceneView view;
    for (size_t i = first; i < args.size(); ++i) {
      const std::string fault = readSceneViewOption(args[i], view);
      if (!fault.empty()) fail(fault);
    }
    return view;
  }

 private:
  // Held by reference: the file name must outlive the parser, which therefore stays local to
  // parseLine.
  const std::string& file_;
  int line_;
};

// Needs action.verb to be set and the argument count to be checked against kVerbs by the caller,
// since args is indexed here without further tests. Only the fields that belong to the verb are
// written; the others keep their defaults.
void readArguments(const LineParser& parse, const std::vector<std::string>& args, ScriptAction& action) {
  switch (action.verb) {
    case ScriptVerb::Focus:
    case ScriptVerb::Save:
    case ScriptVerb::Report:
      // Kept as written: whether the vessel exists or the file can be created is not checked while
      // parsing.
      action.argument = args[0];
      break;
    case ScriptVerb::Key:
      action.down = parse.choice(args[0], "down", "up");
      action.key = parse.key(args[1]);
      break;
    case ScriptVerb::Hold:
    case ScriptVerb::Release:
    case ScriptVerb::Click:
      parse.control(args[0], action);
      break;
    case ScriptVerb::Level:
      action.group = parse.thrusterGroup(args[0]);
      action.level = parse.level(args[1]);
      break;
    case ScriptVerb::Attitude:
      // The range 0 to 2 is checked before the cast, so nothing is lost in it.
      action.attitudeMode = static_cast<int>(parse.integer(args[0], 0, 2, "attitude mode"));
      break;
    case ScriptVerb::View:
      action.internalView = parse.choice(args[0], "internal", "external");
      break;
    case ScriptVerb::Hud:
      action.argument = parse.hudFile(args[0]);
      break;
    case ScriptVerb::Picture:
      action.argument = parse.pictureFile(args[0]);
      // Options start after the file name, at index 1.
      action.view = parse.view(args, 1);
      break;
    case ScriptVerb::Dialog:
      action.argument = parse.pictureFile(args[0]);
      break;
    case ScriptVerb::Film:
      action.argument = args[0];
      // Only a lone "stop" ends a film; "film stop 5" records into a folder named stop.
      action.filmStop = args.size() == 1 && equalsIgnoreCase(args[0], "stop");
      if (action.filmStop) break;
      // The table demands just one argument for film, so a folder without SECONDS is caught here,
      // before args[1] is read.
      if (args.size() < 2) parse.fail("expected T film FOLDER SECONDS [options], or T film stop");
      action.filmEvery = parse.interval(args[1]);
      // Folder and interval take the first two places, so the picture options start at index 2.
      action.view = parse.view(args, 2);
      break;
    case ScriptVerb::WindowClock:
    case ScriptVerb::WindowTimers:
      action.clockReading = parse.clockReading(args[0]);
      break;
    case ScriptVerb::Cancel:
    case ScriptVerb::Type:
      break;  // no words: type takes the raw rest of the line
  }
}

// The text of `type`: the rest of the line after the verb, as typed, less
// the one blank that separates it from the verb.
std::string typedText(const std::string& text) {
  // The first pair of skips passes the time, the second the verb. parseLine has already found both
  // words.
  size_t pos = skipWord(text, skipBlanks(text, 0));
  pos = skipWord(text, skipBlanks(text, pos));
  if (pos < text.size() && isBlank(text[pos])) ++pos;
  return text.substr(pos);
}

// Gives no action for a line that is empty or holds only a comment. The order of checks decides
// which fault is reported first: time, then verb, then argument count, then each argument.
std::optional<ScriptAction> parseLine(const std::string& file, int number, const std::string& text) {
  // Without a '#', find returns npos and substr keeps the whole line.
  const std::vector<std::string> words = splitWords(text.substr(0, text.find('#')));
  if (words.empty()) return std::nullopt;
  const LineParser parse(file, number);
  ScriptAction action;
  action.line = number;
  action.time = parse.time(words[0]);
  if (words.size() < 2) parse.fail("the time " + quoted(words[0]) + " has no verb");
  const VerbSyntax& syntax = parse.verb(words[1]);
  action.verb = syntax.verb;
  // Leaves before the argument count is checked, since typed text may hold any number of words, or
  // none.
  if (syntax.verb == ScriptVerb::Type) {
    action.argument = typedText(text);
    return action;
  }
  // The check for two words above makes begin() + 2 valid; with just a time and a verb the list is
  // empty.
  const std::vector<std::string> args(words.begin() + 2, words.end());
  // Too few words are a fault for every verb, too many only for verbs without options: "5 focus A
  // B" is refused, while "5 picture a.png size=800x600" goes on to have its option read.
  if (args.size() < syntax.argumentCount || (!syntax.options && args.size() > syntax.argumentCount))
    parse.fail(std::string("expected T ") + syntax.help.name + " " + syntax.help.arguments +
               " (T: a time in seconds; `armsim run --help` lists every verb's arguments)");
  readArguments(parse, args, action);
  return action;
}

}  // namespace

std::vector<VerbHelp> verbHelp() {
  std::vector<VerbHelp> help;
  for (const VerbSyntax& syntax : kVerbs) help.push_back(syntax.help);
  return help;
}

std::vector<std::string> keyNames() {
  std::vector<std::string> names;
  for (const KeyName& key : kKeyNames) names.emplace_back(key.name);
  return names;
}

// Ignores case. Gives -1 for an unknown name, so callers must test for a negative result before
// using the code.
int keyCodeByName(const std::string& name) {
  for (const KeyName& key : kKeyNames)
    if (equalsIgnoreCase(name, key.name)) return key.code;
  return -1;
}

Script parseScript(const std::string& file, const std::vector<std::string>& lines) {
  Script script;
  script.file = file;
  // Line numbers in faults count from 1, hence i + 1. Skipped lines still count, so the numbers
  // match the file.
  for (size_t i = 0; i < lines.size(); ++i)
    if (auto action = parseLine(file, static_cast<int>(i + 1), lines[i])) script.actions.push_back(std::move(*action));
  // Lines may stand in any order of time. The sort must be stable: for "5 key down A" followed by
  // "5 key up A", equal times keep the order of the file, and the key goes down before it comes
  // up.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return script;
}

// The path also serves as the file name in fault messages.
Script readScript(const std::string& path) { return parseScript(path, readLines(path)); }

}  // namespace host
