// A whole job on fakes: the main window's controls in memory, every service
// faked, and the TFmKolvareno that works on them. The controls are reached
// by their names, as the job reaches them (f.EdFile, f.CbAutoOpen, ...).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_backup_store.h"
#include "fakes/fake_services.h"
#include "fakes/memory_controls.h"
#include "fakes/memory_profile_store.h"
#include "job/fm_kolvareno.h"
#include "ui/windows/controls_job_view.h"

namespace kolvareno::fakes {

struct JobFixture : MemoryControls, JobControls {
  static constexpr const char* kProgramPath = "C:\\Programme\\Kolvareno\\Kolvareno.exe";
  static constexpr const char* kIniPath = "C:\\Programme\\Kolvareno\\Kolvareno.Ini";

  // With `profileStore` the job reads and writes settings files through it,
  // with `backupStore` it keeps its copies there (the platform's own, in the
  // tests that run under Wine).
  explicit JobFixture(std::vector<std::string> parameters = {},
                      ProfileStore* profileStore = nullptr, BackupStore* backupStore = nullptr);

  // The timer and the window as their memory selves: a test ticks the one
  // and asks the other whether it was minimised.
  MemoryTimer& Timer1 = timer;
  MemoryWindow& Self = window;

  Journal journal;
  FakeApplication app{journal};
  FakeMessageBoxes boxes{journal};
  FakeClock clock;
  FakeLauncher launcher{journal, clock};
  FakeFileProbe files;
  FakeFileContents contents;
  FakeBackupStore backups;
  MemoryProfileStore profiles;
  FakeHelpWindow help{journal};
  FakeTrayStartup tray{journal};
  FakeMessagePump pump{journal, clock, launcher, app};
  FakeDdeClientConv dde{journal};
  JobServices services;
  std::unique_ptr<ControlsJobView> view;
  std::unique_ptr<TFmKolvareno> job;

  // The log lines without their time stamps and " : ".
  std::vector<std::string> LogTexts() const;
  // How often the job has set a display's text, the same text again included.
  static int Sets(const TextField& field) { return static_cast<const MemoryTextField&>(field).sets; }
  static int Sets(const Label& label) { return static_cast<const MemoryLabel&>(label).sets; }
  // How often the job has read a field's text.
  static int Reads(const TextField& field) { return static_cast<const MemoryTextField&>(field).reads; }
};

}  // namespace kolvareno::fakes
