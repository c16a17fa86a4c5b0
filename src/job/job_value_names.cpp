// The job's values by name, for the tests' messages. Kept apart from the
// code the program runs: the program shows none of these names, and the
// stream output would bring the C++ stream library along, larger than the
// whole program. Only the tests reach this file.
#include <ostream>

#include "job/job_phase.h"
#include "job/job_view.h"
#include "job/save_in_progress.h"
#include "job/write_back.h"

namespace kolvareno {

// No default in these switches: the compiler names a value left out.
const char* JobPhaseName(JobPhase phase) {
  switch (phase) {
    case JobPhase::Idle: return "Idle";
    case JobPhase::Opening: return "Opening";
    case JobPhase::Watching: return "Watching";
    case JobPhase::HandedOff: return "HandedOff";
    case JobPhase::EndHandling: return "EndHandling";
    case JobPhase::Finishing: return "Finishing";
    case JobPhase::Ending: return "Ending";
  }
  return "?";
}

const char* JobEventName(JobEvent event) {
  switch (event) {
    case JobEvent::Open: return "Open";
    case JobEvent::ReWrite: return "ReWrite";
    case JobEvent::Ready: return "Ready";
    case JobEvent::Discard: return "Discard";
    case JobEvent::SaveSettings: return "SaveSettings";
    case JobEvent::Help: return "Help";
    case JobEvent::Tick: return "Tick";
    case JobEvent::SessionEnds: return "SessionEnds";
  }
  return "?";
}

const char* WriteBackOutcomeName(WriteBackOutcome outcome) {
  switch (outcome) {
    case WriteBackOutcome::Sent: return "Sent";
    case WriteBackOutcome::Failed: return "Failed";
    case WriteBackOutcome::HeldBack: return "HeldBack";
    case WriteBackOutcome::NextTick: return "NextTick";
    case WriteBackOutcome::RunEnds: return "RunEnds";
  }
  return "?";
}

const char* RunningFopName(RunningFop running) {
  switch (running) {
    case RunningFop::None: return "None";
    case RunningFop::WriteBack: return "WriteBack";
    case RunningFop::FinalFop: return "FinalFop";
  }
  return "?";
}

const char* JobActName(JobAct act) {
  switch (act) {
    case JobAct::Run: return "Run";
    case JobAct::QueueWriteBack: return "QueueWriteBack";
    case JobAct::QueueFinish: return "QueueFinish";
    case JobAct::Refuse: return "Refuse";
    case JobAct::FinishAfter: return "FinishAfter";
    case JobAct::End: return "End";
  }
  return "?";
}

const char* SaveProgressName(SaveProgress progress) {
  switch (progress) {
    case SaveProgress::Whole: return "Whole";
    case SaveProgress::Writing: return "Writing";
    case SaveProgress::LeftOpen: return "LeftOpen";
  }
  return "?";
}

const char* StatePictureName(StatePicture picture) {
  switch (picture) {
    case StatePicture::Ready: return "Ready";
    case StatePicture::Updated: return "Updated";
    case StatePicture::NoEditor: return "NoEditor";
    case StatePicture::Changed: return "Changed";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, JobPhase phase) { return out << JobPhaseName(phase); }
std::ostream& operator<<(std::ostream& out, JobEvent event) { return out << JobEventName(event); }
std::ostream& operator<<(std::ostream& out, RunningFop running) { return out << RunningFopName(running); }
std::ostream& operator<<(std::ostream& out, JobAct act) { return out << JobActName(act); }
std::ostream& operator<<(std::ostream& out, SaveProgress progress) { return out << SaveProgressName(progress); }
std::ostream& operator<<(std::ostream& out, StatePicture picture) { return out << StatePictureName(picture); }

}  // namespace kolvareno
