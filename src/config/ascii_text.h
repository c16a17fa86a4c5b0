// Small text rules that several readers share: case folding of the ASCII
// letters only (the words and names the program compares are ASCII), and
// trimming of blanks and control characters.
#pragma once

#include <string>

namespace kolvareno {

// A to Z become a to z; every other byte stays.
std::string AsciiLower(std::string text);
// a to z become A to Z; every other byte stays.
std::string AsciiUpper(std::string text);
// Without the characters with codes 0 to 32 at both ends.
std::string TrimBlanksAndControls(const std::string& text);

}  // namespace kolvareno
