#include "fakes/runner_job.h"

namespace kolvareno::fakes {

RunnerJob::RunnerJob(const std::string& file) {
  EdFile.SetText(file);
  EdZFOP.SetText(kWriteBackFop);
  EdRunFOP.SetText(kFopTemplate);
  EdRunGUI.SetText(kRunner);
  CB_DDEMode.SetText("kein");
}

std::vector<std::string> RunnerJob::RunnerCommands() const {
  std::vector<std::string> commands;
  for (const auto& launch : launcher.launches)
    if (launch.program == kRunner) commands.push_back(launch.parameters);
  return commands;
}

}  // namespace kolvareno::fakes
