// What the wait for the ERP's command runner costs and how soon it notices
// the runner's end: WaitForRunner, which sleeps until the runner ends or a
// message comes, side by side with the loop of the program's first design,
// which polled without a pause. Prints figures; judges nothing.
//
//   runner_wait_bench.exe [runs, default 5] [SERVER-STAT TICKS-PER-SECOND]
//
// Under Wine every probe and every look into the queue is a call into the
// Wine server, so a loop that polls also keeps the server busy. Given the
// server's /proc stat file (its Windows path, Z:\proc\PID\stat) and the
// kernel's clock ticks per second, the server's processor time is shown too.
//
// Starts fake_runner.exe from its own folder, as the program starts the
// runner, and writes the runner's exit stamp into the current folder. A
// hidden window with a 100 ms timer stands for the program's window: the
// ticks it handled during each wait show that messages kept flowing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "job/runner_wait.h"
#include "launch/process_launcher_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/platform/clock_win32.h"
#include "ui/platform/message_pump_win32.h"

using namespace kolvareno;

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerMs = 100;
// Long past the limit, so the first part's runner is still there when the wait gives up.
constexpr unsigned kOverdueRunnerMs = 15000;
constexpr unsigned kPromptRunnerMs = 2000;

class ConsoleBoxes : public MessageBoxes {
 public:
  BoxResult Show(const std::string& text, const std::string&, BoxButtons, BoxIcon) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
    return BoxResult::Ok;
  }
};

long long Counter() {
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

double CounterMs(long long ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return ticks * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// User and kernel time of this process so far.
double ProcessorMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto hundredNs = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (hundredNs(kernel) + hundredNs(user)) / 10000.0;
}

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string result(path, length);
  return result.substr(0, result.find_last_of('\\') + 1);
}

std::string CurrentFolder() {
  char path[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, path);
  std::string result(path);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

// The counter value that fake_runner wrote right before it exited, in this
// process's counter units; 0 when there is none.
long long ReadStamp(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return 0;
  long long counter = 0, frequency = 0;
  const int got = std::fscanf(in, "%lld %lld", &counter, &frequency);
  std::fclose(in);
  LARGE_INTEGER own;
  QueryPerformanceFrequency(&own);
  if (got != 2 || frequency != own.QuadPart) return 0;
  return counter;
}

// The loop as the first design had it: no pause at all; each pass takes the
// elapsed seconds from the local time, dispatches what is waiting and asks
// for the exit code. True when the runner ended with status 0 in time.
bool PollingWait(HANDLE runner, Win32Application& app, Clock& clock, std::uint32_t limitMs) {
  const TDateTime start = clock.Now();
  for (;;) {
    const double seconds = (clock.Now() - start) * 86400.0;
    if (seconds > limitMs / 1000.0) return false;
    app.DispatchPendingMessages();
    DWORD code = 0;
    if (!GetExitCodeProcess(runner, &code)) return false;
    if (code != STILL_ACTIVE) return code == 0;
  }
}

// User and kernel time, in ms, that a Linux /proc stat file reports; negative
// when it cannot be read.
double StatFileMs(const std::string& path, double ticksPerSecond) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return -1;
  char text[1024] = {};
  const size_t got = std::fread(text, 1, sizeof text - 1, in);
  std::fclose(in);
  text[got] = 0;
  // The program name in parentheses may hold blanks; the fields follow it,
  // and user and kernel time are the 12th and 13th after it.
  const char* rest = std::strrchr(text, ')');
  if (!rest) return -1;
  unsigned long long user = 0, kernel = 0;
  if (std::sscanf(rest + 1, " %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu %llu", &user, &kernel) != 2)
    return -1;
  return (user + kernel) * 1000.0 / ticksPerSecond;
}

struct WaitRun {
  bool succeeded = false;
  double wallMs = 0;
  double processorMs = 0;
  double serverMs = -1;  // negative when the server's time is not read
  int ticks = 0;
  double exitToReturnMs = -1;  // negative when the runner left no stamp
};

