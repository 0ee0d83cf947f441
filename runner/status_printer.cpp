#include "status_printer.h"

#include <regex>

namespace runner {
namespace {

const std::regex& figure() {
  static const std::regex pattern("[-+]?[0-9]+(\\.[0-9]+)?");
  return pattern;
}

// The text with each figure replaced: updates of one kind share it.
std::string kindOf(const std::string& text) { return std::regex_replace(text, figure(), "#"); }

// The first text with its one figure shown as "first .. last"; texts of
// several figures are shown whole, first and last.
std::string figureRange(const std::string& first, const std::string& last) {
  std::smatch firstFigure, lastFigure;
  const auto figures = std::distance(std::sregex_iterator(first.begin(), first.end(), figure()), {});
  if (figures != 1 || !std::regex_search(last, lastFigure, figure())) return first + " .. " + last;
  std::regex_search(first, firstFigure, figure());
  return firstFigure.prefix().str() + firstFigure.str() + " .. " + lastFigure.str() + firstFigure.suffix().str();
}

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
  if (count_ == 1) std::fprintf(out_, "[t=%.2f] %s\n", firstTime_, firstText_.c_str());
  if (count_ > 1)
    std::fprintf(out_, "[t=%.2f..%.2f] %s (%d updates)\n", firstTime_, lastTime_,
                 figureRange(firstText_, lastText_).c_str(), count_);
  count_ = 0;
}

}  // namespace runner
