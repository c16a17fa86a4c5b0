#include "base/startup_marks.h"

#ifdef KV_STARTUP_MARKS

#include <windows.h>

#include <cstdio>
#include <string>

namespace kolvareno {
namespace {

struct Marks {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER first{};
  std::string lines;  // "step<TAB>microseconds since the process began"
  double firstUs = 0;
};

Marks& TheMarks() {
  static Marks marks;
  return marks;
}

std::uint64_t Ticks(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void Add(const char* step) {
  Marks& marks = TheMarks();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Zero frequency means that no mark has been taken yet.
  if (marks.frequency.QuadPart == 0) {
    QueryPerformanceFrequency(&marks.frequency);
    marks.first = now;
    FILETIME created, exited, kernel, user, wall;
    GetSystemTimeAsFileTime(&wall);
    // FILETIME counts 100 ns units: a difference of 250000 gives 25000 us. On failure firstUs
    // stays 0.
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) && Ticks(wall) > Ticks(created))
      marks.firstUs = static_cast<double>(Ticks(wall) - Ticks(created)) / 10.0;
  }
  const double us = marks.firstUs + static_cast<double>(now.QuadPart - marks.first.QuadPart) * 1e6 /
                                        static_cast<double>(marks.frequency.QuadPart);
  char line[160];
  std::snprintf(line, sizeof line, "%s\t%.0f\n", step, us);
  marks.lines += line;
}

const char* paintedStep = nullptr;

// Paint messages come before timer messages in the queue: the first tick
// comes once every window has painted.
void CALLBACK AfterPaint(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  Add(paintedStep);
  wchar_t name[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"KV_STARTUP_MARKS", name, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string& lines = TheMarks().lines;
  DWORD written = 0;
  WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

void StartupMark(const char* step) { Add(step); }

void StartupMarkWhenPainted(const char* step) {
  // Keeps the pointer, not the text: step must stay valid until the tick.
  paintedStep = step;
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &AfterPaint);
}

}  // namespace kolvareno

#endif
