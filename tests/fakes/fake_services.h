// Fakes of everything outside the window that the job talks to. Each one
// writes what it was asked into a shared journal, in order, so that a test
// can check what the job did and in which order across services.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "config/profile_store.h"
#include "job/clock.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"
#include "tray/tray_icon.h"
#include "ui/application.h"
#include "ui/help_window.h"
#include "ui/message_boxes.h"

namespace kolvareno::fakes {

using Journal = std::vector<std::string>;

class FakeApplication : public Application {
 public:
  explicit FakeApplication(Journal& journal) : journal_(journal) {}
  void RequestQuit() override;
  void ShowStateIcon(int index) override;
  int quitRequests = 0;
  int stateIcon = -1;  // none shown yet

 private:
  Journal& journal_;
};

struct ShownBox {
  std::string text, caption;
  BoxButtons buttons;
  BoxIcon icon;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  explicit FakeMessageBoxes(Journal& journal) : journal_(journal) {}
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;
  std::vector<ShownBox> shown;
  // Answers for the coming boxes, in order; when empty, Ok or Yes.
  std::deque<BoxResult> answers;

 private:
  Journal& journal_;
};

class FakeClock : public Clock {
 public:
  TDateTime Now() override { return now; }
  char TimeSeparator() override { return timeSeparator; }
  char DecimalSeparator() override { return decimalSeparator; }
  TDateTime now = 0;
  char timeSeparator = ':';
  char decimalSeparator = ',';
};

// Processes are numbered from 100 on. A test decides when they end.
class FakeLauncher : public ProcessLauncher {
 public:
  explicit FakeLauncher(Journal& journal) : journal_(journal) {}
  ProcessHandle LaunchProgram(const std::string& program, const std::string& parameters) override;
  ProcessStatus QueryProcess(ProcessHandle process) override;
  void ReleaseProcess(ProcessHandle process) override;
  void EndProcess(ProcessHandle process, std::uint32_t exitCode);

  struct Launch {
    std::string program, parameters;
    ProcessHandle handle;
  };
  std::vector<Launch> launches;
  bool failLaunches = false;  // LaunchProgram gives 0
  std::map<ProcessHandle, ProcessStatus> processes;
  std::vector<ProcessHandle> released;

 private:
  Journal& journal_;
  ProcessHandle next_ = 100;
};

class FakeFileProbe : public FileProbe {
 public:
  TDateTime GetFileDateTime(const std::string& fileName) override;
  std::map<std::string, TDateTime> dates;  // missing name: 0
  int reads = 0;
};

class FakeHelpWindow : public HelpWindow {
 public:
  explicit FakeHelpWindow(Journal& journal) : journal_(journal) {}
  void Show() override;
  int shows = 0;

 private:
  Journal& journal_;
};

class FakeTrayStartup : public TrayStartup {
 public:
  explicit FakeTrayStartup(Journal& journal) : journal_(journal) {}
  void SetStartMinimized(bool startMinimized) override;
  bool startMinimized = true;  // the value the window's design stores

 private:
  Journal& journal_;
};

}  // namespace kolvareno::fakes
