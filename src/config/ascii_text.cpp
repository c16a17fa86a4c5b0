#include "config/ascii_text.h"

// Every text of the program is one byte per character in the Windows ANSI
// code page (CP1252): the settings file, the command line, DDE and the A
// functions take the bytes as they are, and the rules here leave the 8-bit
// ones alone. A compiler that ignores the execution character set asked for
// would put UTF-8 into every German text, unseen until a user reads it; such
// a build stops here. The fuzz build (clang, which cannot translate) keeps
// UTF-8 on purpose and says so with KV_ALLOW_UTF8_TEXTS.
#if !defined(KV_ALLOW_UTF8_TEXTS)
static_assert(sizeof("Ö") == 2 && static_cast<unsigned char>("Ö"[0]) == 0xD6,
              "texts must compile to CP1252: set the execution character set (-fexec-charset=CP1252, "
              "/execution-charset:windows-1252)");
#endif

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
