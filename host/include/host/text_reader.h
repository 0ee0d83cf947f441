// Line-by-line reading of the host's text files, with the numbers that
// error messages name.
#pragma once

#include <string>
#include <vector>

#include "input_error.h"

namespace host {

// The whole file, or the file's lines without their line breaks ('\r'
// removed). Both throw InputError when the file cannot be read; a line
// with a NUL byte is an InputError too.
std::string readFileBytes(const std::string& path);
std::vector<std::string> readLines(const std::string& path);
// The lines of the text of the file PATH, as readLines gives them.
std::vector<std::string> splitLines(const std::string& path, const std::string& content);

// Splits on blanks and tabs.
std::vector<std::string> splitWords(const std::string& text);

// Parses a whole word as a finite number; false if it is not one.
bool parseNumber(const std::string& word, double& value);
bool parseInt(const std::string& word, long long& value);

// The text with ASCII letters in lower case: a key for case-blind look-ups.
std::string lowerCase(std::string text);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
bool startsWithIgnoreCase(const std::string& text, const std::string& prefix);

}  // namespace host
