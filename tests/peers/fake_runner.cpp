// A stand-in for the ERP's command runner (rungui.exe) in the Wine tests and
// the benchmarks.
//
// The program under test writes the runner's command line itself, so the
// instructions come from a file beside this exe with its name and the
// extension ".cfg" (rungui.exe reads rungui.cfg): one option per line, CR/LF
// or LF endings, blank lines ignored. The same options are also taken from
// the command line, where they win over the file; every other word there is
// the FOP command and is ignored. Option names are case-insensitive.
//
// One runner serves every FOP of a job, so options may be kept to some of
// its runs:
//
//   /when:TEXT   the options after it, up to the next /when, apply only to
//                a run whose whole command line contains TEXT (as written,
//                case and all): the FOP's name, say, XCPFOPX.TMP for the
//                write-back, XCPFOPS.TMP for the final FOP. "/when:" with
//                nothing after the colon makes those after it apply to
//                every run again. The file's options and the command line's
//                each start out applying to every run.
//
//   /log:FILE    appends "START <ms>" and the whole command line as an
//                ANSI runner reads it (the system's ANSI code page's bytes,
//                GetCommandLineA) when the run begins, "END <ms>" before it
//                exits (ms: QueryPerformanceCounter in milliseconds, the same
//                clock in every process)
//   /copy:SRC    with /store:DST, copies the bytes of SRC over DST when the
//   /store:DST   run begins: what the "ERP" received from that run
//   /append      appends them to DST instead, followed by a line "----"
//                (after a line break when they do not end with one)
//   /rewrite:FILE  after /copy, reads the bytes of FILE and writes them back
//                over it, as an ERP client that saves the text it was given
//                does: the file's last-write time moves (the write waits
//                until the clock has passed the old one), its bytes stay;
//                with /log, "REWRITE <ms>" once the date has moved
//   /delete:FILE after /rewrite, deletes FILE, as a final FOP that cleans up
//                its temporary file does
//   /ms:N        sleeps N milliseconds (default 0) before it ends
//   /exit:C      ends with exit status C (default 0)
//   /stamp:FILE  writes "<counter> <frequency>" of QueryPerformanceCounter to
//                FILE, overwriting it, as the very last thing before it exits
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "peers/beside_program.h"
#include "peers/peer_arguments.h"
#include "peers/peer_files.h"

