#include "wine/harness/edit_job.h"

#include <algorithm>

namespace kolvareno::rig {

const std::string kWriteBackFop = "XCPFOPX.TMP";
const std::string kFinalFop = "XCPFOPS.TMP";

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

bool OneAtATime(const std::vector<RunnerRun>& runs) {
  // An end below 0 marks a run that has not finished. The last run's own end is not looked at, and
  // no runs or a single one pass.
  for (std::size_t i = 1; i < runs.size(); ++i)
    if (runs[i - 1].end < 0 || runs[i - 1].end > runs[i].start) return false;
  return true;
}

std::vector<std::string> StoreEntries(const std::string& path) {
  std::vector<std::string> entries;
  std::string current;
  for (const std::string& line : SplitLines(ReadFileBytes(path).value_or(""))) {
    // An entry counts only once its "----" line is there; text after the last one is dropped.
    // Lines are joined without breaks: "a", "b", "----" gives "ab".
    if (line == "----") {
      entries.push_back(current);
      current.clear();
    } else {
      current += line;
    }
  }
  return entries;
}

EditJob::EditJob(const std::string& editorName)
    : editorName(editorName), editor(run.Folder().CopyFromExeDirectory("scripted_editor.exe", editorName)) {}

bool EditJob::Prepare(const std::string& script, const std::string& runnerOptions) {
  // The empty options are only a placeholder that SetRunnerOptions overwrites below.
  runner = PutFakeRunner(run.Folder(), "");
  return !editor.empty() && !runner.empty() && SetRunnerOptions(runnerOptions) &&
         WriteFileBytes(file, "alt\r\n") && SetEditorScript(script);
}

bool EditJob::SetEditorScript(const std::string& script) {
  // The script is read beside the editor under the editor's own name.
  const std::string stem = editorName.substr(0, editorName.find_last_of('.'));
  return WriteFileBytes(run.Folder().File(stem + ".script"), script);
}

bool EditJob::SetRunnerOptions(const std::string& runnerOptions) {
  return WriteFileBytes(run.Folder().File("fake_runner.cfg"), "/log:" + runnerLog + "\r\n/copy:" + file +
                                                                  "\r\n/store:" + store + "\r\n/append\r\n" +
                                                                  runnerOptions + "\r\n");
}

bool EditJob::Start(std::vector<std::string> more) {
  const std::vector<std::string> defaults{"/E:" + editor,     "/C:/log:" + editorLog, "/R:" + runner, "/Q:kein",
                                          "/A:" + kWriteBackFop, "/S:" + kFinalFop,      "/M:0"};
  // The program takes one value of a switch given twice, not the last one:
  // a switch of the test's own stands instead of the default.
  std::vector<std::string> switches{"\"/F:" + file + "\""};
  for (const std::string& given : defaults) {
    const std::string name = given.substr(0, given.find(':') + 1);
    const bool replaced = std::any_of(more.begin(), more.end(),
                                      [&](const std::string& word) { return word.rfind(name, 0) == 0; });
    if (!replaced) switches.push_back(given);
  }
  switches.insert(switches.end(), more.begin(), more.end());
  return run.StartSettled(switches);
}

std::vector<std::string> EditJob::RunnerCommandLines() const {
  std::vector<std::string> lines;
  for (const RunnerRun& r : RunnerRuns()) lines.push_back(r.commandLine);
  return lines;
}

bool EditJob::FopRunning(const std::string& fop) const {
  for (const RunnerRun& r : RunnerRuns())
    if (r.end < 0 && r.commandLine.find(fop) != std::string::npos) return true;
  return false;
}

CopyingEditJob::CopyingEditJob() { run.SetEnvironment("LOCALAPPDATA", appData); }

std::string CopyingEditJob::KeptLine(const std::string& name) const {
  return "Datei " + file + " nicht im ERP, gesichert als " + copies + name + ".";
}

}  // namespace kolvareno::rig
