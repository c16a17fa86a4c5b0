// Where the edit job stands, and what each command and each tick of the
// watch timer does there. Every command and tick enters the job through
// one gate (TFmKolvareno::Handle) that asks DecideJobEvent, so the answer
// for a moment is written down once, in the table behind it.
#pragma once

#include <cstddef>
#include <iosfwd>

namespace kolvareno {

enum class JobPhase {
  Idle,         // no editor: before the first open, after a failed one, after the end handling
  Opening,      // the editor is being started, the shell's own error box included
  Watching,     // the editor runs; each tick looks at it and at the file
  HandedOff,    // the editor handed the file to an instance of itself and ended; the file is watched until Fertig or an Öffnen that starts the editor
  EndHandling,  // the editor has ended: its last write-back or question, the final FOP, then idle or the end
  Finishing,    // Fertig: its write-back, the final FOP where it is owed, then the end
  Ending,       // the end of the run is asked for: nothing more is started
};

// Everything that enters the job: the window's six commands, whichever
// button or menu item the user takes to one, so that a command behaves the
// same from everywhere; the watch timer's tick; the end of the Windows
// session.
enum class JobEvent {
  Open,          // Öffnen
  ReWrite,       // Aktualisieren
  Ready,         // Fertig
  Discard,       // Verwerfen and the close box: ends the run at once, nothing else
  SaveSettings,  // Parameter
  Help,          // Hilfe
  Tick,          // the watch timer
  SessionEnds,   // the Windows session ends: the run ends as at Verwerfen
};
constexpr std::size_t kJobPhaseCount = 7;
constexpr std::size_t kJobEventCount = 8;

// One FOP at a time, whoever asked for it. A write-back holds the slot from
// its start to the end of its failure box.
enum class RunningFop { None, WriteBack, FinalFop };

enum class JobAct {
  Run,             // now
  QueueWriteBack,  // one more write-back once the running one is done or the open question answered
  QueueFinish,     // the whole finish once the running write-back is done
  Refuse,          // nothing at all
  FinishAfter,   // the end handling goes on as it would, then ends the run (Fertig during it)
  End,           // the run ends: no write-back, no FOP, nothing saved
};

// What the table's answers leave to do once the moment for it comes, beside
// the phase.
struct PendingRequests {
  bool writeBack = false;  // QueueWriteBack: one more write-back after the running one or the question
  bool finish = false;     // QueueFinish: the finish, once the running write-back is done
  bool finishAfterEndHandling = false;  // FinishAfter: the end handling goes on, then the run ends
  // The finish owes the final FOP: the editor handed the file over, so its
  // end, which would run it, never comes.
  bool finalFopDue = false;
};

struct JobRule {
  JobPhase phase;
  JobEvent event;
  JobAct whenFree, duringWriteBack, duringFinalFop;
};

// The table is dense: row phase × kJobEventCount + event holds that cell.
struct JobRuleRange {
  const JobRule* first;
  const JobRule* last;
  const JobRule* begin() const { return first; }
  const JobRule* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

// Every row of the table: each phase with each event, in that order.
JobRuleRange JobRules();

JobAct DecideJobEvent(JobPhase phase, JobEvent event, RunningFop running);

// Each value's own name as it is spelled here ("HandedOff", "ReWrite"), and
// that name written to a stream, so that a test that compares these values
// shows them by name. The program itself does not use them
// (job_value_names.cpp).
const char* JobPhaseName(JobPhase phase);
const char* JobEventName(JobEvent event);
const char* RunningFopName(RunningFop running);
const char* JobActName(JobAct act);
std::ostream& operator<<(std::ostream& out, JobPhase phase);
std::ostream& operator<<(std::ostream& out, JobEvent event);
std::ostream& operator<<(std::ostream& out, RunningFop running);
std::ostream& operator<<(std::ostream& out, JobAct act);

}  // namespace kolvareno
