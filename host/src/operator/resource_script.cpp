/*
 * Turns the text of a Windows resource script into dialog templates, bitmaps and strings. One
 * lexer per open file cuts the text into tokens; a stream over a stack of lexers follows #include
 * and swaps #define names for numbers; a recursive-descent parser pulls tokens from it with one
 * token of lookahead and fills the result. The first file in the list is the script, and the
 * others are reached by name. Tokens carry their file and line, and the first error in the script
 * stops the reading with an InputError at that place.
 */
#include "resource_script.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "text_reader.h"

namespace host {
namespace {

// The Windows names of window, dialog, button and static styles, with the
// values the system's headers give them.
const std::map<std::string, long long>& windowsStyles() {
  // Built once, on first use. The values are long long so that 0x80000000 stays positive and can
  // be combined with the others without sign trouble.
  static const std::map<std::string, long long> styles{
      {"WS_POPUP", 0x80000000},
      {"WS_CHILD", 0x40000000},
      {"WS_VISIBLE", 0x10000000},
      {"WS_DISABLED", 0x08000000},
      {"WS_CAPTION", 0x00C00000},
      {"WS_BORDER", 0x00800000},
      {"WS_SYSMENU", 0x00080000},
      {"WS_GROUP", 0x00020000},
      {"WS_TABSTOP", 0x00010000},
      {"WS_EX_TOOLWINDOW", 0x00000080},
      {"WS_EX_TOPMOST", 0x00000008},
      {"DS_3DLOOK", 0x0004},
      {"DS_FIXEDSYS", 0x0008},
      {"DS_SETFONT", 0x0040},
      {"DS_MODALFRAME", 0x0080},
      {"DS_CENTER", 0x0800},
      {"DS_SHELLFONT", 0x0048},
      {"BS_PUSHBUTTON", 0x0},
      {"BS_DEFPUSHBUTTON", 0x1},
      {"BS_GROUPBOX", 0x7},
      {"SS_BITMAP", 0xE},
      {"SS_REALSIZECONTROL", 0x40},
      {"SS_CENTERIMAGE", 0x200},
  };
  return styles;
}

// The low bits of these styles hold a type number, not separate flags, so they are cut out and
// compared as a whole. A static style of 0x24E masked with 0x1F gives 0xE, which is SS_BITMAP.
constexpr long long kButtonTypeMask = 0xF;
constexpr long long kStaticTypeMask = 0x1F;
constexpr int kMaxStringId = 0xFFFF;

// A decimal or hexadecimal (0x) number that fits 32 bits.
bool parseWholeNumber(const std::string& digits, long long& value) {
  // The prefix counts only with something after it: a bare 0x is taken as decimal and fails at the
  // x. A leading zero does not mean octal, so 010 is 10.
  const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  value = 0;
  for (std::size_t i = hex ? 2 : 0; i < digits.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(digits[i]);
    int digit = -1;
    if (std::isdigit(c)) digit = c - '0';
    // Letters count only after the prefix; F becomes 'f' - 'a' + 10 = 15.
    if (hex && std::isxdigit(c) && !std::isdigit(c)) digit = std::tolower(c) - 'a' + 10;
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + digit;
    // Tested after each digit, so value is at most 4294967295 before the next multiplication and
    // cannot overflow long long.
    if (value > UINT_MAX) return false;
  }
  return !digits.empty();
}

// The unit passed from the lexer to the parser. Its file and line let an error name the token's
// own place even after the parser has moved on.
struct Token {
  enum Kind { End, Word, Number, String, Punct, Directive } kind = End;
  // The word, the string's text, the punctuation or the directive's line
  // after '#'; for a number a defined name stands for, that name.
  std::string text;
  long long value = 0;
  int file = 0;  // index into the resource files
  int line = 0;
};

// The tokens of one file. Comments are skipped; a line whose first
// character other than a blank is '#' is one Directive token.
class Lexer {
 public:
  // Keeps a pointer to the file, which must outlive the lexer.
  Lexer(const ResourceFile& file, int index) : file_(&file), index_(index) {}

