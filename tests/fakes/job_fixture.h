// A whole job on fakes: every service faked, a view that records what the
// job showed, and the TFmKolvareno that works on them. A test edits the
// settings as the user does (f.Edit) and reads what the job showed from
// f.view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_backup_store.h"
#include "fakes/fake_services.h"
#include "fakes/memory_profile_store.h"
#include "fakes/recording_job_view.h"
#include "job/fm_kolvareno.h"

namespace kolvareno::fakes {

struct JobFixture {
  static constexpr const char* kProgramPath = "C:\\Programme\\Kolvareno\\Kolvareno.exe";
  static constexpr const char* kIniPath = "C:\\Programme\\Kolvareno\\Kolvareno.Ini";

  // With `profileStore` the job reads and writes settings files through it,
  // with `backupStore` it keeps its copies there (the platform's own, in the
  // tests that run under Wine).
  explicit JobFixture(std::vector<std::string> parameters = {},
                      ProfileStore* profileStore = nullptr, BackupStore* backupStore = nullptr);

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
  FakeDdeClientConv dde{journal, pump};
  Latin1ErpCodePage erp;
  JobServices services;
  RecordingJobView view;
  std::unique_ptr<TFmKolvareno> job;

  // The user edits the settings in the window.
  void Edit(const std::function<void(JobSettings&)>& change) { view.Edit(change); }
  // The log lines without their time stamps and " : ".
  std::vector<std::string> LogTexts() const;
};

}  // namespace kolvareno::fakes
