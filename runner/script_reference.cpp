/*
 * Builds the script help from the host's own verb and key lists, so an entry added to either
 * appears here without an edit, while the rules around them are fixed text.
 */
#include "script_reference.h"

#include <vector>

#include "aligned_table.h"
#include "script.h"

namespace runner {
namespace {

constexpr size_t kLineWidth = 100;  // characters
constexpr const char* kIndent = "  ";

// The words, blank-separated, on lines of at most kLineWidth characters
// (a longer word stands alone), each line indented.
std::string wrapped(const std::vector<std::string>& words) {
  std::string out, line;
  for (const std::string& word : words) {
    // The 1 is the blank before the word, and line already counts its indent: 95 characters take a
    // word of 4 (95 + 1 + 4 = 100) but not one of 5.
    if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? kIndent : " ") + word;
  }
  // The loop writes a line only when the next word overflows it, so the last one is added here; no
  // words give an empty string.
  return line.empty() ? out : out + line + "\n";
}

std::string verbTable() {
  std::vector<std::vector<std::string>> rows{{"verb", "arguments", "effect"}};
  for (const host::VerbHelp& verb : host::verbHelp()) rows.push_back({verb.name, verb.arguments, verb.effect});
  return alignedTable(rows, kIndent);
}

}  // namespace

std::string scriptReference() {
  return "Script: one action per line, TIME VERB ARGUMENTS, done before the first frame that starts at or after\n"
         "TIME seconds; # starts a comment (except in the text of type).\n\n" +
         verbTable() + "\nKEY: a key's name (any case), one of\n" + wrapped(host::keyNames()) +
         "\nCONTROL: a control's id, or its name in the module's resource script, any case, with or without\n"
         "IDC_ (IDC_GRAPPLE, grapple). `armsim controls [CLASS]` lists each dialog's controls with their ids,\n"
         "names, texts and what they do; 2 is the caption's close button.\n";
}

}  // namespace runner