class Bench {
 public:
  Bench(Win32Application& app, std::string serverStat, double ticksPerSecond)
      : app_(app), pump_(app), launcher_(nullptr), runnerExe_(OwnFolder() + "fake_runner.exe"),
        stampFile_(CurrentFolder() + "runner_wait_bench.stamp"), serverStat_(std::move(serverStat)),
        ticksPerSecond_(ticksPerSecond) {
    app_.AddMessageHook([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message != WM_TIMER || wParam != kTimerId) return false;
      ++ticks_;
      result = 0;
      return true;
    });
    SetTimer(app_.Handle(), kTimerId, kTimerMs, nullptr);
  }
  ~Bench() { KillTimer(app_.Handle(), kTimerId); }

  bool RunnerFound() const { return GetFileAttributesA(runnerExe_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  const std::string& RunnerExe() const { return runnerExe_; }

  WaitRun Ours(unsigned runnerMs) {
    return Measure(runnerMs, [this](ProcessHandle runner) {
      return WaitForRunner(runner, launcher_, pump_, clock_) == RunnerOutcome::Succeeded;
    });
  }
  WaitRun Polling(unsigned runnerMs) {
    return Measure(runnerMs, [this](ProcessHandle runner) {
      return PollingWait(ToWin32Handle(runner), app_, clock_, kRunnerLimitMs);
    });
  }

 private:
  WaitRun Measure(unsigned runnerMs, const std::function<bool(ProcessHandle)>& wait) {
    DeleteFileA(stampFile_.c_str());
    // The runner's command line as the program writes it: the FOP command,
    // then mandant and server quoted; fake_runner takes its options from it.
    const std::string parameters = "/ms:" + std::to_string(runnerMs) + " \"/stamp:" + stampFile_ +
                                   "\" XCPFOPX.TMP \"Mandant\" \"Server\"";
    const ProcessHandle runner = launcher_.LaunchProgram(runnerExe_, parameters);
    WaitRun run;
    if (runner == 0) {
      std::fprintf(stderr, "could not start %s\n", runnerExe_.c_str());
      return run;
    }
    app_.DispatchPendingMessages();  // whatever the start left behind is not the wait's
    ticks_ = 0;
    const double server = ServerMs();
    const double processor = ProcessorMs();
    const long long begin = Counter();
    run.succeeded = wait(runner);
    const long long returned = Counter();
    run.processorMs = ProcessorMs() - processor;
    if (server >= 0 && ServerMs() >= 0) run.serverMs = ServerMs() - server;
    run.wallMs = CounterMs(returned - begin);
    run.ticks = ticks_;

    const HANDLE handle = ToWin32Handle(runner);
    if (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) {
      TerminateProcess(handle, 1);
      WaitForSingleObject(handle, 5000);
    }
    if (const long long stamp = ReadStamp(stampFile_)) run.exitToReturnMs = CounterMs(returned - stamp);
    launcher_.ReleaseProcess(runner);
    return run;
  }

  double ServerMs() const { return serverStat_.empty() ? -1 : StatFileMs(serverStat_, ticksPerSecond_); }

  Win32Application& app_;
  Win32MessagePump pump_;
  Win32ProcessLauncher launcher_;
  Win32Clock clock_;
  std::string runnerExe_;
  std::string stampFile_;
  std::string serverStat_;
  double ticksPerSecond_;
  int ticks_ = 0;
};

struct Spread {
  double min, median, max;
};

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {0, 0, 0};
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

std::string SpreadText(const std::vector<double>& values, const char* format) {
  const Spread s = SpreadOf(values);
  char text[96];
  const std::string three = std::string(format) + " / " + format + " / " + format;
  std::snprintf(text, sizeof text, three.c_str(), s.min, s.median, s.max);
  return text;
}

void Row(const char* label, const std::string& ours, const std::string& polling) {
  std::printf("  %-30s %-22s %s\n", label, ours.c_str(), polling.c_str());
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string serverStat = argc > 3 ? argv[2] : "";
  const double ticksPerSecond = argc > 3 ? std::atof(argv[3]) : 100;
  ConsoleBoxes boxes;
  ErrorReport report(boxes);
  Win32Application app(report, "Kolvareno bench");
  Bench bench(app, serverStat, ticksPerSecond > 0 ? ticksPerSecond : 100);
  if (!bench.RunnerFound()) {
    std::fprintf(stderr, "%s is missing\n", bench.RunnerExe().c_str());
    return 1;
  }

  std::printf("A runner that outlives the %u ms limit (/ms:%u), one wait each\n", kRunnerLimitMs,
              kOverdueRunnerMs);
  Row("", "WaitForRunner", "polling loop");
  const WaitRun ours = bench.Ours(kOverdueRunnerMs);
  const WaitRun polling = bench.Polling(kOverdueRunnerMs);
  auto outcome = [](const WaitRun& run) { return std::string(run.succeeded ? "succeeded" : "gave up"); };
  Row("outcome", outcome(ours), outcome(polling));
  Row("wait, wall clock", Format("%.0f ms", ours.wallMs), Format("%.0f ms", polling.wallMs));
  Row("processor time (user+kernel)", Format("%.1f ms", ours.processorMs), Format("%.1f ms", polling.processorMs));
  Row("share of one core", Format("%.2f %%", 100 * ours.processorMs / ours.wallMs),
      Format("%.2f %%", 100 * polling.processorMs / polling.wallMs));
  if (ours.serverMs >= 0 && polling.serverMs >= 0) {
    Row("wineserver processor time", Format("%.1f ms", ours.serverMs), Format("%.1f ms", polling.serverMs));
    Row("wineserver share of one core", Format("%.2f %%", 100 * ours.serverMs / ours.wallMs),
        Format("%.2f %%", 100 * polling.serverMs / polling.wallMs));
  }
  Row("timer ticks handled", std::to_string(ours.ticks), std::to_string(polling.ticks));

  std::printf("\nA runner that ends after %u ms with status 0, %d waits each\n", kPromptRunnerMs, runs);
  Row("", "WaitForRunner", "polling loop");
  std::vector<double> delay[2], processor[2], server[2], ticks[2];
  int succeeded[2] = {0, 0};
  for (int i = 0; i < runs; ++i) {
    const WaitRun pair[2] = {bench.Ours(kPromptRunnerMs), bench.Polling(kPromptRunnerMs)};
    for (int k = 0; k < 2; ++k) {
      if (pair[k].succeeded) ++succeeded[k];
      if (pair[k].exitToReturnMs >= 0) delay[k].push_back(pair[k].exitToReturnMs);
      processor[k].push_back(100 * pair[k].processorMs / pair[k].wallMs);
      if (pair[k].serverMs >= 0) server[k].push_back(100 * pair[k].serverMs / pair[k].wallMs);
      ticks[k].push_back(pair[k].ticks);
    }
  }
  Row("succeeded", std::to_string(succeeded[0]) + " of " + std::to_string(runs),
      std::to_string(succeeded[1]) + " of " + std::to_string(runs));
  Row("exit to return, ms", SpreadText(delay[0], "%.2f"), SpreadText(delay[1], "%.2f"));
  Row("share of one core, %", SpreadText(processor[0], "%.2f"), SpreadText(processor[1], "%.1f"));
  if (!server[0].empty() && !server[1].empty())
    Row("wineserver share of a core, %", SpreadText(server[0], "%.2f"), SpreadText(server[1], "%.1f"));
  Row("timer ticks handled", SpreadText(ticks[0], "%.0f"), SpreadText(ticks[1], "%.0f"));
  std::printf("  (figures are min / median / max)\n");
  return 0;
}
