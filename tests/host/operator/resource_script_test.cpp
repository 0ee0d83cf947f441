// The reader of modules' resource scripts and of the bitmap files they name:
// every form the scripts may use, and faults named by file and line.
#include "resource_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bmp_reader.h"

namespace {

using host::ControlKind;
using host::InputError;
using host::ResourceFile;

// Writes the low `bytes` bytes of the value, lowest first, so 54 in four bytes becomes 36 00 00 00
// in hex. Taking an unsigned value lets a negative height keep its bits: -2 goes out as FE FF FF
// FF. `bytes` must not exceed 4, since a shift by 32 is undefined.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out += static_cast<char>(value >> (8 * k));
}

// A bitmap file of WIDTH x |HEIGHT| pixels (rows bottom up for a positive
// height), the pixels given top row first as r, g, b.
std::string bmpFile(int width, int height, const std::vector<unsigned char>& rgb, int bitsPerPixel = 24,
                    int compression = 0) {
  // The sign of the height only picks the order of the rows; sizes and counts use its magnitude.
  const int rows = height < 0 ? -height : height;
  // Rows are padded to a multiple of four bytes: a width of 2 needs 6 bytes, and (6 + 3) & ~3
  // gives 8. A width of 0 gives 0, so an empty pixel list is then never indexed.
  const int rowBytes = (width * 3 + 3) & ~3;
  std::string out = "BM";
  // The whole file's length: a 14-byte file header, a 40-byte info header and the rows, 54 + 8 * 2
  // = 70 for a two by two picture.
  appendLittleEndian(out, static_cast<std::uint32_t>(54 + rowBytes * rows), 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 54, 4);
  // The info header's own size, which starts at byte 14 of the file. The width follows at byte 18.
  // The refusal cases below patch both places by number, so the order and lengths of these fields
  // must stay.
  appendLittleEndian(out, 40, 4);
  appendLittleEndian(out, static_cast<std::uint32_t>(width), 4);
  appendLittleEndian(out, static_cast<std::uint32_t>(height), 4);
  appendLittleEndian(out, 1, 2);
  // Depth and compression go into the header alone; the pixels below are written as plain 24-bit
  // rows whatever these two say.
  appendLittleEndian(out, static_cast<std::uint32_t>(bitsPerPixel), 2);
  appendLittleEndian(out, static_cast<std::uint32_t>(compression), 4);
  // The last five header fields stay zero and bring the header to the 54 bytes announced above.
  out.append(20, '\0');
  for (int k = 0; k < rows; ++k) {
    // Bottom-up files start with the last row: of two rows, k = 0 takes row 1 and k = 1 takes row
    // 0. A negative height keeps the given order.
    const int row = height < 0 ? k : rows - 1 - k;
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = &rgb[static_cast<std::size_t>((row * width + x) * 3)];
      // The format stores each pixel as blue, green, red, the reverse of the order in `rgb`.
      out += {static_cast<char>(pixel[2]), static_cast<char>(pixel[1]), static_cast<char>(pixel[0])};
    }
    out.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return out;
}

