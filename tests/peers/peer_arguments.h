// A peer's arguments as UTF-8, split by the system from its wide command
// line: a peer started in a folder, or on a file, whose name the ANSI code
// page cannot hold gets the true name, as a Unicode editor or runner does.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/strconv_win32.h"

namespace peers {

// The words of the command line: the program's own name as the command
// line gave it, then its arguments.
inline std::vector<std::string> Words() {
  std::vector<std::string> words;
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!split) return words;
  for (int i = 0; i < count; ++i) words.push_back(kolvareno::Utf8FromWide(split[i]));
  LocalFree(split);
  return words;
}

// The arguments after the program's own name.
inline std::vector<std::string> Arguments() {
  std::vector<std::string> words = Words();
  if (!words.empty()) words.erase(words.begin());
  return words;
}

// The whole command line as UTF-8.
inline std::string CommandLine() { return kolvareno::Utf8FromWide(GetCommandLineW()); }

}  // namespace peers
