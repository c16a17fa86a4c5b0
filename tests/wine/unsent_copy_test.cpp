// The copy of a save the ERP never took, at the edges of a run of
// kolvareno.exe started for real: a final FOP that deletes the file, as one
// that cleans up its temporary file does, and Verwerfen while the editor is
// still writing its save.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/strconv_win32.h"
#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::CopyingEditJob;
using rig::CountContaining;
using rig::kFinalFop;
using rig::kJobMs;
using rig::kWriteBackFop;

// Every write-back fails, the user declines to try again at the editor's
// end, and the final FOP deletes the file: the copy is there already. The
// final FOP takes a moment, so that the log can be read before the run ends.
TEST(UnsentCopyUnderWine, AFinalFopThatDeletesTheFileFindsTheLastSaveKept) {
  CopyingEditJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave gesichert\nsleep 1500\n",
                          "/when:" + kWriteBackFop + "\r\n/exit:1\r\n/when:" + kFinalFop + "\r\n/delete:" + job.file +
                              "\r\n/ms:2000"));
  ASSERT_TRUE(job.Start());
  const std::string retry = job.file + "\rwurde NICHT aktualisiert !\r\rNochmal versuchen ?";
  for (bool declined = false; !declined;) {
    HWND box = job.run.WaitForMessageBox("Warnung", kJobMs);
    ASSERT_NE(box, nullptr);
    const std::string text = rig::MessageBoxText(box);
    declined = text == retry;
    if (!declined) {
      EXPECT_EQ(text, "Fehler beim Aktualisieren");
    }
    ASSERT_TRUE(rig::PressButton(box, declined ? IDNO : IDOK)) << text;
  }
  const std::vector<std::string> log = job.run.WaitForLogText(" nicht im ERP, gesichert als ", true, kJobMs);
  const std::vector<std::string> names = job.CopyNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(CountContaining(log, job.KeptLine(names[0])), 1);
  EXPECT_EQ(rig::ReadFileBytes(job.copies + names[0]), std::optional<std::string>("gesichert"));

  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(CountContaining(job.RunnerCommandLines(), kFinalFop), 1);
  EXPECT_EQ(GetFileAttributesW(WideFromUtf8(job.file).c_str()), INVALID_FILE_ATTRIBUTES) << "the final FOP deleted the file";
}

// The editor writes its save in three parts over 2.5 s, holding the file
// open; Verwerfen comes after the first. Nothing is written back (AutoUpdate
// is off): the copy is all the ERP will never have, and it is the whole
// save.
TEST(UnsentCopyUnderWine, VerwerfenWhileTheEditorWritesASaveKeepsTheWholeSave) {
  CopyingEditJob job;
  ASSERT_TRUE(job.Prepare(
      "sleep 800\n"
      "openfile\n"
      "write Anfang,\n"
      "sleep 1200\n"
      "write Mitte,\n"
      "sleep 1300\n"
      "write Ende\n"
      "closefile\n"
      "sleep 60000\n"));
  ASSERT_TRUE(job.Start({"/U:0"}));
  ASSERT_TRUE(rig::Within(kJobMs, [&] { return CountContaining(job.EditorLogLines(), "write Anfang,") > 0; }));
  ASSERT_TRUE(job.run.ClickButton(IdBtAbort));
  ASSERT_EQ(CountContaining(job.EditorLogLines(), "closefile"), 0) << "the save was whole before Verwerfen";
  // A save still written is waited for ten seconds at most.
  EXPECT_EQ(job.run.WaitForExit(10000), std::optional<DWORD>(0));
  const std::vector<std::string> names = job.CopyNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(rig::ReadFileBytes(job.copies + names[0]), std::optional<std::string>("Anfang,Mitte,Ende"));
  EXPECT_TRUE(job.RunnerRuns().empty()) << "Verwerfen runs no FOP";
}

}  // namespace
}  // namespace kolvareno
