// The script language: good lines and what they mean, malformed lines and
// the line each error names, the order of actions, and input of any shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "script.h"

namespace {

using host::ScriptAction;
using host::ScriptVerb;

// A control by id, or by name in brackets.
std::string control(const ScriptAction& a) {
  // A name wins over the number, so "4 click 65535" shows as 65535 and "4 click grapple" as
  // [grapple]. The brackets keep the two forms apart in the expected texts.
  return a.argument.empty() ? std::to_string(a.control) : "[" + a.argument + "]";
}

// The text starts with a blank so that it can follow a file name or an interval directly. Target
// and clearance appear only when set, which is why a picture line without options reads "external
// 1200x800" and nothing more.
std::string view(const host::SceneView& v) {
  return std::string(v.kind == host::SceneView::Operator ? " operator " : " external ") + std::to_string(v.width) +
         "x" + std::to_string(v.height) + (v.target.empty() ? "" : " of " + v.target) +
         (v.clearance ? " marking the nearest pair" : "");
}

// The action in a form that shows every field its verb uses.
std::string describe(const ScriptAction& a) {
  // %g drops trailing zeros and keeps six significant digits, so "1e1" comes out as 10 and "1.5"
  // as 1.5. The expected texts in the table rely on this form.
  char time[32];
  std::snprintf(time, sizeof time, "%g ", a.time);
  std::ostringstream out;
  out << time;
  // There is no default branch: a verb without a case would show only its time and fail the
  // comparison with the table.
  switch (a.verb) {
    case ScriptVerb::Focus: out << "focus " << a.argument; break;
    // The key is shown by its code, not by the name written in the script. "key down S" gives 31,
    // and "key down 1" gives 2 because the 1 names the digit key and is not taken as a code.
    case ScriptVerb::Key: out << "key " << (a.down ? "down " : "up ") << a.key; break;
    case ScriptVerb::Hold: out << "hold " << control(a); break;
    case ScriptVerb::Release: out << "release " << control(a); break;
    case ScriptVerb::Click: out << "click " << control(a); break;
    case ScriptVerb::Cancel: out << "cancel"; break;
    // The brackets make blanks at the edges visible. One blank after the verb separates it from
    // the text and the rest belongs to the text, so two blanks before "two" leave one inside the
    // brackets.
    case ScriptVerb::Type: out << "type [" << a.argument << "]"; break;
    case ScriptVerb::Level: out << "level " << a.group << " " << a.level; break;
    case ScriptVerb::Attitude: out << "attitude " << a.attitudeMode; break;
    case ScriptVerb::View: out << "view " << (a.internalView ? "internal" : "external"); break;
    case ScriptVerb::Save: out << "save " << a.argument; break;
    case ScriptVerb::Hud: out << "hud " << a.argument; break;
    case ScriptVerb::Picture: out << "picture " << a.argument << view(a.view); break;
    case ScriptVerb::Dialog: out << "dialog " << a.argument; break;
    // One verb has two forms. The stop form carries no folder, interval or view, so it is told
    // apart first and those fields are left out.
    case ScriptVerb::Film:
      if (a.filmStop)
        out << "film stop";
      else
        out << "film " << a.argument << " every " << a.filmEvery << view(a.view);
      break;
    case ScriptVerb::Report: out << "report " << a.argument; break;
    case ScriptVerb::WindowClock: out << "windowclock " << a.clockReading; break;
    // The stream prints six significant digits by default, so a reading of 1e9 appears as 1e+09 in
    // the table.
    case ScriptVerb::WindowTimers: out << "windowtimers " << a.clockReading; break;
  }
  return out.str();
}

// A script line and the text describe() must give for it. A new field of ScriptAction is covered
// by this table only once describe() prints it.
struct GoodLine {
  const char* text;
  const char* meaning;
};

// Besides one line or more for each verb, the rows pin the general rules: verbs, key names and
// options ignore case while file names keep theirs, # starts a comment except in the text of
// "type", and a repeated option takes its last value. Several rows sit on a limit, such as control
// 65535 and size 16x4096; their neighbours just outside are among the malformed lines.
const GoodLine kGoodLines[] = {
    {"0 focus Tavrik", "0 focus Tavrik"},
    {"  1.5\tkey   down  S  ", "1.5 key down 31"},
    {"2 KEY Up lcontrol # Ctrl let go", "2 key up 29"},
    {"2 key down 1", "2 key down 2"},
    {"2 key down delete", "2 key down 211"},
    {"3 hold 1043", "3 hold 1043"},
    {"3 release 1043#comment", "3 release 1043"},
    {"4 click 65535", "4 click 65535"},
    {"4 click grapple", "4 click [grapple]"},
    {"4 hold IDC_SR_PLUS # by name", "4 hold [IDC_SR_PLUS]"},
    {"4 release _x9", "4 release [_x9]"},
    {"5 type 10 20 30", "5 type [10 20 30]"},
    {"5 type", "5 type []"},
    {"5 type  two  blanks # and a hash", "5 type [ two  blanks # and a hash]"},
    {"5 type#1", "5 type [#1]"},
    {"6 level 14 0.5", "6 level 14 0.5"},
    {"6 level 64 1", "6 level 64 1"},
    {"6 level 0 0", "6 level 0 0"},
    {"7 attitude 2", "7 attitude 2"},
    {"8 view External", "8 view external"},
    {"8 view internal", "8 view internal"},
    {"9 save out.scn", "9 save out.scn"},
    {"9 hud frame.txt", "9 hud frame.txt"},
    {"9 hud frame.Svg", "9 hud frame.Svg"},
    {"9 hud frame.png", "9 hud frame.png"},
    {"9 picture scene.svg", "9 picture scene.svg external 1200x800"},
    {"9 picture scene.PNG", "9 picture scene.PNG external 1200x800"},
    {"9 picture a.png view=operator SIZE=640X480", "9 picture a.png operator 640x480"},
    {"9 picture a.png target=Cargo view=external size=16x4096", "9 picture a.png external 16x4096 of Cargo"},
    {"9 picture a.png clearance=on", "9 picture a.png external 1200x800 marking the nearest pair"},
    {"9 picture a.png Clearance=ON clearance=off", "9 picture a.png external 1200x800"},
    {"9 dialog controls.svg", "9 dialog controls.svg"},
    {"9 dialog controls.png", "9 dialog controls.png"},
    {"9 film frames 0.5", "9 film frames every 0.5 external 1200x800"},
    {"9 film frames 2 view=operator size=320x200 target=Arm", "9 film frames every 2 operator 320x200 of Arm"},
    {"9 film STOP", "9 film stop"},
    {"9 REPORT scene.txt", "9 report scene.txt"},
    {"1e1 focus X", "10 focus X"},
    {"9 windowclock 12.25", "9 windowclock 12.25"},
    {"9 WindowClock 0 # the windows' clock", "9 windowclock 0"},
    {"9 windowtimers 1e9", "9 windowtimers 1e+09"},
};

TEST(Script, ReadsEveryVerb) {
  for (const GoodLine& good : kGoodLines) {
    const host::Script script = host::parseScript("s", {"# actions", "", good.text});
    // This has to stop the test, since the next checks index the first action.
    ASSERT_EQ(script.actions.size(), 1u) << good.text;
    EXPECT_EQ(describe(script.actions[0]), good.meaning) << good.text;
    EXPECT_EQ(script.actions[0].line, 3) << good.text;
  }
}

// Each entry breaks one line in its own way. Many lie just past a limit that the good lines touch:
// control 65536, sizes 15x100 and 100x4097, groups 15 and 63 beside the accepted 14 and 64.
// Numbers such as nan, inf and 1e999 must be refused too, although a plain number reader may
// accept or overflow on them.
const char* const kMalformedLines[] = {
    "focus Tavrik",      "-1 focus A",          "nan focus A",         "inf focus A",        "1e999 focus A",
    "1",                 "1 # no verb",         "1 jump",              "1 focus",            "1 focus A B",
    "1 key down",        "1 key press S",       "1 key down F13",      "1 key down OAPI_KEY_S",
    "1 key down S T",    "1 hold",              "1 hold 1x",           "1 hold -1",          "1 hold 65536",
    "1 click 1.5",       "1 release 99999999999999999999",             "1 level 15 0.5",     "1 level 63 0.5",
    "1 level 3 1.5",     "1 level 3 -0.1",      "1 level 3 nan",       "1 level 3",          "1 attitude 3",
    "1 hold grapple.1",  "1 release \xc3\xa9",  "1 click IDC-GRAPPLE",
    "1 attitude one",    "1 view sideways",     "1 save",              "1 hud frame.jpg",    "1 hud .svg",
    "1 picture p.txt",   "1 picture p.jpg",     "1 hud",              "1 dialog",           "1 dialog d.txt",
    "1 picture p.png size=15x100",              "1 picture p.png size=100x4097",          "1 picture p.png size=100",
    "1 picture p.png size=axb",                 "1 picture p.png view=internal",          "1 picture p.png target=",
    "1 picture p.png zoom=2",                   "1 picture p.png operator",               "1 dialog d.svg size=10x10",
    "1 picture p.png clearance=yes",            "1 picture p.png clearance",
    "1 film",            "1 film frames",       "1 film frames 0",     "1 film frames -1",   "1 film frames nan",
    "1 film frames inf", "1 film frames 1 view=inside",                "1 film frames 1 2",
    "1 report",          "1 report a b",
    "1 windowclock",     "1 windowclock -0.5",  "1 windowclock 2e9",   "1 windowclock nan",  "1 windowclock 1 2",
    "1 windowtimers x",  "1 windowtimers inf",
};

TEST(Script, AMalformedLineNamesTheFileAndLine) {
  // The bad line stands between valid ones, so an error that named the first or the last line
  // would be noticed.
  for (const char* bad : kMalformedLines) {
    try {
      host::parseScript("bad.script", {"0 focus A", "# next", bad, "2 focus B"});
      // Reached only if the parser accepted the line. The failure is not fatal, so the remaining
      // entries are still tried; an exception of another type is not caught here and fails the
      // test.
      ADD_FAILURE() << "no error for: " << bad;
    } catch (const host::InputError& e) {
      EXPECT_EQ(e.file, "bad.script") << bad;
      EXPECT_EQ(e.line, 3) << bad << ": " << e.what();
    }
  }
}

// A mistyped verb gets the verb it was probably meant to be; a word like
// no verb gets no guess; both say where the verbs are listed.
TEST(Script, AnUnknownVerbSuggestsTheNearestOne) {
  const struct {
    const char* line;
    const char* suggestion;  // empty: none
  } cases[] = {{"1 kee down 1", "(did you mean key?)"}, {"1 KLICK 1033", "(did you mean click?)"},
               {"1 xyzzy 3", ""}};
  for (const auto& c : cases) {
    try {
      host::parseScript("typo.script", {c.line});
      ADD_FAILURE() << "no error for: " << c.line;
    } catch (const host::InputError& e) {
      const std::string message = e.what();
      // Both directions are checked: a guess must appear where one is expected and must be absent
      // where none is. The first character of the suggestion decides which applies.
      EXPECT_EQ(message.find("did you mean") != std::string::npos, *c.suggestion != 0) << message;
      EXPECT_NE(message.find(c.suggestion), std::string::npos) << message;
      EXPECT_NE(message.find("armsim run --help"), std::string::npos) << message;
    }
  }
}

// A line short of arguments shows the verb's form and what its fields are.
TEST(Script, AShortLineNamesTheVerbsFields) {
  try {
    host::parseScript("short.script", {"1 click"});
    ADD_FAILURE() << "no error for a click without a control";
  } catch (const host::InputError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("expected T click"), std::string::npos) << message;
    EXPECT_NE(message.find("T: a time in seconds"), std::string::npos) << message;
    EXPECT_NE(message.find("armsim run --help"), std::string::npos) << message;
  }
}

