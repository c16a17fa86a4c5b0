// A stand-in for an editor or a command runner in the Wine tests.
//
//   sleeper.exe [/ms:N] [/exit:C] [/report:FILE] [anything else]
//
// Sleeps N milliseconds (default 0) and ends with exit code C (default 0).
// With /report it first writes two lines to FILE: its whole command line as
// the system passed it, and its current directory, so a test can see exactly
// what the program that started it asked for. Other words are ignored.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool TakeValue(const char* arg, const char* prefix, const char** value) {
  const size_t length = std::strlen(prefix);
  if (_strnicmp(arg, prefix, length) != 0) return false;
  *value = arg + length;
  return true;
}

void WriteReport(const char* path) {
  FILE* out = std::fopen(path, "wb");
  if (!out) return;
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  std::fprintf(out, "%s\r\n%s\r\n", GetCommandLineA(), directory);
  std::fclose(out);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  unsigned long sleepMs = 0;
  unsigned long exitCode = 0;
  const char* report = nullptr;
  for (int i = 1; i < __argc; ++i) {
    const char* value = nullptr;
    if (TakeValue(__argv[i], "/ms:", &value)) {
      sleepMs = std::strtoul(value, nullptr, 10);
    } else if (TakeValue(__argv[i], "/exit:", &value)) {
      exitCode = std::strtoul(value, nullptr, 10);
    } else if (TakeValue(__argv[i], "/report:", &value)) {
      report = value;
    }
  }
  if (report) WriteReport(report);
  Sleep(sleepMs);
  return static_cast<int>(exitCode);
}
