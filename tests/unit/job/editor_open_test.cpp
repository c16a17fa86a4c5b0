/*
 * Checks what opening the editor does to the job, its window, its log and the launched process,
 * using fakes in place of the platform. Opened supplies the settings and the clock; a test then
 * adjusts settings or fakes, calls OpenEditor and reads the results from the launcher, the view
 * and the job. Settings have to be edited before that call, since a job that already holds an
 * editor ignores a further one. The last test follows the process handle to its release.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;

struct Opened : JobFixture {
  Opened() {
    Edit([](JobSettings& s) {
      s.file = "C:\\Temp\\a b.txt";
      s.editor = "notepad.exe";
    });
    clock.now = EncodeDateTime({2026, 12, 16, 12, 0, 0});
  }
};

TEST(OpenEditor, StartsTheEditorOnTheFileAndMarksItsDate) {
  Opened f;
  f.files.dates["C:\\Temp\\a b.txt"] = EncodeDateTime({2026, 12, 16, 10, 15, 36});
  f.Edit([](JobSettings& s) { s.editorParameters = "-n"; });
  f.Edit([](JobSettings& s) { s.minimized = true; });
  f.job->OpenEditor();

  // ASSERT and not EXPECT, because the lines below index the first launch.
  ASSERT_EQ(f.launcher.launches.size(), 1u);
  // Parameters, one blank and the file name, quoted for its blank.
  EXPECT_EQ(f.launcher.launches[0].parameters, "-n \"C:\\Temp\\a b.txt\"");
  const ProcessHandle h = f.launcher.launches[0].handle;
  EXPECT_EQ(f.job->EditorProcess(), h);
  // The clock stands at 12:00:00 and the file's date at 10:15:36, so a mark taken from the clock
  // would not match.
  EXPECT_EQ(f.job->LastUpdate(), f.job->FileDate());
  EXPECT_EQ(f.LogTexts(), (std::vector<std::string>{
                              "Datei C:\\Temp\\a b.txt gefunden, Dateidatum:16.12.26 10:15:36",
                              "Öffnen notepad.exe erfolgreich, Handle:" + std::to_string(h)}));
  EXPECT_EQ(f.view.editorHandle, std::to_string(h));
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
  EXPECT_TRUE(f.view.timerRunning);
  EXPECT_EQ(f.view.caption, "Kolvareno - C:\\Temp\\a b.txt");
  EXPECT_TRUE(f.view.minimized);

  // While the job holds an editor, opening does nothing at all.
  const auto journal = f.journal;
  // Both the journal and the line count are taken as copies before the second call, so that any
  // request or log line it adds shows up as a difference.
  const auto lines = f.view.log.size();
  f.job->OpenEditor();
  EXPECT_EQ(f.journal, journal);
  EXPECT_EQ(f.view.log.size(), lines);
}

TEST(OpenEditor, AMissingFileIsLoggedAndTheEditorStartsAllTheSame) {
  Opened f;
  // No date was entered for the file in this test, which is what makes it missing.
  f.job->OpenEditor();
  EXPECT_EQ(f.LogTexts().at(0), "Datei C:\\Temp\\a b.txt nicht gefunden.");
  EXPECT_EQ(f.view.lastUpdate, "30.12.99 00:00:00");
  EXPECT_EQ(f.launcher.launches.at(0).parameters, "\"C:\\Temp\\a b.txt\"");
  EXPECT_NE(f.job->EditorProcess(), 0u);
}

TEST(OpenEditor, AFailedStartLeavesTheJobIdle) {
  Opened f;
  f.launcher.failLaunches = true;
  f.Edit([](JobSettings& s) { s.minimized = true; });
  // A caption left from before, so that the plain "Kolvareno" expected below proves a reset and
  // not merely an untouched window.
  f.view.caption = "Kolvareno - x";
  f.job->OpenEditor();
  EXPECT_EQ(f.job->EditorProcess(), 0u);
  EXPECT_EQ(f.view.editorHandle, "0");
  EXPECT_EQ(f.view.statePicture, StatePicture::NoEditor);
  EXPECT_EQ(f.LogTexts().back(), "Öffnen notepad.exe gescheitert.");
  EXPECT_FALSE(f.view.timerRunning);
  EXPECT_EQ(f.view.caption, "Kolvareno");
  // The setting asks for a minimized window, but that is honoured only after a successful start.
  EXPECT_FALSE(f.view.minimized);
  // A later try may succeed.
  f.launcher.failLaunches = false;
  f.job->OpenEditor();
  EXPECT_NE(f.job->EditorProcess(), 0u);
}

TEST(OpenEditor, StartsTheEditorWithItsParametersAndTheFileAsOneArgument) {
  struct Case {
    const char* file;
    const char* editor;
    const char* parameters;
    const char* program;  // the program started
    const char* tail;     // and the parameters it is given
  } cases[] = {
      {"C:\\Temp\\a b.txt", "notepad.exe", "", "notepad.exe", "\"C:\\Temp\\a b.txt\""},
      {"\"C:\\Temp\\a b.txt\"", "notepad.exe", "", "notepad.exe", "\"C:\\Temp\\a b.txt\""},  // quoted already
      {"C:\\Temp\\ab.txt", "notepad.exe", "", "notepad.exe", "C:\\Temp\\ab.txt"},
      // No editor: the file is opened as a document, by its name, not as a
      // command line: no quotes.
      {"C:\\Temp\\a b.txt", "", "", "", "C:\\Temp\\a b.txt"},
      {"C:\\Temp\\a b.txt", "", "/ro", "", "/ro C:\\Temp\\a b.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", editor \"" + c.editor + "\", parameters \"" + c.parameters + "\"");
    // A fresh fixture for each case: a job still holding the previous case's editor would start
    // nothing.
    Opened f;
    f.Edit([&](JobSettings& s) { s.file = c.file; });
    f.Edit([&](JobSettings& s) { s.editor = c.editor; });
    f.Edit([&](JobSettings& s) { s.editorParameters = c.parameters; });
    f.job->OpenEditor();
    ASSERT_EQ(f.launcher.launches.size(), 1u);
    EXPECT_EQ(f.launcher.launches[0].program, c.program);
    EXPECT_EQ(f.launcher.launches[0].parameters, c.tail);
  }
}

TEST(ProcessHandle, IsReleasedWhenTheJobForgetsIt) {
  ProcessHandle h = 0;
  {
    Opened f;
    f.job->OpenEditor();
    h = f.job->EditorProcess();
    EXPECT_TRUE(f.launcher.released.empty());
    // Destroys the job while the fixture lives on, so the launcher's record can still be read. The
    // list was empty just before, so the single release of h comes from this step.
    f.job.reset();
    EXPECT_EQ(f.launcher.released, std::vector<ProcessHandle>{h});
  }
}

}  // namespace
}  // namespace kolvareno