TEST(Script, ActionsRunByTimeAndEqualTimesKeepTheirOrder) {
  const host::Script script =
      host::parseScript("s", {"2 focus A", "1 focus B", "1 focus C", "0.5 focus D", "1.0 focus E"});
  std::string order;
  for (const ScriptAction& a : script.actions) order += a.argument + std::to_string(a.line) + " ";
  EXPECT_EQ(order, "D4 B2 C3 E5 A1 ");
}

TEST(Script, KnowsEveryKeyOfTheKeyboardHeader) {
  std::ifstream header(KEYS_HEADER);
  ASSERT_TRUE(header) << KEYS_HEADER;
  int keys = 0;
  for (std::string line; std::getline(header, line);) {
    char name[32];
    int code = 0;
    // Both the name and the code must be read, so other lines of the header are passed over. The
    // width 31 leaves room for the terminator in name[32], and %i takes decimal as well as 0x
    // codes.
    if (std::sscanf(line.c_str(), "#define OAPI_KEY_%31[A-Z0-9_] %i", name, &code) != 2) continue;
    ++keys;
    EXPECT_EQ(host::keyCodeByName(name), code) << name;
    std::string lower = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(host::keyCodeByName(lower), code) << lower;
  }
  // Without this count, a header whose lines no longer fit the pattern would let the loop check
  // nothing and still pass.
  EXPECT_GT(keys, 50);
  EXPECT_EQ(host::keyCodeByName("NOKEY"), -1);
  EXPECT_EQ(host::keyCodeByName(""), -1);
}

