/*
 * Formats each line into one reused buffer and draws it by explicit length. print does this in one
 * call; a joint row runs start, then append for each piece, then draw.
 */
#include "hud_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace arm {

int hudTextLineY(const HUDPAINTSPEC& hps, int line) {
  const int top = hps.H / 10;
  switch (line) {
    case 1:
      return top;
    case 2:
      return top + hps.Markersize / 2;
    case 3:
      return top + hps.Markersize;
    case 4:
      // With H 1000 and Markersize 25, 137.5 becomes 137.
      return static_cast<int>(1.5 * hps.Markersize + top);
    default:
      return static_cast<int>(0.5 * line * hps.Markersize + top);
  }
}

void HudText::print(int line, const char* format, ...) {
  start();
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(buffer_.data(), buffer_.size(), format, args);
  va_end(args);
  // vsnprintf returns the uncut length, so 300 wanted characters count as 255; an error counts as
  // none.
  length_ = wanted > 0 ? std::min(static_cast<std::size_t>(wanted), buffer_.size() - 1) : 0;
  draw(line);
}

void HudText::append(const char* format, ...) {
  const std::size_t room = buffer_.size() - length_;  // at least 1: the terminator's place
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(buffer_.data() + length_, room, format, args);
  va_end(args);
  // After an error length_ stays put, so the next append overwrites the failed piece.
  if (wanted > 0) length_ += std::min(static_cast<std::size_t>(wanted), room - 1);
}

void HudText::draw(int line) {
  skp_.Text(hps_.W / 3, hudTextLineY(hps_, line), buffer_.data(), static_cast<int>(length_));
}

}  // namespace arm
