/*
 * Sets the runner's settings in a single Edit, and later filters the launcher's record by program,
 * so that launches of other programs do not count as runner commands.
 */
#include "fakes/runner_job.h"

namespace kolvareno::fakes {

RunnerJob::RunnerJob(const std::string& file) {
  Edit([&](JobSettings& s) {
    s.file = file;
    s.writeBackFop = kWriteBackFop;
    s.fopTemplate = kFopTemplate;
    s.runner = kRunner;
    s.ddeMode = "kein";
  });
}

std::vector<std::string> RunnerJob::RunnerCommands() const {
  std::vector<std::string> commands;
  for (const auto& launch : launcher.launches)
    if (launch.program == kRunner) commands.push_back(launch.parameters);
  return commands;
}

}  // namespace kolvareno::fakes
