#include <gtest/gtest.h>

#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;

const std::string kNoFile =
    "Keine Datei zum Bearbeiten angegeben\rDatei mit Parameter /F:Dateiname angeben.";
const std::string kNoEditor =
    "Kein Editor (Bearbeitungsprogramm) angegeben\r"
    "Editor mit Parameter /E:Editor.Exe oder\r"
    "in Kolvareno.INI, Abschnitt : [Kolvareno]\r"
    "Edit=Editor.EXE angeben.";
const std::string kNoRunner =
    "Kein Aktualisierungsprogramm angegeben\r"
    "RunGUI o.ä. mit Parameter /R:rungui.exe oder\r"
    "in Kolvareno.INI, Abschnitt : [Abas]\r"
    "RunGui=rungui.exe angeben.";
const std::string kNoFop =
    "Kein FOP zum Zurückkopieren und\r"
    "kein Kommando zum Start des FOP angegeben.\r"
    "Kommando mit Parameter /K:\"<text> ? <zeigen>\" oder\r"
    "in Kolvareno.INI, Abschnitt : [Abas]\r"
    "Command= \"<text> ? <zeigen>\" angeben und \r"
    "FOP mit Parameter /A:XCPFOPX.TMP angeben.";

// Besides collecting the texts in the order shown, this checks that each box has the common error
// caption, button and icon, so callers need to compare texts only.
std::vector<std::string> BoxTexts(const JobFixture& f) {
  std::vector<std::string> texts;
  for (const auto& box : f.boxes.shown) {
    EXPECT_EQ(box.caption, "Kolvareno : Fehler");
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    texts.push_back(box.text);
  }
  return texts;
}

// A failed check does not end the sequence: with file, editor and runner all empty, three boxes
// appear one after the other. The FOP check fails only if the runner contains a question mark
// while both the FOP and the command are empty. In the last row the runner "?" therefore passes
// the runner check but fails the FOP check.
TEST(CheckParameters, EachFailedCheckShowsItsBoxInOrder) {
  struct Case {
    const char *file, *editor, *runner, *fop, *command;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a.txt", "notepad.exe", "rungui.exe", "", "", {}},
      {"", "notepad.exe", "rungui.exe", "F", "\"?\"", {kNoFile}},
      {"", "", "", "F", "\"?\"", {kNoFile, kNoEditor, kNoRunner}},
      // A text of blanks is not empty.
      {" ", " ", " ", "", "", {}},
      // The FOP check looks for "?" in the runner and needs all three.
      {"a", "e", "run?gui", "", "", {kNoFop}},
      {"a", "e", "run?gui", "F", "", {}},
      {"a", "e", "run?gui", "", "\"?\"", {}},
      {"a", "e", "rungui", "", "", {}},
      {"", "", "?", "", "", {kNoFile, kNoEditor, kNoFop}},
  };
  for (const Case& c : cases) {
    JobFixture f;
    f.Edit([&](JobSettings& s) { s.file = c.file; });
    f.Edit([&](JobSettings& s) { s.editor = c.editor; });
    f.Edit([&](JobSettings& s) { s.runner = c.runner; });
    f.Edit([&](JobSettings& s) { s.writeBackFop = c.fop; });
    f.Edit([&](JobSettings& s) { s.fopTemplate = c.command; });
    EXPECT_EQ(f.job->CheckParameters(), c.boxes.empty()) << c.file << "|" << c.runner;
    EXPECT_EQ(BoxTexts(f), c.boxes) << c.file << "|" << c.runner;
    // The check only reports and returns false. Asking the program to quit is left to the
    // start-up.
    EXPECT_EQ(f.app.quitRequests, 0);
  }
}

TEST(StartUp, WithoutSwitchesOrSettingsFileReportsTheFileAndStillOpensTheEditor) {
  // Editor and runner come from the defaults, so the missing file is the single complaint.
  JobFixture f;
  f.job->FormCreate();

  EXPECT_EQ(f.job->IniFileName(), JobFixture::kIniPath);
  EXPECT_TRUE(f.profiles.FileExists(JobFixture::kIniPath));
  EXPECT_EQ(BoxTexts(f), std::vector<std::string>{kNoFile});
  // The quit is only queued: icon 0, the handle label and the automatic open
  // all come after it.
  EXPECT_EQ(f.journal, (fakes::Journal{"picture NoEditor", "box Kolvareno : Fehler", "quit", "picture Ready",
                                       "launch notepad.exe | ", "picture Updated",
                                       "start minimized on"}));
  EXPECT_EQ(f.job->EditorProcess(), f.launcher.launches.at(0).handle);
}

TEST(StartUp, WithAGoodJobAndAutoOpenOffWaitsReady) {
  // The file and the FOP are given, automatic opening is off and the window is not to start
  // minimized, so the start-up has nothing to report or launch.
  JobFixture f({"/F:C:\\Temp\\a.txt", "/A:XCPFOPX.TMP", "/O:0", "/M:0"});
  f.files.dates["C:\\Temp\\a.txt"] = EncodeDateTime({2026, 12, 16, 10, 15, 36});
  f.job->FormCreate();
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_EQ(f.app.quitRequests, 0);
  EXPECT_EQ(f.view.statePicture, StatePicture::Ready);
  // The handle label reads 0 while no editor has been started.
  EXPECT_EQ(f.view.editorHandle, "0");
  EXPECT_EQ(f.view.fileDate, "16.12.26 10:15:36");
  EXPECT_TRUE(f.launcher.launches.empty());
  EXPECT_FALSE(f.tray.startMinimized);
}

// The help itself comes with the window's first activation (checked end to
// end under Wine); the start-up only leaves it pending.
TEST(StartUp, TheHelpSwitchKeepsTheProgramOutOfTheTrayAndLeavesTheHelpPending) {
  struct Case {
    // Both lists name a file and switch automatic opening off, so they differ in the /? alone.
    std::vector<std::string> parameters;
    bool helpPending, startMinimized;
  } cases[] = {
      {{"/F:a.txt", "/O:0", "/?"}, true, false},
      {{"/F:a.txt", "/O:0"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.helpPending ? "with /?" : "without /?");
    JobFixture f(c.parameters);
    f.tray.startMinimized = !c.startMinimized;  // so that only the job's word counts
    f.job->FormCreate();
    EXPECT_EQ(f.job->ShowHelpPending(), c.helpPending);
    // The pending help overrides the tray for this start only: with /? the window must stay
    // visible although the minimized setting is on.
    EXPECT_EQ(f.tray.startMinimized, c.startMinimized);
    EXPECT_TRUE(f.view.settings.minimized);  // the setting itself stays as it was
    EXPECT_EQ(f.help.shows, 0);
  }
}

TEST(StartUp, TheSettingsFileLiesBesideTheProgramWhateverItsName) {
  JobFixture f({"/O:0"});
  f.services.ProgramPath = "D:\\Werkzeug\\anders.exe";
  f.job->FormCreate();
  EXPECT_EQ(f.job->IniFileName(), "D:\\Werkzeug\\Kolvareno.Ini");
}

}  // namespace
}  // namespace kolvareno