namespace {

struct Options {
  std::string log, copy, store, stamp, rewrite, remove;
  bool append = false;
  unsigned long sleepMs = 0;
  unsigned long exitCode = 0;
};

// Where the options read so far apply: to this run or, after a /when whose
// text the command line lacks, to other runs only.
struct Scope {
  std::string commandLine;
  bool applies = true;
};

// Concurrent runs take turns on the same log or store instead of losing
// their entry: each holds it alone while it writes, and waits out another
// that holds it for a while.
constexpr peers::Sharing kTakingTurns{0, 5000};
// The editor may still hold the file it copies open; reading must not
// disturb it.
constexpr peers::Sharing kBesideTheEditor{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 5000};

// Takes "/name:value" or "/name" into `options` where `scope` says they
// apply, and a /when into `scope`; false for anything else.
bool ApplyOption(const std::string& word, Options& options, Scope& scope) {
  if (word.size() < 2 || word[0] != '/') return false;
  const std::string::size_type colon = word.find(':');
  const std::string name = peers::Lower(word.substr(1, colon == std::string::npos ? std::string::npos : colon - 1));
  const bool hasValue = colon != std::string::npos;
  const std::string value = hasValue ? word.substr(colon + 1) : std::string();
  if (name == "when" && hasValue) {
    scope.applies = value.empty() || scope.commandLine.find(value) != std::string::npos;
    return true;
  }
  if (!scope.applies) return true;  // another run's
  if (name == "append" && !hasValue) {
    options.append = true;
  } else if (!hasValue) {
    return false;
  } else if (name == "log") {
    options.log = value;
  } else if (name == "copy") {
    options.copy = value;
  } else if (name == "store") {
    options.store = value;
  } else if (name == "stamp") {
    options.stamp = value;
  } else if (name == "rewrite") {
    options.rewrite = value;
  } else if (name == "delete") {
    options.remove = value;
  } else if (name == "ms") {
    options.sleepMs = std::strtoul(value.c_str(), nullptr, 10);
  } else if (name == "exit") {
    options.exitCode = std::strtoul(value.c_str(), nullptr, 10);
  } else {
    return false;
  }
  return true;
}

void ReadConfig(Options& options) {
  Scope scope{peers::CommandLine()};
  for (const std::string& line : peers::LinesBesideProgram(".cfg")) {
    // Surrounding blanks are not part of the option.
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    if (first != std::string::npos) ApplyOption(line.substr(first, last - first + 1), options, scope);
  }
}

ULONGLONG LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(kolvareno::WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

ULONGLONG SystemTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// Writes FILE's own bytes back over it with a later last-write time; true
// when the date has moved. File systems date a write by a clock that moves
// in ticks, so the write waits until the clock is a full tick past the
// file's date (bounded, for a file dated ahead of our clock).
bool Rewrite(const std::string& path) {
  std::string bytes;
  if (!peers::ReadWhole(path, bytes, kBesideTheEditor)) return false;
  constexpr ULONGLONG kTick = 20 * 10000;  // 20 ms in FILETIME units
  const ULONGLONG dated = LastWriteTime(path);
  const ULONGLONG now = SystemTimeNow();
  if (now <= dated + kTick) Sleep(static_cast<DWORD>(std::min<ULONGLONG>((dated + kTick - now) / 10000 + 1, 100)));
  return peers::WriteWhole(path, bytes, peers::WriteMode::Replace, kBesideTheEditor) == 0 &&
         LastWriteTime(path) != dated;
}

unsigned long long NowMs() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  const unsigned long long c = counter.QuadPart, f = frequency.QuadPart;
  // Split so that counter * 1000 cannot overflow after a long uptime.
  return c / f * 1000 + c % f * 1000 / f;
}

void Log(const Options& options, const std::string& entry) {
  if (!options.log.empty()) peers::WriteWhole(options.log, entry, peers::WriteMode::Append, kTakingTurns);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Options options;
  ReadConfig(options);
  Scope scope{peers::CommandLine()};
  for (const std::string& word : peers::Arguments()) ApplyOption(word, options, scope);

  // The ANSI view on purpose: the bytes the ERP's runner reads, which the
  // tests compare byte for byte.
  Log(options, "START " + std::to_string(NowMs()) + "\r\n" + GetCommandLineA() + "\r\n");
  std::string bytes;
  if (!options.copy.empty() && !options.store.empty() && peers::ReadWhole(options.copy, bytes, kBesideTheEditor)) {
    if (options.append) {
      // The separator stays a line of its own after a text without a last line break.
      if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
      bytes += "----\r\n";
    }
    peers::WriteWhole(options.store, bytes, options.append ? peers::WriteMode::Append : peers::WriteMode::Replace,
                      kTakingTurns);
  }
  if (!options.rewrite.empty() && Rewrite(options.rewrite))
    Log(options, "REWRITE " + std::to_string(NowMs()) + "\r\n");
  if (!options.remove.empty()) DeleteFileW(kolvareno::WideFromUtf8(options.remove).c_str());
  Sleep(options.sleepMs);
  Log(options, "END " + std::to_string(NowMs()) + "\r\n");

  if (!options.stamp.empty()) {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    peers::WriteWhole(options.stamp,
                      std::to_string(counter.QuadPart) + " " + std::to_string(frequency.QuadPart) + "\r\n",
                      peers::WriteMode::Replace, kTakingTurns);
  }
  return static_cast<int>(options.exitCode);
}
