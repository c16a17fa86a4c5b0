// A job that runs its FOPs through the ERP's command runner, set up as the
// ERP passes them: the write-back FOP, the command template and the runner,
// DDE mode "kein". The tests plan each runner's life before the job starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/job_fixture.h"

namespace kolvareno::fakes {

inline const std::string kRunner = "C:\\abas\\rungui.exe";
inline const std::string kFopTemplate = "\"<text> ? <zeigen>\"";
// The FOPs as the ERP names them, and the command the runner is given for
// each: the template with the FOP in it.
inline const std::string kWriteBackFop = "XCPFOPX.TMP";
inline const std::string kFinalFop = "XCPFOPS.TMP";
inline const std::string kWriteBackCommand = "\"<text> XCPFOPX.TMP <zeigen>\"";
inline const std::string kFinalCommand = "\"<text> XCPFOPS.TMP <zeigen>\"";

struct RunnerJob : JobFixture {
  explicit RunnerJob(const std::string& file);
  // The next process the job starts ends after `ms` with `exitCode`.
  void NextRunner(std::uint32_t exitCode = 0, std::uint64_t ms = 100) {
    launcher.lifetimes.push_back({ms, exitCode});
  }
  // The command tail of each runner started, in order.
  std::vector<std::string> RunnerCommands() const;
};

}  // namespace kolvareno::fakes
