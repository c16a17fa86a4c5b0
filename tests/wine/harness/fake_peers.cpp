#include "wine/harness/fake_peers.h"

#include <cstdlib>

namespace kolvareno::rig {

namespace {

// Generous: a new Wine process may take seconds to start, more where the
// 32-bit build is emulated, and a late server must not fail the test.
constexpr DWORD kErpReadyTimeoutMs = 15000;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string PutFakeRunner(ScratchFolder& folder, const std::string& options, const std::string& asName) {
  const std::string runner = folder.CopyFromExeDirectory("fake_runner.exe", asName);
  const std::string config = folder.File(asName.substr(0, asName.find_last_of('.')) + ".cfg");
  if (runner.empty() || !WriteFileBytes(config, options)) return std::string();
  return runner;
}

std::vector<RunnerRun> ReadRunnerLog(const std::string& path) {
  // A runner holds its log alone while it appends an entry: a read that
  // meets it then waits its turn instead of seeing no runs at all.
  std::optional<std::string> bytes;
  Within(kDefaultTimeoutMs, [&] {
    bytes = ReadFileBytes(path);
    return bytes || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  });
  std::vector<RunnerRun> runs;
  const std::vector<std::string> lines = SplitLines(bytes.value_or(""));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("START ", 0) == 0) {
      runs.push_back({std::atoll(lines[i].c_str() + 6), -1, i + 1 < lines.size() ? lines[i + 1] : ""});
    } else if (lines[i].rfind("END ", 0) == 0 && !runs.empty()) {
      runs.back().end = std::atoll(lines[i].c_str() + 4);
    }
  }
  return runs;
}

bool FakeErp::Start(const std::string& options, const std::string& service) {
  const std::string exe = folder_.CopyFromExeDirectory("fake_erp.exe");
  if (exe.empty()) return false;
  service_ = service.empty() ? UniqueName("KvFakeErp") : service;
  const std::string ready = folder_.File("ready.txt");
  const std::string tail = "/service:" + service_ + " /ready:" + ready + " /log:" + folder_.File("log.txt");
  if (!process_.Start(exe, tail + " " + options)) return false;
  // The file comes whole, renamed into place, once the server listens.
  Within(kErpReadyTimeoutMs, [&] { return Exists(ready) || !process_.Running(); });
  return Exists(ready);
}

std::vector<std::string> FakeErp::LogLines() const {
  return SplitLines(ReadFileBytes(folder_.File("log.txt")).value_or(""));
}

std::vector<std::string> FakeErp::Requests() const {
  std::vector<std::string> items;
  for (const std::string& line : LogLines())
    if (line != "CONNECT" && !line.empty()) items.push_back(line);
  return items;
}

}  // namespace kolvareno::rig
