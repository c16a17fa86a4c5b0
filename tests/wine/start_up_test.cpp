// kolvareno.exe started for real: its start-up, its boxes and its fields.
#include <gtest/gtest.h>

#include "base/strconv_win32.h"
#include "fakes/expected_files.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ProgramRun;
using rig::Within;

const char kFehler[] = "Kolvareno : Fehler";
const std::string kNoFile =
    "Keine Datei zum Bearbeiten angegeben\rDatei mit Parameter /F:Dateiname angeben.";
const std::string kNoEditorFirstLine = "Kein Editor (Bearbeitungsprogramm) angegeben\r";
const std::string kNoRunner =
    "Kein Aktualisierungsprogramm angegeben\r"
    "RunGUI o.ä. mit Parameter /R:rungui.exe oder\r"
    "in Kolvareno.INI, Abschnitt : [Abas]\r"
    "RunGui=rungui.exe angeben.";

// Reads the box with the caption, checks its text, presses OK.
void ExpectBox(ProgramRun& run, const std::string& caption, const std::string& text) {
  HWND box = run.WaitForMessageBox(caption);
  ASSERT_NE(box, nullptr) << "no box " << caption;
  EXPECT_EQ(rig::MessageBoxText(box), text);
  EXPECT_TRUE(rig::PressButton(box, IDOK));
}

TEST(StartUpUnderWine, FailedChecksShowTheirBoxesInOrderAndEndTheRun) {
  ProgramRun run;
  ASSERT_TRUE(rig::WriteFileBytes(run.Folder().File("Kolvareno.Ini"),
                                  "[Kolvareno]\r\nEdit=\r\nAutoOpen=0\r\n[Abas]\r\nRunGui=\r\n"));
  ASSERT_TRUE(run.Start({}));
  ExpectBox(run, kFehler, kNoFile);
  HWND second = run.WaitForMessageBox(kFehler);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(rig::MessageBoxText(second).rfind(kNoEditorFirstLine, 0), 0u);
  rig::PressButton(second, IDOK);
  // The umlaut comes through as the letter it is.
  ExpectBox(run, kFehler, kNoRunner);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
}

TEST(StartUpUnderWine, FirstRunWritesTheDefaultsAndTheMissingFileEndsTheRun) {
  ProgramRun run;
  // An editor that ends at once, so nothing is left behind.
  std::string editor = run.Folder().CopyFromExeDirectory("sleeper.exe");
  ASSERT_FALSE(editor.empty());
  ASSERT_TRUE(run.Start({"/E:" + editor}));
  ExpectBox(run, kFehler, kNoFile);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(rig::ReadFileBytes(run.Folder().File("Kolvareno.Ini")),
            std::optional<std::string>(fakes::kFirstRunSettingsFile));
}

TEST(StartUpUnderWine, SwitchesAndSettingsFileFillTheFields) {
  ProgramRun run;
  const std::string file = run.Folder().File("Auftrag 1.txt");
  ASSERT_TRUE(rig::WriteFileBytes(file, "text"));
  ASSERT_TRUE(rig::SetFileLocalWriteTime(file, {2026, 12, 16, 10, 15, 37}));
  ASSERT_TRUE(rig::WriteFileBytes(run.Folder().File("Kolvareno.Ini"),
                                  "[kolvareno]\r\nEDIT=ed.exe\r\nEdParam=\"-n\"\r\n"
                                  "AutoOpen=0\r\nMinimized=0\r\nSaveExit=0\r\n"
                                  "[Abas]\r\nCommand=  <x> ?  \r\nDDEMode=Mandant\r\n"));
  ASSERT_TRUE(run.StartSettled({"\"/F:" + file + "\"", "/A:XCPFOPX.TMP", "/S:XCPFOPS.TMP", "/R:rg.exe",
                                "/U:false", "/P:m1", "srv1"}));
  EXPECT_EQ(run.ControlText(IdEdFile), file);
  EXPECT_EQ(run.ControlText(IdEdFileDat), "16.12.26 10:15:36");
  EXPECT_EQ(run.ControlText(IdEdEdit), "ed.exe");
  EXPECT_EQ(run.ControlText(IdEdEdparam), "-n");
  EXPECT_EQ(run.ControlText(IdEdZFOP), "XCPFOPX.TMP");
  EXPECT_EQ(run.ControlText(IdEdSFOP), "XCPFOPS.TMP");
  EXPECT_EQ(run.ControlText(IdEdRunGUI), "rg.exe");
  EXPECT_EQ(run.ControlText(IdEdRunFOP), "\"<x> ?\"");
  EXPECT_EQ(run.ControlText(IdEdMandant), "m1");
  EXPECT_EQ(run.ControlText(IdEdDDESrv), "srv1");
  EXPECT_EQ(run.ControlText(IdCB_DDEMode), "mandant");
  EXPECT_EQ(run.ControlText(IdLbEdHandle), "0");
  EXPECT_FALSE(run.IsChecked(IdCbAutoOpen));
  EXPECT_FALSE(run.IsChecked(IdCBAutoUpdate));
  EXPECT_FALSE(run.IsChecked(IdCbSaveExit));
  EXPECT_TRUE(run.IsChecked(IdCbAutoExit));
  EXPECT_EQ(rig::WindowText(run.MainWindow()), "Kolvareno");
  EXPECT_TRUE(run.LogLines().empty());
  // The close box ends the run.
  PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
}

