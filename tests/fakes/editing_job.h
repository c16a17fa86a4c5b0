// A job in the middle of an edit: its editor runs on the ERP's file, which
// was there at the open, every FOP goes through the command runner, the
// final FOP is set and AutoUpdate is on. The clock stands at 09:00 of a day
// whose 08:00 the file bears; the editor started five seconds ago, past the
// moment at which its end would be a hand-off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fakes/runner_job.h"

namespace kolvareno::fakes {

inline const std::string kFile = "C:\\Temp\\auftrag.txt";
inline const std::string kEditorProgram = "editor.exe";
// The editor's process: the first one the job starts.
constexpr ProcessHandle kEditor = 100;

struct EditingJob : RunnerJob {
  // What the tests of an edit differ in, by default as the settings file's
  // defaults have them.
  struct Setup {
    bool saveExit = true;
    bool autoExit = true;
    // The file at the open: there or not, and its bytes, which the job
    // reads as the ERP's export (none: the job cannot read it).
    bool fileThere = true;
    std::optional<std::string> exported;
    // The answer to every box a test does not answer itself (none: Ok, or
    // Yes to a question).
    std::optional<BoxResult> unanswered;
  };

  explicit EditingJob(const Setup& setup);
  // The next process the job starts runs until a test ends it: an editor.
  void NextEditor() { launcher.lifetimes.push_back({1000000000, 0}); }
  void EndEditor(std::uint32_t exitCode = 0) { launcher.EndProcess(kEditor, exitCode); }
  // The editor ends within two seconds of its start, as one that hands its
  // file to an instance already running does, and the watch's tick sees it.
  void HandOff();
};

}  // namespace kolvareno::fakes
