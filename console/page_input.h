// The page's operator inputs as script lines, so that the script's parser
// checks them and the host applies them as it applies any script's actions.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace console {

// A message the server refuses; its text goes back to the client.
struct MessageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fields of a message, checked for their type.
const nlohmann::json& field(const nlohmann::json& message, const char* name);
std::string textField(const nlohmann::json& message, const char* name);
bool flagField(const nlohmann::json& message, const char* name);
double numberField(const nlohmann::json& message, const char* name);

// Whether the message's type is an operator input: key, button, click, type,
// cancel or level.
bool isOperatorInput(const std::string& type);

// The script line, less its time, of an operator input: `key down S`,
// `hold 1021`, `type 1 45`, `level 8 0.25` (the level in the fewest digits
// that read back as the page's number). Throws MessageError for a field
// missing or of the wrong type, or text that would not stay on one line.
std::string inputScriptWords(const nlohmann::json& message);

}  // namespace console