// Two by two: red, green on top; blue, white below.
const std::vector<unsigned char> kPixels{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// One script mixes the accepted spellings, so that they are also read next to each other: DIALOG
// and DIALOGEX, BEGIN and braces, shorthand controls and CONTROL, decimal and hexadecimal numbers,
// strings with and without commas. Ids are then checked as the numbers that the included header
// gives them.
TEST(ResourceScript, ReadsEveryFormTheModulesScriptsUse) {
  const std::string script =
      "/* Two dialogs\n   and a bitmap. */\n"
      "#include <windows.h>\n"
      "#include \"ids.h\"  // by the end of its path\n"
      "IDD_MAIN DIALOGEX 10, 20, 217, 378, 0\n"
      "STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | NOT WS_CAPTION\n"
      "EXSTYLE WS_EX_TOOLWINDOW\n"
      "CAPTION \"Say \"\"go\"\"\"\n"
      "FONT 8, \"Ms Shell Dlg\", 400, 0, 0x1\n"
      "BEGIN\n"
      "    PUSHBUTTON      \"Go\", IDC_GO, 15, 16, 30, 20, WS_TABSTOP | WS_GROUP, 0\n"
      "    DEFPUSHBUTTON   \"OK\", 1, -4, 5, 6, 7\n"
      "    GROUPBOX        \"Frame\", IDC_NONE, 7, 7, 100, 82\n"
      "    CONTROL         \"Box\", 40, \"Button\", BS_GROUPBOX | WS_VISIBLE, 1, 2, 3, 4\n"
      "    control         \"Push\", 41, \"button\", BS_DEFPUSHBUTTON, 5, 6, 7, 8\n"
      "    CONTROL         IDB_PIC, 1001, \"Static\", SS_BITMAP | SS_REALSIZECONTROL | WS_BORDER, 119, 46, 87, 42,"
      " WS_EX_TOPMOST\n"
      "END\n"
      "2 DIALOG 0, 0, 50, 60\n"
      "FONT 9, \"Tahoma\"\n"
      "{\n"
      "}\n"
      "IDB_PIC BITMAP \"pic.bmp\"\n"
      "STRINGTABLE\n"
      "BEGIN\n"
      "    IDC_GO  \"go \"\"now\"\"\"\n"
      "    1,      \"confirm\"\n"
      "END\n"
      "STRINGTABLE { 0xFFFF \"frame\" }\n";
  // The script to read comes first; the others are found through the names it uses, "ids.h"
  // matching shared/ids.h and "pic.bmp" matching art/pic.bmp. No entry exists for <windows.h>,
  // whose include must pass without one.
  const std::vector<ResourceFile> files{
      {"arm/arm.rc", script},
      // Windows line breaks.
      {"shared/ids.h", "#define IDD_MAIN 102\r\n#define IDC_GO 0x10\r\n#define IDC_NONE -1\r\n#define IDB_PIC 103\r\n"},
      {"art/pic.bmp", bmpFile(2, 2, kPixels)},
  };
  const host::ModuleResources resources = host::readResourceScript(files);

  ASSERT_EQ(resources.dialogs.size(), 2u);
  const host::DialogTemplate& main = *resources.dialog(102);
  // A doubled quote inside a string stands for one quote character.
  EXPECT_EQ(main.title, "Say \"go\"");
  // The third and fourth numbers of the dialog's line are its size; the first two, 10 and 20, are
  // its position and are not compared here.
  EXPECT_EQ(main.width, 217);
  EXPECT_EQ(main.height, 378);
  EXPECT_EQ(main.font, "Ms Shell Dlg");
  EXPECT_EQ(main.pointSize, 8);
  struct Expected {
    int id;
    const char* name;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
  };
  // In the order of the script. A control whose id is written as a bare number has an empty name,
  // and the two default-button forms count as ordinary push buttons. The last one has no text,
  // because its first argument is a bitmap's id.
  const Expected expected[] = {
      {0x10, "IDC_GO", ControlKind::PushButton, "Go", 15, 16, 30, 20},
      {1, "", ControlKind::PushButton, "OK", -4, 5, 6, 7},
      {-1, "IDC_NONE", ControlKind::GroupBox, "Frame", 7, 7, 100, 82},
      {40, "", ControlKind::GroupBox, "Box", 1, 2, 3, 4},
      {41, "", ControlKind::PushButton, "Push", 5, 6, 7, 8},
      {1001, "", ControlKind::Bitmap, "", 119, 46, 87, 42},
  };
  // Stops the test on a difference, since the loop uses one index for both lists.
  ASSERT_EQ(main.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < main.controls.size(); ++i) {
    const host::DialogControl& c = main.controls[i];
    const Expected& e = expected[i];
    EXPECT_EQ(c.id, e.id) << i;
    EXPECT_EQ(c.name, e.name) << i;
    EXPECT_EQ(c.kind, e.kind) << i;
    EXPECT_EQ(c.text, e.text) << i;
    EXPECT_EQ(std::vector<int>({c.x, c.y, c.width, c.height}), std::vector<int>({e.x, e.y, e.width, e.height})) << i;
  }
  // IDB_PIC resolves to 103 through the header, the same id under which the BITMAP line stores the
  // picture.
  EXPECT_EQ(main.controls.back().bitmapId, 103);

  // Names as the operator may write them; a bare number has none.
  for (const char* name : {"IDC_GO", "idc_go", "Go", "GO"}) {
    // Case does not matter and the IDC_ prefix may be left out. ASSERT guards the dereference on
    // the next line.
    ASSERT_NE(main.controlNamed(name), nullptr) << name;
    EXPECT_EQ(main.controlNamed(name)->id, 0x10) << name;
  }
  // An empty name must not find the controls that have none, and the prefix is supplied at most
  // once, so IDC_IDC_GO fails. "1" fails too, although the OK button has that id.
  for (const char* name : {"", "IDC_", "GOO", "IDC_IDC_GO", "1"}) EXPECT_EQ(main.controlNamed(name), nullptr) << name;

  // Every string table of the script, whatever its braces or commas.
  EXPECT_EQ(resources.strings, (std::map<int, std::string>{{1, "confirm"}, {0x10, "go \"now\""}, {0xFFFF, "frame"}}));
  EXPECT_EQ(*resources.string(0x10), "go \"now\"");
  // An id without a string gives null, not an empty string.
  EXPECT_EQ(resources.string(2), nullptr);

  // Has neither a CAPTION nor controls: the title stays empty and the pair of braces is a valid,
  // empty body.
  const host::DialogTemplate& plain = *resources.dialog(2);
  EXPECT_EQ(plain.title, "");
  EXPECT_EQ(plain.font, "Tahoma");
  EXPECT_EQ(plain.pointSize, 9);
  EXPECT_TRUE(plain.controls.empty());

  const host::Bitmap* picture = resources.bitmap(103);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 2);
  // The file holds its rows bottom up, yet the reader hands them out top row first, as kPixels
  // lists them.
  EXPECT_EQ(picture->rgb, kPixels);
  // 102 is a dialog's id; looking up a bitmap must not find resources of another kind.
  EXPECT_EQ(resources.bitmap(102), nullptr);
}

