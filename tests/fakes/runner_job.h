// A job that runs its FOPs through the ERP's command runner, set up as the
// ERP passes them: the write-back FOP, the command template and the runner,
// DDE mode "kein". The tests plan each runner's life before the job starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/job_fixture.h"

namespace kolvareno::fakes {

struct RunnerJob : JobFixture {
  static constexpr const char* kRunner = "C:\\abas\\rungui.exe";
  static constexpr const char* kWriteBackFop = "XCPFOPX.TMP";
  static constexpr const char* kTemplate = "\"<text> ? <zeigen>\"";

  explicit RunnerJob(const std::string& file);
  // The next process the job starts ends after `ms` with `exitCode`.
  void NextRunner(std::uint32_t exitCode = 0, std::uint64_t ms = 100) {
    launcher.lifetimes.push_back({ms, exitCode});
  }
  // The command tail of each runner started, in order.
  std::vector<std::string> RunnerCommands() const;
};

}  // namespace kolvareno::fakes
