// The tests' side of the stand-ins for the ERP (tests/peers): setting up the
// fake command runner and reading its log, and the fake ERP client's DDE
// server started, waited for until it serves, and its log read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "wine/harness/rig.h"

namespace kolvareno::rig {

// Copies fake_runner.exe into `folder` as `asName` and writes its
// instructions, `options`, into the .cfg file named like it, where the runner
// reads them whatever command line it is given. Gives the copy's path; empty
// on failure.
std::string PutFakeRunner(ScratchFolder& folder, const std::string& options,
                          const std::string& asName = "fake_runner.exe");

// One run of the fake runner as its /log: file tells it. The times are in
// milliseconds of one clock shared by all processes; -1 where the log has
// none (a run that has not ended yet has no end).
struct RunnerRun {
  long long start = -1, end = -1;
  std::string commandLine;
};

// The runs in the order they began; none when there is no log.
std::vector<RunnerRun> ReadRunnerLog(const std::string& path);

// fake_erp.exe in a folder of its own, serving DDE. Ended when the owner goes.
class FakeErp {
 public:
  // Starts it with its `options` under `service` (a fresh unique name when
  // empty) and waits until it serves; false when it did not come to that.
  bool Start(const std::string& options = "", const std::string& service = "");
  const std::string& Service() const { return service_; }
  // "CONNECT" for each conversation, and each request's item, in order.
  std::vector<std::string> LogLines() const;
  // The items alone.
  std::vector<std::string> Requests() const;

 private:
  ScratchFolder folder_;
  ChildProcess process_;
  std::string service_;
};

}  // namespace kolvareno::rig