  int index() const { return index_; }

  // Once the text is used up, each further call gives End again.
  Token next() {
    skipBlanksAndComments();
    Token token;
    token.file = index_;
    // Taken after the skipping, so this is the line on which the token itself begins.
    token.line = line_;
    if (at_ >= text().size()) {
      // The end of the file is on its last line, not after its last line break.
      if (line_ > 1 && text().back() == '\n') --token.line;
      return token;
    }
    const char c = text()[at_];
    if (c == '#') {
      // lineStart_ is set by a line break and cleared by a token, while blanks and comments leave
      // it alone; an indented directive is therefore accepted.
      if (!lineStart_) fail("a '#' within a line");
      token.kind = Token::Directive;
      token.text = directiveLine();
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      token.kind = Token::Word;
      token.text = word();
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      token.kind = Token::Number;
      token.value = number();
    } else if (c == '"') {
      token.kind = Token::String;
      token.text = string();
    } else if (c == ',' || c == '|' || c == '-' || c == '{' || c == '}') {
      // A minus sign is a token of its own, which the parser's number() joins to the digits after
      // it.
      token.kind = Token::Punct;
      token.text = std::string(1, c);
      ++at_;
    } else {
      fail(std::string("the character '") + c + "' is not read here");
    }
    lineStart_ = false;
    return token;
  }

 private:
  const std::string& text() const { return file_->bytes; }
  [[noreturn]] void fail(const std::string& message) const { throw InputError(file_->path, line_, message); }

  void skipBlanksAndComments() {
    while (at_ < text().size()) {
      const char c = text()[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
        lineStart_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (text().compare(at_, 2, "//") == 0) {
        // Stops at the line break, not after it, so that the branch above counts the line. A last
        // line without a break gives npos, which the minimum turns into the end of the text.
        at_ = std::min(text().find('\n', at_), text().size());
      } else if (text().compare(at_, 2, "/*") == 0) {
        skipBlockComment();
      } else {
        return;
      }
    }
  }

  void skipBlockComment() {
    const std::size_t end = text().find("*/", at_ + 2);
    if (end == std::string::npos) fail("a comment without its closing */");
    // Lines inside the comment are counted for later messages, but lineStart_ stays as it was: as
    // in C, the comment stands for a blank, and a '#' after it does not begin a new line.
    for (std::size_t i = at_; i < end; ++i) line_ += text()[i] == '\n';
    at_ = end + 2;
  }

  // The rest of the line after '#', without a // comment or the carriage
  // return of a Windows line break.
  std::string directiveLine() {
    const std::size_t end = std::min(text().find('\n', at_), text().size());
    std::string line = text().substr(at_ + 1, end - at_ - 1);
    // The line break is left for skipBlanksAndComments, which counts it and sets lineStart_ again.
    at_ = end;
    // Cuts at whichever comes first; a find without a result gives npos, which loses to the line's
    // size.
    line.resize(std::min({line.find("//"), line.find('\r'), line.size()}));
    return line;
  }

  // Also reads the digits for number(), so the caller must have looked at the first character.
  std::string word() {
    const std::size_t start = at_;
    while (at_ < text().size() && (std::isalnum(static_cast<unsigned char>(text()[at_])) || text()[at_] == '_')) ++at_;
    return text().substr(start, at_ - start);
  }

  // A number runs on like a word: 12ab is one bad number.
  long long number() {
    const std::string digits = word();
    long long value = 0;
    if (!parseWholeNumber(digits, value)) fail("'" + digits + "' is not a number of 32 bits");
    return value;
  }

  // Between quotes; "" stands for one quote. A string ends on its line.
  std::string string() {
    std::string out;
    // Starts past the opening quote. The source "a ""b""" yields a "b", and a backslash is an
    // ordinary character.
    for (++at_; at_ < text().size() && text()[at_] != '\n'; ++at_) {
      if (text()[at_] != '"') {
        out += text()[at_];
      } else if (text().compare(at_, 2, "\"\"") == 0) {
        out += '"';
        ++at_;
      } else {
        ++at_;
        return out;
      }
    }
    fail("a string without its closing quote");
  }

  const ResourceFile* file_;
  int index_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
};

// The tokens of the script with its includes read in place and its defined
// names replaced by their numbers.
class TokenStream {
 public:
  // Needs at least one file. The reference and the lexers' pointers reach into the caller's
  // vector, which must stay unchanged while the stream is in use.
  explicit TokenStream(const std::vector<ResourceFile>& files) : files_(files) { open_.emplace_back(files_[0], 0); }

