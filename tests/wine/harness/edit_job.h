// A whole edit job set up for kolvareno.exe as the ERP would start it: the
// file, the scripted editor, the fake runner with its log and its store of
// every text it was given. Shared by the tests that drive whole jobs.
#pragma once

#include <string>
#include <vector>

#include "wine/harness/fake_peers.h"
#include "wine/harness/rig.h"

namespace kolvareno::rig {

extern const std::string kWriteBackFop;
extern const std::string kFinalFop;
// Long enough for a whole job with slow runners under load and emulation.
constexpr DWORD kJobMs = 30000;

// How many of the lines contain `text`.
int CountContaining(const std::vector<std::string>& lines, const std::string& text);

// Whether each run ended before the next began.
bool OneAtATime(const std::vector<RunnerRun>& runs);

// What the fake runner's /append store holds: one entry per run, in order.
std::vector<std::string> StoreEntries(const std::string& path);

// An edit job on "auftrag 1.txt" (a blank in its name, as temporary files
// of the ERP may have) with the scripted editor and the fake runner.
struct EditJob {
  // The editor is copied under `editorName` when given, so that its
  // processes can be told from those of other tests.
  explicit EditJob(const std::string& editorName = "scripted_editor.exe");

  ProgramRun run;
  std::string file = run.Folder().File("auftrag 1.txt");
  std::string editorName;
  std::string editor;
  std::string editorLog = run.Folder().File("editor.log");
  std::string runner;
  std::string runnerLog = run.Folder().File("runner.log");
  std::string store = run.Folder().File("store.txt");

  // The editor's script, and the runner's options besides its log and its
  // store of every text it was given. They come after those in the
  // runner's instructions, so that a /when among them scopes only them.
  bool Prepare(const std::string& script, const std::string& runnerOptions = "/ms:300");
  // New options for the runner's next runs; the log and the store stay.
  bool SetRunnerOptions(const std::string& runnerOptions);
  // A new script for the editor's next start.
  bool SetEditorScript(const std::string& script);
  // Starts the program on the job, with `more` switches; one of them named
  // as a switch of the job's (/M:, /Q:, ...) replaces that one.
  bool Start(std::vector<std::string> more = {});
  std::vector<RunnerRun> RunnerRuns() const { return ReadRunnerLog(runnerLog); }
  std::vector<std::string> RunnerCommandLines() const;
  // What the editor has logged so far, a line each.
  std::vector<std::string> EditorLogLines() const { return SplitLines(ReadFileBytes(editorLog).value_or("")); }
  // Whether a run of `fop` has begun and not yet ended.
  bool FopRunning(const std::string& fop) const;
};

// An edit job whose program keeps its copies of saves the ERP never took in
// its scratch folder: LOCALAPPDATA points there.
struct CopyingEditJob : EditJob {
  CopyingEditJob();
  std::string appData = run.Folder().File("Lokal");
  std::string copies = appData + "\\Kolvareno\\Sicherung\\";
  // The names of the copies kept, sorted.
  std::vector<std::string> CopyNames() const { return FileNamesIn(copies); }
  // The line the run logs when it has kept the file as the copy `name`.
  std::string KeptLine(const std::string& name) const;
};

}  // namespace kolvareno::rig
