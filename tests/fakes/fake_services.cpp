#include "fakes/fake_services.h"

namespace kolvareno::fakes {

void FakeApplication::RequestQuit() {
  ++quitRequests;
  journal_.push_back("quit");
}

void FakeApplication::ShowStateIcon(int index) {
  stateIcon = index;
  journal_.push_back("icon " + std::to_string(index));
}

BoxResult FakeMessageBoxes::Show(const std::string& text, const std::string& caption,
                                 BoxButtons buttons, BoxIcon icon) {
  shown.push_back({text, caption, buttons, icon});
  journal_.push_back("box " + caption);
  BoxResult answer = buttons == BoxButtons::YesNo ? BoxResult::Yes : BoxResult::Ok;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  return answer;
}

ProcessHandle FakeLauncher::LaunchProgram(const std::string& program,
                                          const std::string& parameters) {
  journal_.push_back("launch " + program + " | " + parameters);
  ProcessHandle handle = failLaunches ? 0 : next_++;
  launches.push_back({program, parameters, handle});
  if (handle != 0) processes[handle] = ProcessStatus{true, {}};
  return handle;
}

ProcessStatus FakeLauncher::QueryProcess(ProcessHandle process) {
  auto found = processes.find(process);
  if (found == processes.end()) return ProcessStatus{false, {}};
  return found->second;
}

void FakeLauncher::ReleaseProcess(ProcessHandle process) {
  journal_.push_back("release " + std::to_string(process));
  released.push_back(process);
}

void FakeLauncher::EndProcess(ProcessHandle process, std::uint32_t exitCode) {
  processes[process] = ProcessStatus{false, exitCode};
}

TDateTime FakeFileProbe::GetFileDateTime(const std::string& fileName) {
  ++reads;
  auto found = dates.find(fileName);
  return found == dates.end() ? 0 : found->second;
}

void FakeHelpWindow::Show() {
  ++shows;
  journal_.push_back("help");
}

void FakeTrayStartup::SetStartMinimized(bool value) {
  startMinimized = value;
  journal_.push_back(std::string("start minimized ") + (value ? "on" : "off"));
}

}  // namespace kolvareno::fakes