TEST(Script, InputOfAnyShapeParsesOrFailsCleanly) {
  // The fixed seed gives the same 3000 lines on each run, so a failure can be repeated. The engine
  // is used directly with %, because the results of the standard distributions differ between
  // libraries.
  std::mt19937 random(20240601);
  // The pieces mix valid words with separators, a carriage return, a zero byte, a byte outside
  // ASCII and a number too large for an integer. The zero byte needs the counted constructor,
  // since a plain literal would end at it.
  const std::string pieces[] = {"1", " ", "\t", "#", "key", "down", "type", "level", "0.5", "S", "-", "e9", "\r",
                                std::string(1, '\0'), "\xff", "hud", "x.svg", "focus", "9999999999999999999999"};
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // From 0 to 7 pieces are joined, so empty lines occur as well.
    const int n = static_cast<int>(random() % 8);
    for (int k = 0; k < n; ++k) line += pieces[random() % std::size(pieces)];
    try {
      host::parseScript("fuzz", {line});
    } catch (const host::InputError& e) {
      EXPECT_EQ(e.line, 1) << line;
    }
  }
  // About a million characters: as an argument the text must arrive uncut, and as a key name it
  // must be refused like any unknown key.
  const std::string longText(1 << 20, 'x');
  const host::Script script = host::parseScript("long", {"1 type " + longText, "2 focus " + longText});
  ASSERT_EQ(script.actions.size(), 2u);
  EXPECT_EQ(script.actions[0].argument.size(), longText.size());
  EXPECT_THROW(host::parseScript("long", {"1 key down " + longText}), host::InputError);
}

TEST(Script, AMissingFileIsAnInputError) {
  EXPECT_THROW(host::readScript("/nonexistent/armsim.script"), host::InputError);
}

}  // namespace
