// A whole job on fakes: the main window's controls in memory, every service
// faked, and the TFmKolvareno that works on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_services.h"
#include "fakes/memory_profile_store.h"
#include "fakes/memory_widgets.h"
#include "job/fm_kolvareno.h"

namespace kolvareno::fakes {

struct JobFixture {
  static constexpr const char* kProgramPath = "C:\\Programme\\Kolvareno\\Kolvareno.exe";
  static constexpr const char* kIniPath = "C:\\Programme\\Kolvareno\\Kolvareno.Ini";

  // With `profileStore` the job reads and writes settings files through it
  // (the platform's own, in the tests that run under Wine).
  explicit JobFixture(std::vector<std::string> parameters = {},
                      ProfileStore* profileStore = nullptr);

  Journal journal;
  MemoryTextField EdFile, EdEdit, EdEdparam, EdZFOP, EdSFOP, EdRunFOP, EdRunGUI, EdMandant,
      EdDDESrv, CB_DDEMode, EdFileDat, EdActuDat;
  MemoryCheckBox CbAutoOpen, CBAutoUpdate, CbAutoExit, CbSaveExit, CbMinimized;
  MemoryTimer Timer1;
  MemoryLabel LbEdHandle;
  MemoryLogBox MoLog;
  MemoryWindow Self;

  FakeApplication app{journal};
  FakeMessageBoxes boxes{journal};
  FakeClock clock;
  FakeLauncher launcher{journal, clock};
  FakeFileProbe files;
  MemoryProfileStore profiles;
  FakeHelpWindow help{journal};
  FakeTrayStartup tray{journal};
  FakeMessagePump pump{journal, clock, launcher, app};
  FakeDdeClientConv dde{journal};
  JobServices services;
  std::unique_ptr<TFmKolvareno> job;

  // The log lines without their time stamps and " : ".
  std::vector<std::string> LogTexts() const;
};

}  // namespace kolvareno::fakes