  Token next() {
    for (;;) {
      Token token = open_.back().next();
      // The end of an included file only uncovers the file that included it, which goes on after
      // its #include. The script's own End is the one the parser sees.
      if (token.kind == Token::End && open_.size() > 1) {
        open_.pop_back();
      } else if (token.kind == Token::Directive) {
        directive(token);
      } else {
        return defined(token);
      }
    }
  }

  // The file a script names, by its name or the end of its path.
  const ResourceFile* find(const std::string& name) const {
    for (const ResourceFile& file : files_) {
      const std::string& path = file.path;
      // Wraps round when the name is longer than the path, but is used only after the size test
      // below has ruled that out. The '/' test lets res/a.bmp match module/res/a.bmp but not
      // module/xres/a.bmp. The first match in the list wins.
      const std::size_t rest = path.size() - name.size();
      if (path == name ||
          (path.size() > name.size() && path.compare(rest, name.size(), name) == 0 && path[rest - 1] == '/'))
        return &file;
    }
    return nullptr;
  }

  [[noreturn]] void fail(const Token& at, const std::string& message) const {
    throw InputError(files_[static_cast<std::size_t>(at.file)].path, at.line, message);
  }

 private:
  // Only definitions already read count: a name used ahead of its #define stays a Word. The text
  // is left in place, so a number written as digits can be told from a named one by its empty
  // text.
  Token defined(Token token) const {
    if (token.kind != Token::Word) return token;
    const auto found = defines_.find(token.text);
    if (found == defines_.end()) return token;
    token.kind = Token::Number;
    token.value = found->second;
    return token;
  }

  // Other directives, #ifdef among them, are errors and not skipped, since skipping a condition
  // could let in statements it was meant to leave out.
  void directive(const Token& token) {
    const std::vector<std::string> words = splitWords(token.text);
    const std::string name = words.empty() ? "" : words[0];
    if (name == "include")
      include(token, words);
    else if (name == "define")
      define(token, words);
    else
      fail(token, "#" + name + " is not read here: only #include and #define are");
  }

  void include(const Token& at, const std::vector<std::string>& words) {
    const std::string target = words.size() == 2 ? words[1] : "";
    // Nothing is read for a system header; the style names it would define come from
    // windowsStyles().
    if (target.size() > 2 && target.front() == '<' && target.back() == '>') return;  // the system's header
    if (target.size() < 3 || target.front() != '"' || target.back() != '"')
      fail(at, "#include names one file, as \"name\" or <name>");
    const std::string name = target.substr(1, target.size() - 2);
    const ResourceFile* file = find(name);
    if (!file) fail(at, "no file " + name + " among the module's resource files");
    // find() returns a pointer into the vector's own storage, so the difference is the file's
    // position in the list.
    const int index = static_cast<int>(file - files_.data());
    // Only the files open now are checked. The same file may be included twice in a row, but a
    // file within itself would never end.
    for (const Lexer& open : open_)
      if (open.index() == index) fail(at, name + " would include itself");
    // The new lexer is on top of the stack, so the next token comes from the included file.
    open_.emplace_back(*file, index);
  }

