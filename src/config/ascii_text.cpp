#include "config/ascii_text.h"

// Every text of the program is UTF-8, the German ones included; the rules
// here touch ASCII only, so a letter's bytes beyond ASCII pass unchanged. A
// compiler set to another execution character set would put that code
// page's bytes into every German text, unseen until they reach a window as
// other letters; such a build stops here.
static_assert(sizeof("Ö") == 3 && static_cast<unsigned char>("Ö"[0]) == 0xC3 &&
                  static_cast<unsigned char>("Ö"[1]) == 0x96,
              "texts must compile to UTF-8: set the execution character set (-fexec-charset=UTF-8, /utf-8)");

namespace kolvareno {

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string TrimBlanksAndControls(const std::string& text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::string::size_type begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace kolvareno
