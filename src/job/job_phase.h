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
  Watching,     // the editor runs; each tick looks at it and at the file
  HandedOff,    // the editor handed the file to an instance of itself and ended; the file is watched until Fertig or an Öffnen that starts the editor
  EndHandling,  // the editor has ended: its last write-back or question, the final FOP, then idle or the end
  Finishing,    // Fertig: its write-back, the final FOP where it is owed, then the end
  Ending,       // the end of the run is asked for: nothing more is started
};

enum class JobEvent { Open, ReWrite, Ready, Discard, SaveSettings, Help, Tick };

// One FOP at a time, whoever asked for it. A write-back holds the slot from
// its start to the end of its failure box.
enum class RunningFop { None, WriteBack, FinalFop };

enum class JobAct {
  Run,           // now
  Queue,         // once the running FOP is done (ReWrite: one more write-back; Ready: the whole finish)
  Refuse,        // nothing at all
  FinishAfter,   // the end handling goes on as it would, then ends the run (Fertig during it)
  End,           // the run ends: no write-back, no FOP, nothing saved
};

// What the table's answers leave to do once the moment for it comes, beside
// the phase.
struct PendingRequests {
  bool writeBack = false;  // Queue of Aktualisieren: one more write-back after the running one or the question
  bool finish = false;     // Queue of Fertig: the finish, once the running write-back is done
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

struct JobRuleRange {
  const JobRule* first;
  const JobRule* last;
  const JobRule* begin() const { return first; }
  const JobRule* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

// Every row of the table: each phase with each event.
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