  // Only names for whole numbers: the resource ids.
  void define(const Token& at, const std::vector<std::string>& words) {
    long long value = 0;
    // A lone minus does not count as a sign and so fails as a number. With -1 the sign is cut off,
    // 1 is parsed and the result negated.
    const bool negative = words.size() == 3 && words[2].size() > 1 && words[2][0] == '-';
    if (words.size() != 3 || !parseWholeNumber(words[2].substr(negative ? 1 : 0), value))
      fail(at, "#define gives a name one whole number here");
    // A second #define of a name replaces the first for the tokens that follow.
    defines_[words[1]] = negative ? -value : value;
  }

  const std::vector<ResourceFile>& files_;
  std::vector<Lexer> open_;  // the script and the files it is including now, innermost last
  std::map<std::string, long long> defines_;
};

// The resource statements: dialog templates, bitmaps and string tables.
class ScriptParser {
 public:
  // Loads the first token. From then on each parsing method finds its first token in token_ and
  // leaves there the first one it did not use.
  explicit ScriptParser(const std::vector<ResourceFile>& files) : tokens_(files) { advance(); }

  ModuleResources read() {
    while (token_.kind != Token::End) resource();
    // Moves the result out, so read() is good for one call.
    return std::move(resources_);
  }

 private:
  void advance() { token_ = tokens_.next(); }
  [[noreturn]] void fail(const std::string& message) const { tokens_.fail(token_, message); }

  std::string describe(const Token& token) const {
    switch (token.kind) {
      case Token::End: return "the end of the file";
      case Token::Number: return std::to_string(token.value);
      case Token::String: return "\"" + token.text + "\"";
      default: return token.text;
    }
  }
  [[noreturn]] void expected(const std::string& what) const { fail(what + " expected, not " + describe(token_)); }

  bool isWord(const char* word) const { return token_.kind == Token::Word && equalsIgnoreCase(token_.text, word); }
  bool isPunct(const char* punct) const { return token_.kind == Token::Punct && token_.text == punct; }
  bool accept(const char* punct) {
    if (!isPunct(punct)) return false;
    advance();
    return true;
  }
  void comma() {
    if (!accept(",")) expected("','");
  }

  // Reads an optional minus and a number that must fit an int. 0xFFFFFFFF passes the lexer as
  // 4294967295 but is refused here; styles take their tokens directly and so may use the upper
  // half of the 32 bits. A bare word at this place is reported as a name without a #define.
  int number(const std::string& what) {
    const bool negative = accept("-");
    if (token_.kind == Token::Word && !negative) fail(token_.text + " is not defined");
    if (token_.kind != Token::Number) expected(what);
    const long long value = negative ? -token_.value : token_.value;
    if (value < INT_MIN || value > INT_MAX) fail(describe(token_) + " is too large for " + what);
    advance();
    return static_cast<int>(value);
  }

  std::string string(const std::string& what) {
    if (token_.kind != Token::String) expected(what);
    // Copied first, because advance() overwrites token_.
    std::string text = token_.text;
    advance();
    return text;
  }

  // Names and numbers joined by '|'; NOT takes a style away.
  long long style() {
    // Terms apply from left to right, starting at zero: WS_CHILD | WS_VISIBLE | NOT WS_VISIBLE
    // goes from 0x50000000 back to 0x40000000. NOT clears only what came before it.
    long long bits = 0;
    do {
      const bool taken = isWord("NOT");
      if (taken) advance();
      long long term = 0;
      // A name the script defines itself arrives as a Number and so goes ahead of the table below,
      // which is searched for the exact spelling.
      if (token_.kind == Token::Number) {
        term = token_.value;
      } else if (token_.kind == Token::Word && windowsStyles().count(token_.text)) {
        term = windowsStyles().at(token_.text);
      } else if (token_.kind == Token::Word) {
        fail(token_.text + " is not a style the host knows");
      } else {
        expected("a style");
      }
      advance();
      bits = taken ? bits & ~term : bits | term;
    } while (accept("|"));
    return bits;
  }

