#include "status_printer.h"

#include <vector>

namespace runner {
namespace {

struct Figure {
  size_t start, length;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text's figures: a sign, digits, and a point with digits after it.
std::vector<Figure> figuresOf(const std::string& text) {
  std::vector<Figure> figures;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    if ((text[i] == '-' || text[i] == '+') && i + 1 < text.size() && isDigit(text[i + 1])) ++i;
    if (!isDigit(text[i])) {
      i = start + 1;
      continue;
    }
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1]))
      for (++i; i < text.size() && isDigit(text[i]);) ++i;
    figures.push_back({start, i - start});
  }
  return figures;
}

// The text with each figure replaced: updates of one kind share it.
std::string kindOf(const std::string& text) {
  std::string kind;
  size_t done = 0;
  for (const Figure& figure : figuresOf(text)) {
    kind += text.substr(done, figure.start - done) + "#";
    done = figure.start + figure.length;
  }
  return kind + text.substr(done);
}

// The first text with its one figure shown as "first .. last"; texts of
// several figures are shown whole, first and last.
std::string figureRange(const std::string& first, const std::string& last) {
  const std::vector<Figure> firstFigures = figuresOf(first), lastFigures = figuresOf(last);
  if (firstFigures.size() != 1 || lastFigures.size() != 1) return first + " .. " + last;
  const Figure& from = firstFigures[0];
  const Figure& to = lastFigures[0];
  return first.substr(0, from.start + from.length) + " .. " + last.substr(to.start, to.length) +
         first.substr(from.start + from.length);
}

// A person reading the digest is told an empty line was cleared, where a
// blank row would look like lost output.
std::string shown(const std::string& text) { return text.empty() ? "(the status line cleared)" : text; }

}  // namespace

void StatusPrinter::add(double time, const std::string& text) {
  if (mode_ == Mode::EachUpdate) {
    std::fprintf(out_, "[t=%.2f] %s\n", time, text.c_str());
    return;
  }
  std::string kind = kindOf(text);
  if (count_ > 0 && kind != kind_) flush();
  if (count_++ == 0) {
    kind_ = std::move(kind);
    firstTime_ = time;
    firstText_ = text;
  }
  lastTime_ = time;
  lastText_ = text;
}

void StatusPrinter::flush() {
  if (count_ == 1) std::fprintf(out_, "[t=%.2f] %s\n", firstTime_, shown(firstText_).c_str());
  if (count_ > 1)
    std::fprintf(out_, "[t=%.2f..%.2f] %s (%d updates)\n", firstTime_, lastTime_,
                 figureRange(firstText_, lastText_).c_str(), count_);
  count_ = 0;
}

}  // namespace runner
