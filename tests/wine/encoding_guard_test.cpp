// The encoding guard end to end: kolvareno.exe on an ANSI or UTF-16 export,
// and the scripted editor saving it in the encodings that editors use. A
// save that would reach the "ERP" garbled is asked about; No keeps it out of
// the fake runner's store, Yes lets it through; a plain ANSI save over an
// ANSI export goes without a box.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::EditJob;
using rig::kJobMs;
using rig::StoreEntries;

// "Größe" in the system's ANSI code page, as the ERP exports it.
const std::string kAnsiExport = "Gr\xF6\xDF" "e";
// "Größe" in UTF-16LE, as the ERP may export it too: with the byte-order
// mark, and without it.
const std::string kUtf16Export("\xFF\xFEG\0r\0\xF6\0\xDF\0e\0", 12);
const std::string kUnmarkedUtf16Export = kUtf16Export.substr(2);
const std::string kGarbled = "Umlaute und Sonderzeichen kämen verfälscht an.";

// The runner stores the file at each of its runs: the write-back's, then
// the final FOP's at the editor's end.
void ExpectOneWriteBackOf(const EditJob& job, const std::string& bytes) {
  const std::vector<std::string> commands = job.RunnerCommandLines();
  EXPECT_EQ(rig::CountContaining(commands, rig::kWriteBackFop), 1);
  const std::vector<std::string> stored = StoreEntries(job.store);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front(), bytes);
}

struct GarbledSave {
  const char* name;
  std::string exported;
  // Two script lines, each a save that the guard stops, and the bytes the
  // second one writes.
  std::string first, second, secondBytes;
  std::string finding, consequence;
};

// A failure names the case instead of dumping its bytes.
void PrintTo(const GarbledSave& c, std::ostream* out) { *out << c.name; }

class GarbledSaveUnderWine : public ::testing::TestWithParam<GarbledSave> {};

TEST_P(GarbledSaveUnderWine, AsksNoKeepsTheSaveOutAndYesLetsTheNextThrough) {
  const GarbledSave& c = GetParam();
  EditJob job;
  const std::string afterNo = job.run.Folder().File("nach-nein");
  const std::string afterYes = job.run.Folder().File("nach-ja");
  ASSERT_TRUE(job.Prepare("sleep 800\n" + c.first + "\nwaitfile " + afterNo + "\n" + c.second + "\nwaitfile " +
                          afterYes + "\n"));
  ASSERT_TRUE(rig::WriteFileBytes(job.file, c.exported));
  ASSERT_TRUE(job.Start());
  const std::string question =
      job.file + "\r" + c.finding + "\r" + c.consequence + "\r\rTrotzdem zurückschreiben ?";

  HWND box = job.run.WaitForMessageBox("Warnung", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rig::MessageBoxText(box), question);
  ASSERT_TRUE(rig::PressButton(box, IDNO));
  const std::vector<std::string> log = job.run.WaitForLogText("Datei " + job.file + " nicht zurückgeschrieben.");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(rig::CountContaining(log, c.finding), 1) << "the finding is logged";
  EXPECT_TRUE(StoreEntries(job.store).empty()) << "nothing reached the ERP";

  ASSERT_TRUE(rig::WriteFileBytes(afterNo, ""));
  box = job.run.WaitForMessageBox("Warnung", 15000);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(rig::PressButton(box, IDYES));
  EXPECT_TRUE(rig::Within(kJobMs, [&] { return !StoreEntries(job.store).empty(); }));
  ASSERT_TRUE(rig::WriteFileBytes(afterYes, ""));
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  ExpectOneWriteBackOf(job, c.secondBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, GarbledSaveUnderWine,
    ::testing::Values(
        GarbledSave{"Utf8WithMark", kAnsiExport, "save \\xEF\\xBB\\xBFGr\\xC3\\xB6\\xC3\\x9Fe", "save \\xEF\\xBB\\xBFneu",
                    "\xEF\xBB\xBFneu", "wurde als UTF-8 gespeichert, das ERP erwartet ANSI.", kGarbled},
        GarbledSave{"ReplacementCharacters", kAnsiExport, "save Gr\\xEF\\xBF\\xBD\\xEF\\xBF\\xBDe", "save neu\\xEF\\xBF\\xBD",
                    "neu\xEF\xBF\xBD", "enthält 2 Zeichen, die der Editor nicht lesen konnte.",
                    "Sie wären im ERP verloren."},
        GarbledSave{"Utf16", kAnsiExport, "saveutf16 Gr\\xF6\\xDFe", "saveutf16 neu",
                    std::string("\xFF\xFEn\0e\0u\0", 8), "wurde als UTF-16 gespeichert, das ERP erwartet ANSI.",
                    kGarbled},
        // UTF-16 reads plain ASCII as pairs of letters run together.
        GarbledSave{"AsciiOverUtf16", kUtf16Export, "save Groesse", "save neu", "neu",
                    "wurde als ASCII gespeichert, das ERP erwartet UTF-16.", kGarbled},
        GarbledSave{"AnsiOverUtf16WithoutMark", kUnmarkedUtf16Export, "save Gr\\xF6\\xDFe", "save neu \\xE4",
                    "neu \xE4", "wurde als ANSI gespeichert, das ERP erwartet UTF-16.", kGarbled}),
    [](const ::testing::TestParamInfo<GarbledSave>& info) { return std::string(info.param.name); });

TEST(EncodingGuardUnderWine, AnAnsiSaveWithNewUmlautsGoesBackWithoutABox) {
  EditJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave Gr\\xF6\\xDFe \\xE4\\xFC\nsleep 2500\n"));
  ASSERT_TRUE(rig::WriteFileBytes(job.file, kAnsiExport));
  ASSERT_TRUE(job.Start());
  // A box would hold the run: it ends by itself only when none came.
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  ExpectOneWriteBackOf(job, "Gr\xF6\xDF" "e \xE4\xFC");
}

}  // namespace
}  // namespace kolvareno