  void resource() {
    // A string table has no id in front, unlike the other statements, so it must be recognised
    // before an id is read.
    if (isWord("STRINGTABLE")) {
      advance();
      stringTable();
      return;
    }
    // Kept so that an error about a duplicate points at the statement's id and not at the token
    // reached by then.
    const Token start = token_;
    const int id = number("a resource id");
    if (isWord("DIALOG") || isWord("DIALOGEX")) {
      const bool extended = isWord("DIALOGEX");
      advance();
      if (resources_.dialog(id)) tokens_.fail(start, "a second dialog " + std::to_string(id));
      resources_.dialogs.push_back(dialog(id, extended));
    } else if (isWord("BITMAP")) {
      advance();
      if (resources_.bitmap(id)) tokens_.fail(start, "a second bitmap " + std::to_string(id));
      resources_.bitmaps.push_back(bitmap(id));
    } else {
      expected("DIALOG, DIALOGEX or BITMAP");
    }
  }

  // Entries "ID TEXT" or "ID, TEXT"; every table of the script shares one
  // set of ids.
  void stringTable() {
    if (!isWord("BEGIN") && !isPunct("{")) expected("BEGIN");
    advance();
    while (!isWord("END") && !isPunct("}")) {
      if (token_.kind == Token::End) fail("the string table has no END");
      const Token start = token_;
      const int id = number("a string id");
      if (id < 0 || id > kMaxStringId) tokens_.fail(start, "a string id is from 0 to " + std::to_string(kMaxStringId));
      // The comma is optional, so the answer is not looked at.
      accept(",");
      // emplace leaves an existing entry alone and reports false, which catches a repeated id even
      // from another table.
      if (!resources_.strings.emplace(id, string("the string's text")).second)
        tokens_.fail(start, "a second string " + std::to_string(id));
    }
    advance();
  }

  DialogTemplate dialog(int id, bool extended) {
    DialogTemplate dialog;
    dialog.id = id;
    // The position is read to get past it and dropped; only the size is kept.
    number("the dialog's x");
    comma();
    number("the dialog's y");
    comma();
    dialog.width = number("the dialog's width");
    comma();
    dialog.height = number("the dialog's height");
    // Only DIALOGEX may have this fifth number; after a plain DIALOG the comma is an error in
    // dialogOptions.
    if (extended && accept(",")) number("the dialog's help id");
    dialogOptions(dialog, extended);
    // dialogOptions returns only with BEGIN or an opening brace in token_.
    advance();  // BEGIN
    while (!isWord("END") && !isPunct("}")) {
      if (token_.kind == Token::End) fail("the dialog has no END");
      dialog.controls.push_back(control());
    }
    advance();
    return dialog;
  }

  // The statements between the dialog's header and its BEGIN.
  void dialogOptions(DialogTemplate& dialog, bool extended) {
    // The statements may come in any order, and a repeated CAPTION or FONT overwrites the earlier
    // one.
    while (!isWord("BEGIN") && !isPunct("{")) {
      if (isWord("STYLE") || isWord("EXSTYLE")) {
        advance();
        // The value is dropped, but an unknown style name still stops the reading.
        style();
      } else if (isWord("CAPTION")) {
        advance();
        dialog.title = string("the caption's text");
      } else if (isWord("FONT")) {
        // After the size and the name, DIALOGEX allows up to three more numbers, which are read
        // and dropped. They may end after any of them, since the loop stops at the first missing
        // comma.
        advance();
        dialog.pointSize = number("the font's size in points");
        comma();
        dialog.font = string("the font's name");
        // weight, italic, character set
        for (int k = 0; extended && k < 3 && accept(","); ++k) number("the font's weight, italic or character set");
      } else {
        expected("STYLE, EXSTYLE, CAPTION, FONT or BEGIN");
      }
    }
  }