// The command line reaches the job with every letter, those that CP1252,
// the prefix's ANSI code page, lacks too: the job finds the file by its
// name and shows its date, and the fields hold the names as they were given.
TEST(StartUpUnderWine, SwitchesWithLettersTheAnsiCodePageLacksReachTheJobAsTheyAre) {
  ProgramRun run;
  const std::string file = run.Folder().File("Şükrü Łódź.txt");
  ASSERT_TRUE(rig::WriteFileBytes(file, "text"));
  ASSERT_TRUE(rig::SetFileLocalWriteTime(file, {2026, 12, 16, 10, 15, 37}));
  const std::string editor = "C:\\Łódź\\ed.exe";
  ASSERT_TRUE(run.StartSettled({"\"/F:" + file + "\"", "/E:" + editor, "/O:0", "/M:0"}));
  EXPECT_EQ(run.ControlText(IdEdFile), file);
  EXPECT_EQ(run.ControlText(IdEdFileDat), "16.12.26 10:15:36");
  EXPECT_EQ(run.ControlText(IdEdEdit), editor);
  PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
}

TEST(StartUpUnderWine, AnUnwritableSettingsFileIsReportedAndTheJobStillStarts) {
  ProgramRun run;
  // A folder in the settings file's place cannot be written as a file, even
  // for root, who passes any write protection.
  ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(run.Folder().File("Kolvareno.Ini")).c_str(), nullptr));
  ASSERT_TRUE(run.Start({"/F:x.txt", "/A:F", "/O:0", "/E:my.exe"}));
  ExpectBox(run, "Kolvareno",
            "In " + run.Folder().File("Kolvareno.Ini") + " kann nicht geschrieben werden.");
  ASSERT_NE(run.MainWindow(), nullptr);
  EXPECT_EQ(run.ControlText(IdEdFile), "x.txt");
  EXPECT_EQ(run.ControlText(IdEdEdit), "my.exe");
  EXPECT_EQ(run.ControlText(IdEdRunGUI), "rungui.exe");
  EXPECT_FALSE(run.Process().WaitForExit(300).has_value());
}

// The help switch shows the help window at the main window's first
// activation and never again: closing the help hands the activation back to
// the main window, and a later activation must not bring the help back.
TEST(StartUpUnderWine, TheHelpSwitchShowsTheHelpOnceAndOnlyWithTheSwitch) {
  for (const bool helpSwitch : {true, false}) {
    SCOPED_TRACE(helpSwitch ? "with /?" : "without /?");
    ProgramRun run;
    const std::string editor = run.Folder().CopyFromExeDirectory("sleeper.exe");
    const std::string file = run.Folder().File("text.txt");
    ASSERT_TRUE(rig::WriteFileBytes(file, "x"));
    std::vector<std::string> switches = {"/O:0", "/M:0", "/E:" + editor, "/F:" + file};
    if (helpSwitch) switches.push_back("/?");
    ASSERT_TRUE(run.StartSettled(switches));
    HWND main = run.MainWindow();
    // Every run makes the help window; it shows only when asked for.
    HWND help = run.HelpWindow();
    ASSERT_NE(help, nullptr);

    const auto helpShown = [help] { return IsWindowVisible(help) != FALSE; };
    if (helpSwitch) {
      ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, helpShown));
      // Closing only hides it, as its close box does.
      PostMessageW(help, WM_CLOSE, 0, 0);
      ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return !helpShown(); }));
      // The window reads hidden at once, but the program may go on hiding it
      // for seconds (Wine without a window manager does); the activation
      // below must reach it while it listens again.
      ASSERT_TRUE(run.Responds(rig::kDefaultTimeoutMs));
    }
    // The main window is activated again, as the system reports it.
    PostMessageW(main, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(Within(1500, helpShown));
    EXPECT_TRUE(run.Responds());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
  }
}

}  // namespace
}  // namespace kolvareno