// One faulty script and the error it must raise. The script becomes a.rc, but the fault may lie in
// a file it names, so the file is given separately.
struct BadScript {
  const char* what;
  std::string script;
  const char* file;  // the file the error names
  // Counted from 1 within `file`; 0 where the fault is in a bitmap file, which has no lines.
  int line;
  const char* message;  // part of it
};

const char* const kDialog = "1 DIALOG 0, 0, 10, 10\n";

const BadScript kBadScripts[] = {
    {"resource of another type", "1 MENU\n", "a.rc", 1, "DIALOG, DIALOGEX or BITMAP expected, not MENU"},
    {"id not defined", "\n\nIDD_X DIALOG 0, 0, 1, 1\n", "a.rc", 3, "IDD_X is not defined"},
    {"missing comma", "1 DIALOG 0 0, 1, 1\nBEGIN\nEND\n", "a.rc", 1, "',' expected, not 0"},
    {"number beyond 32 bits", "1 DIALOG 0, 0, 99999999999, 1\n", "a.rc", 1, "not a number of 32 bits"},
    {"number with letters", "1 DIALOG 0, 0, 12ab, 1\n", "a.rc", 1, "'12ab' is not a number"},
    {"style unknown", std::string(kDialog) + "STYLE WS_POPUP |\n  WS_POPUPP\nBEGIN\nEND\n", "a.rc", 3,
     "WS_POPUPP is not a style the host knows"},
    {"string without its quote", std::string(kDialog) + "CAPTION \"Controls\nBEGIN\nEND\n", "a.rc", 2,
     "a string without its closing quote"},
    {"comment without its end", "1 DIALOG 0, 0, 1, 1\n/* open\n\n", "a.rc", 2, "a comment without its closing */"},
    {"character not read", "1 DIALOG 0, 0, 1, 1 ;\n", "a.rc", 1, "the character ';'"},
    {"'#' within a line", "1 DIALOG 0, 0, 1, 1 #define X 1\n", "a.rc", 1, "a '#' within a line"},
    {"dialog without END", std::string(kDialog) + "BEGIN\n  PUSHBUTTON \"a\", 1, 0, 0, 1, 1\n", "a.rc", 3,
     "the dialog has no END"},
    {"control of another kind", std::string(kDialog) + "BEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\nEND\n", "a.rc", 3,
     "PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CONTROL or END expected, not LTEXT"},
    {"option of another kind", std::string(kDialog) + "MENU 4\nBEGIN\nEND\n", "a.rc", 2,
     "STYLE, EXSTYLE, CAPTION, FONT or BEGIN expected"},
    {"class the host does not draw", std::string(kDialog) + "BEGIN\n  CONTROL \"a\", 1, \"Edit\", 0, 0, 0, 1, 1\nEND\n",
     "a.rc", 3, "a control of class \"Edit\""},
    {"button of another type", std::string(kDialog) + "BEGIN\n  CONTROL \"a\", 1, \"Button\", 2, 0, 0, 1, 1\nEND\n",
     "a.rc", 3, "a button of type 2"},
    {"static text", std::string(kDialog) + "BEGIN\n  CONTROL \"a\", 1, \"Static\", 0, 0, 0, 1, 1\nEND\n", "a.rc", 3,
     "a static control without SS_BITMAP"},
    {"bitmap by name", std::string(kDialog) + "BEGIN\n  CONTROL \"pic\", 1, \"Static\", SS_BITMAP, 0, 0, 1, 1\nEND\n",
     "a.rc", 3, "names its bitmap by number"},
    {"second dialog of one id", std::string(kDialog) + "BEGIN\nEND\n" + kDialog + "BEGIN\nEND\n", "a.rc", 4,
     "a second dialog 1"},
    {"include of a missing file", "#include \"b.h\"\n#include \"none.h\"\n", "a.rc", 2,
     "no file none.h among the module's resource files"},
    {"include of itself", "#include \"c.h\"\n", "inc/c.h", 1, "c.h would include itself"},
    {"include without quotes", "#include b.h\n", "a.rc", 1, "#include names one file"},
    {"define of a word", "#define A B\n", "a.rc", 1, "#define gives a name one whole number here"},
    {"fault in an included file", "#include \"d.h\"\n", "inc/d.h", 2, "#define gives a name one whole number here"},
    {"directive of another kind", "#ifdef A\n#endif\n", "a.rc", 1, "#ifdef is not read here"},
    {"bitmap file missing", "\n103 BITMAP \"none.bmp\"\n", "a.rc", 2, "no file none.bmp"},
    {"bitmap file not a bitmap", "103 BITMAP \"b.h\"\n", "inc/b.h", 0, "not a Windows bitmap file"},
    {"string table without BEGIN", "STRINGTABLE\n  1 \"a\"\nEND\n", "a.rc", 2, "BEGIN expected, not 1"},
    {"string table without END", "STRINGTABLE\nBEGIN\n  1 \"a\"\n", "a.rc", 3, "the string table has no END"},
    {"string without its text", "STRINGTABLE\nBEGIN\n  1\n  2 \"b\"\nEND\n", "a.rc", 4,
     "the string's text expected, not 2"},
    {"string id not defined", "STRINGTABLE\nBEGIN\n  IDS_X \"a\"\nEND\n", "a.rc", 3, "IDS_X is not defined"},
    {"string id beyond 16 bits", "STRINGTABLE\nBEGIN\n\n  65536 \"a\"\nEND\n", "a.rc", 4,
     "a string id is from 0 to 65535"},
    {"negative string id", "STRINGTABLE { -1 \"a\" }\n", "a.rc", 1, "a string id is from 0 to 65535"},
    {"second string of one id", "#include \"b.h\"\nSTRINGTABLE { B \"a\" }\nSTRINGTABLE\n{\n  1 \"b\"\n}\n", "a.rc", 5,
     "a second string 1"},
};

