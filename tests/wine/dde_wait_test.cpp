// The wait for a DDE reply in kolvareno.exe started for real, against a
// fake ERP client that answers late: the program's own pump dispatches the
// user's commands inside it, as it does inside the runner's wait, so a
// click there is decided by the job as during any FOP. The clicks are
// posted, as the mouse's are: a wait that took DDE messages only would
// leave them until the reply had come.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "wine/harness/fake_peers.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ProgramRun;

// A job of kolvareno.exe on its file, no editor opened, writing back over
// DDE to `service`.
struct DdeJob {
  ProgramRun run;
  std::string file = run.Folder().File("auftrag.txt");

  bool Start(const std::string& service) {
    return rig::WriteFileBytes(file, "Text\r\n") &&
           run.StartSettled({"/F:" + file, "/A:XCPFOPX.TMP", "/O:0", "/M:0", "/Q:ddesrvname", "/D:" + service});
  }
  std::string Updated() const { return "Datei " + file + " aktualisiert."; }
};

// Aktualisieren while the ERP works on the write-back's request: one more
// write-back once the reply is in, on a conversation of its own; none
// inside the first, which would cut its conversation, and no more than one
// for the two clicks.
TEST(DdeWaitUnderWine, AktualisierenDuringTheRequestGivesOneMoreAfterIt) {
  rig::FakeErp erp;
  ASSERT_TRUE(erp.Start("/delay:3000"));
  DdeJob job;
  ASSERT_TRUE(job.Start(erp.Service()));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return erp.Requests().size() == 1; }));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  // The window answers while the reply is awaited.
  HWND main = job.run.MainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(rig::SendWithTimeout(main, WM_NULL));
  const std::vector<std::string> before = job.run.LogTexts();
  EXPECT_EQ(std::count(before.begin(), before.end(), job.Updated()), 0) << "it ended before its reply";

  std::vector<std::string> lines;
  ASSERT_TRUE(rig::Within(20000, [&] {
    lines = job.run.LogTexts();
    return std::count(lines.begin(), lines.end(), job.Updated()) >= 2;
  }));
  // A third request would follow the second's reply at once.
  EXPECT_FALSE(rig::Within(1500, [&] { return erp.Requests().size() > 2; }));
  EXPECT_EQ(erp.LogLines(), (std::vector<std::string>{"CONNECT", erp.Requests()[0], "CONNECT", erp.Requests()[0]}));
  lines = job.run.LogTexts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), job.Updated()), 2);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("DDE-Ergebnis:", 0) == 0; }));
  EXPECT_EQ(job.run.WaitForMessageBox("Warnung", 0), nullptr);
}

// Verwerfen while the ERP works on the request ends the run at once, not
// once the reply has come.
TEST(DdeWaitUnderWine, VerwerfenDuringTheRequestEndsTheRunAtOnce) {
  rig::FakeErp erp;
  // Both the reply's delay and the bound on the way out grow with the
  // place's stretch, so that a slow place keeps the one beyond the other.
  ASSERT_TRUE(erp.Start("/delay:" + std::to_string(rig::Stretched(9500))));
  DdeJob job;
  ASSERT_TRUE(job.Start(erp.Service()));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return erp.Requests().size() == 1; }));
  const ULONGLONG clicked = GetTickCount64();
  ASSERT_TRUE(job.run.ClickButton(IdBtAbort));
  EXPECT_EQ(job.run.WaitForExit(), std::optional<DWORD>(0));
  // The reply comes 9.5 s (stretched) after the request; a run that waited
  // for it would end only then. The program's own way out takes a few seconds under Wine.
  EXPECT_LT(GetTickCount64() - clicked, rig::Stretched(8000)) << "the run waited for the reply";
  EXPECT_EQ(erp.Requests().size(), 1u);
}

}  // namespace
}  // namespace kolvareno
