// A stand-in for an editor or a command runner in the Wine tests.
//
//   sleeper.exe [/ms:N] [/exit:C] [/report:FILE] [anything else]
//
// Sleeps N milliseconds (default 0) and ends with exit code C (default 0).
// With /report it first writes two lines to FILE: its whole command line as
// the system passed it, and its current directory, both read wide and
// written as UTF-8, so a test can see exactly what the program that started
// it asked for, every letter included. Other words are ignored.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "peers/peer_arguments.h"
#include "peers/peer_files.h"

namespace {

bool TakeValue(const std::string& arg, const char* prefix, std::string& value) {
  const size_t length = std::strlen(prefix);
  if (_strnicmp(arg.c_str(), prefix, length) != 0) return false;
  value = arg.substr(length);
  return true;
}

void WriteReport(const std::string& path) {
  wchar_t directory[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, directory);
  peers::WriteWhole(path, peers::CommandLine() + "\r\n" + kolvareno::Utf8FromWide(directory) + "\r\n",
                    peers::WriteMode::Replace, peers::kAtOnce);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  unsigned long sleepMs = 0;
  unsigned long exitCode = 0;
  std::string report;
  for (const std::string& argument : peers::Arguments()) {
    std::string value;
    if (TakeValue(argument, "/ms:", value)) {
      sleepMs = std::strtoul(value.c_str(), nullptr, 10);
    } else if (TakeValue(argument, "/exit:", value)) {
      exitCode = std::strtoul(value.c_str(), nullptr, 10);
    } else if (TakeValue(argument, "/report:", value)) {
      report = value;
    }
  }
  if (!report.empty()) WriteReport(report);
  Sleep(sleepMs);
  return static_cast<int>(exitCode);
}
