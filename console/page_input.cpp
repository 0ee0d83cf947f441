/*
 * Turns one JSON message into the words of a script line. inputScriptWords picks the form by
 * `type` and fetches the fields that form needs through the typed readers, which all go through
 * field(). A missing field or a wrong type throws MessageError, so a bad message yields no partial
 * line. Text passes through oneLine, and numbers are written anew from their parsed values.
 */
#include "page_input.h"

#include <algorithm>

#include "recording.h"

namespace console {
namespace {

using nlohmann::json;

// A recording keeps one action a line: no text may break or end one.
std::string oneLine(std::string text, const char* name) {
  // Taken as unsigned, the bytes of UTF-8 letters are 0x80 and up and pass; as signed chars they
  // would be negative and count as below 0x20.
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  if (std::any_of(text.begin(), text.end(), control))
    throw MessageError(std::string("\"") + name + "\" holds a control character");
  return text;
}

std::string controlId(const json& message) {
  const json& control = field(message, "control");
  // A number written `1021.0` is parsed as floating point and refused, even though its value is
  // whole.
  if (!control.is_number_integer()) throw MessageError("\"control\" is not a whole number");
  return std::to_string(control.get<long long>());
}

std::string thrusterGroup(const json& message) {
  const json& group = field(message, "group");
  if (!group.is_number_integer()) throw MessageError("\"group\" is not a whole number");
  return std::to_string(group.get<long long>());
}

}  // namespace

const json& field(const json& message, const char* name) {
  // On a message that is no object, find gives end(), so an array is refused here as lacking the
  // field.
  const auto found = message.find(name);
  if (found == message.end()) throw MessageError(std::string("the message has no \"") + name + "\"");
  return *found;
}

std::string textField(const json& message, const char* name) {
  const json& value = field(message, name);
  if (!value.is_string()) throw MessageError(std::string("\"") + name + "\" is not text");
  return value.get<std::string>();
}

bool flagField(const json& message, const char* name) {
  const json& value = field(message, name);
  if (!value.is_boolean()) throw MessageError(std::string("\"") + name + "\" is not true or false");
  return value.get<bool>();
}

double numberField(const json& message, const char* name) {
  const json& value = field(message, name);
  if (!value.is_number()) throw MessageError(std::string("\"") + name + "\" is not a number");
  return value.get<double>();
}

// inputScriptWords needs a branch for each type named here, since it throws for others.
bool isOperatorInput(const std::string& type) {
  return type == "key" || type == "button" || type == "click" || type == "type" || type == "cancel" ||
         type == "level";
}

std::string inputScriptWords(const json& message) {
  const std::string type = textField(message, "type");
  if (type == "key")
    return std::string("key ") + (flagField(message, "down") ? "down " : "up ") + oneLine(textField(message, "key"), "key");
  if (type == "button") return (flagField(message, "down") ? "hold " : "release ") + controlId(message);
  if (type == "click") return "click " + controlId(message);
  if (type == "type") return "type " + oneLine(textField(message, "text"), "text");
  if (type == "cancel") return "cancel";
  if (type == "level") return "level " + thrusterGroup(message) + " " + shortestText(numberField(message, "level"));
  throw MessageError("\"" + type + "\" is not an operator input");
}

}  // namespace console