  // The short forms give text, id, rectangle and then perhaps a style; CONTROL puts the window
  // class and a required style before the rectangle.
  DialogControl control() {
    const Token start = token_;
    DialogControl control;
    if (isWord("PUSHBUTTON") || isWord("DEFPUSHBUTTON") || isWord("GROUPBOX")) {
      // DEFPUSHBUTTON gives the same kind as PUSHBUTTON.
      control.kind = isWord("GROUPBOX") ? ControlKind::GroupBox : ControlKind::PushButton;
      advance();
      control.text = string("the control's text");
      comma();
      controlId(control);
      comma();
      rectangle(control);
      // The keyword has already fixed the kind, so this style is checked and dropped.
      if (accept(",")) style();
    } else if (isWord("CONTROL")) {
      advance();
      // Held back because the meaning of a number here is known only after the class and style: it
      // names a bitmap if the control turns out to be one.
      const Token text = token_;
      if (text.kind == Token::String)
        control.text = text.text;
      else if (text.kind != Token::Number)
        expected("the control's text or bitmap");
      advance();
      comma();
      controlId(control);
      comma();
      const std::string windowClass = string("the control's window class");
      comma();
      const long long bits = style();
      comma();
      rectangle(control);
      control.kind = controlKind(start, windowClass, bits);
      if (control.kind == ControlKind::Bitmap) {
        if (text.kind != Token::Number) tokens_.fail(start, "a bitmap picture names its bitmap by number");
        control.bitmapId = static_cast<int>(text.value);
      }
    } else {
      expected("PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CONTROL or END");
    }
    if (accept(",")) style();  // the extended style
    return control;
  }

  void controlId(DialogControl& control) {
    // Must come before number(), which moves on. With #define IDC_RUN 7, the name is IDC_RUN and
    // the id 7; an id written as digits leaves the name empty.
    control.name = token_.kind == Token::Number ? token_.text : "";
    control.id = number("the control's id");
  }

  void rectangle(DialogControl& control) {
    control.x = number("the control's x");
    comma();
    control.y = number("the control's y");
    comma();
    control.width = number("the control's width");
    comma();
    control.height = number("the control's height");
  }

  // What the host draws for a CONTROL of this class and style.
  ControlKind controlKind(const Token& start, const std::string& windowClass, long long bits) const {
    // Each way through either returns a kind or throws, so a control the host cannot draw never
    // reaches the template.
    if (equalsIgnoreCase(windowClass, "Button")) {
      // A style of 0x50010001 has type 1, a default push button; the visibility and tab stop bits
      // do not matter here.
      const long long type = bits & kButtonTypeMask;
      if (type == windowsStyles().at("BS_PUSHBUTTON") || type == windowsStyles().at("BS_DEFPUSHBUTTON"))
        return ControlKind::PushButton;
      if (type == windowsStyles().at("BS_GROUPBOX")) return ControlKind::GroupBox;
      tokens_.fail(start, "a button of type " + std::to_string(type) + ": the host draws push buttons and group boxes");
    }
    if (equalsIgnoreCase(windowClass, "Static")) {
      if ((bits & kStaticTypeMask) == windowsStyles().at("SS_BITMAP")) return ControlKind::Bitmap;
      tokens_.fail(start, "a static control without SS_BITMAP: the host draws bitmap pictures only");
    }
    tokens_.fail(start, "a control of class \"" + windowClass + "\": the host draws \"Button\" and \"Static\"");
  }

  Bitmap bitmap(int id) {
    const Token start = token_;
    const std::string name = string("the bitmap's file name");
    // The same lookup as for #include, so the image must be in the list given to
    // readResourceScript.
    const ResourceFile* file = tokens_.find(name);
    if (!file) tokens_.fail(start, "no file " + name + " among the module's resource files");
    Bitmap bitmap = readBmp(file->path, file->bytes);
    // The id comes from the script's statement, not from the image file.
    bitmap.id = id;
    return bitmap;
  }

  TokenStream tokens_;
  // The lookahead: already taken from tokens_ but not yet used by the parser.
  Token token_;
  ModuleResources resources_;
};

}  // namespace

ModuleResources readResourceScript(const std::vector<ResourceFile>& files) {
  // Without files there are no resources, and TokenStream could not open its first file.
  if (files.empty()) return {};
  return ScriptParser(files).read();
}

}  // namespace host
