// The operator's "ARM SEQ" input box, shared by both arms: the typed code of
// a joint sequence. The host calls the callback, on its own thread between
// frames, with the typed text and the vessel as context; the box closes on
// every answer.
//
// Vessel supplies startJointSequence(int code).
#pragma once

#include <optional>

#include "OrbiterAPI.h"
#include "text_numbers.h"
#include "writable_copy.h"

namespace arm {

constexpr const char* SEQUENCE_BOX_TITLE = "ARM SEQ";
constexpr int SEQUENCE_BOX_WIDTH = 20;  // characters

// An integer at the start of the text starts the sequence; any other text,
// or a number beyond the range of an int, starts nothing.
template <class Vessel>
bool acceptSequenceCode(void* /*box*/, char* text, void* context) {
  const char* rest = text;
  if (const std::optional<int> code = text ? readInt(rest) : std::nullopt)
    static_cast<Vessel*>(context)->startJointSequence(*code);
  return true;
}

template <class Vessel>
void openSequenceBox(Vessel& vessel) {
  oapiOpenInputBox(WritableCopy(SEQUENCE_BOX_TITLE), &acceptSequenceCode<Vessel>, nullptr, SEQUENCE_BOX_WIDTH, &vessel);
}

}  // namespace arm