// Each row of kBadScripts runs as a test of its own.
class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, NamesTheFileAndLine) {
  const BadScript& bad = GetParam();
  // The same three extra files accompany each case, and matter only to a script that names them.
  // Their faults are on purpose: c.h includes itself, and the second line of d.h defines a name
  // without a number.
  const std::vector<ResourceFile> files{
      {"a.rc", bad.script},
      {"inc/b.h", "#define B 1\n"},
      {"inc/c.h", "#include \"c.h\"\n"},
      {"inc/d.h", "#define B 1\n#define A\n"},
  };
  try {
    host::readResourceScript(files);
    // Reached only if the reader accepted the script; an exception of another type is not caught
    // here and fails the test as well.
    FAIL() << bad.what << ": no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file, bad.file) << bad.what;
    EXPECT_EQ(e.line, bad.line) << bad.what;
    // Only a part of the text is compared, so the wording around it may change freely.
    EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << bad.what << ": " << e.what();
  }
}

// The generated test names carry just the row's index, which is why the checks print `what`.
INSTANTIATE_TEST_SUITE_P(ResourceScript, BadScriptTest, ::testing::ValuesIn(kBadScripts));

// Both files hold the same picture, so the results must be equal: the negative height only says
// that the top row comes first, and is reported as 2.
TEST(BmpReader, ReadsRowsBottomUpOrTopDown) {
  for (const int height : {2, -2}) {
    const host::Bitmap bitmap = host::readBmp("pic.bmp", bmpFile(2, height, kPixels));
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.rgb, kPixels) << height;
  }
}

// Each case spoils one property of a file that is otherwise well formed, so that the message can
// come from that property only.
TEST(BmpReader, RefusesWhatItCannotReadNamingTheFile) {
  const std::string good = bmpFile(2, 2, kPixels);
  std::string oldHeader = good;
  // The lowest byte of the info header's size, turning 40 into 12.
  oldHeader[14] = 12;
  const struct {
    std::string bytes;
    // Part of the error's text. The shortened file lacks just one byte of its 70, which is padding
    // after the last row, and is refused all the same.
    const char* message;
  } cases[] = {
      {"BM", "not a Windows bitmap file"},
      {"XY" + good.substr(2), "not a Windows bitmap file"},
      {oldHeader, "a bitmap header of the old kind"},
      {bmpFile(2, 2, kPixels, 32), "only uncompressed 24-bit bitmaps are read; this one has 32 bits per pixel"},
      {bmpFile(2, 2, kPixels, 24, 1), "this one has 24 bits per pixel, compressed"},
      {bmpFile(0, 2, {}), "a bitmap without pixels"},
      {good.substr(0, good.size() - 1), "the file ends before its last row of pixels"},
      // Rows of 2^31 - 1 pixels: far more than the file has, without an overflow.
      {bmpFile(2, 2, kPixels).replace(18, 4, "\xff\xff\xff\x7f"), "the file ends before its last row of pixels"},
  };
  for (const auto& c : cases) {
    try {
      host::readBmp("art/pic.bmp", c.bytes);
      // Unlike FAIL, this does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << c.message << ": no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file, "art/pic.bmp");
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
