#include "job/job_phase.h"

#include <iterator>

namespace kolvareno {
namespace {

using P = JobPhase;
using E = JobEvent;
constexpr JobAct Run = JobAct::Run, QueueWB = JobAct::QueueWriteBack, QueueFin = JobAct::QueueFinish,
                 Refuse = JobAct::Refuse, FinishAfter = JobAct::FinishAfter, End = JobAct::End;

// Phase, event: when no FOP runs | while a write-back runs | while the final FOP runs.
//
// - Öffnen starts an editor only when none is held and the job is not on its
//   way out; an editor started then would be left behind by the end. After
//   a hand-off the job holds none, so Öffnen starts one and the job watches
//   it from then on. While idle or handed off it may come inside an
//   Aktualisieren's wait: the new editor is watched once that write-back is
//   done.
// - While the editor is being started, which may show the shell's own error
//   box, only Verwerfen, the session's end, Parameter and Hilfe act: another
//   command would start a second editor or a FOP beside the start, whose
//   outcome would then overwrite what the command did.
// - Aktualisieren during a write-back gives one more after it; during the
//   final FOP nothing, since the ERP's edit is being closed. In the end
//   handling and the finish, when no FOP runs (a question is open: whether
//   to write back, or whether to try a failed write-back again), it is a
//   write-back run once the question is answered, whatever the answer.
// - Fertig during a write-back becomes the finish once that write-back is
//   done; during the end handling it lets the end handling run its final
//   FOP once and then ends the run; twice is once. A finish whose last
//   write-back failed asks whether to try again, as the end handling does.
// - Verwerfen, the close box and the session's end end the run from
//   everywhere: no write-back and no FOP is started after them.
// - A tick watches only while the editor or its file is watched and no FOP
//   runs; the running write-back takes any further save along.
// - Parameter and Hilfe do not touch the job and run at any time.
// - No queued request outlives the end handling or the finish to act for a
//   later editor. Aktualisieren queued during a write-back runs once that
//   write-back is done, one queued during a question once it is answered,
//   and either before the final FOP starts; Fertig queued during a
//   write-back finishes the job once that write-back is done. When the run
//   ends meanwhile (Verwerfen, the close box), a queued request is dropped.
// Where a phase never has a FOP of that kind running, its column is never
// asked; it says what the phase would do.
constexpr JobRule kRules[] = {
    {P::Idle, E::Open, Run, Run, Refuse},
    {P::Idle, E::ReWrite, Run, QueueWB, Refuse},
    {P::Idle, E::Ready, Run, QueueFin, Refuse},
    {P::Idle, E::Discard, End, End, End},
    {P::Idle, E::SaveSettings, Run, Run, Run},
    {P::Idle, E::Help, Run, Run, Run},
    {P::Idle, E::Tick, Refuse, Refuse, Refuse},
    {P::Idle, E::SessionEnds, End, End, End},

    {P::Opening, E::Open, Refuse, Refuse, Refuse},
    {P::Opening, E::ReWrite, Refuse, Refuse, Refuse},
    {P::Opening, E::Ready, Refuse, Refuse, Refuse},
    {P::Opening, E::Discard, End, End, End},
    {P::Opening, E::SaveSettings, Run, Run, Run},
    {P::Opening, E::Help, Run, Run, Run},
    {P::Opening, E::Tick, Refuse, Refuse, Refuse},
    {P::Opening, E::SessionEnds, End, End, End},

    {P::Watching, E::Open, Refuse, Refuse, Refuse},
    {P::Watching, E::ReWrite, Run, QueueWB, Refuse},
    {P::Watching, E::Ready, Run, QueueFin, Refuse},
    {P::Watching, E::Discard, End, End, End},
    {P::Watching, E::SaveSettings, Run, Run, Run},
    {P::Watching, E::Help, Run, Run, Run},
    {P::Watching, E::Tick, Run, Refuse, Refuse},
    {P::Watching, E::SessionEnds, End, End, End},

    {P::HandedOff, E::Open, Run, Run, Refuse},
    {P::HandedOff, E::ReWrite, Run, QueueWB, Refuse},
    {P::HandedOff, E::Ready, Run, QueueFin, Refuse},
    {P::HandedOff, E::Discard, End, End, End},
    {P::HandedOff, E::SaveSettings, Run, Run, Run},
    {P::HandedOff, E::Help, Run, Run, Run},
    {P::HandedOff, E::Tick, Run, Refuse, Refuse},
    {P::HandedOff, E::SessionEnds, End, End, End},

    {P::EndHandling, E::Open, Refuse, Refuse, Refuse},
    {P::EndHandling, E::ReWrite, QueueWB, QueueWB, Refuse},
    {P::EndHandling, E::Ready, FinishAfter, FinishAfter, FinishAfter},
    {P::EndHandling, E::Discard, End, End, End},
    {P::EndHandling, E::SaveSettings, Run, Run, Run},
    {P::EndHandling, E::Help, Run, Run, Run},
    {P::EndHandling, E::Tick, Refuse, Refuse, Refuse},
    {P::EndHandling, E::SessionEnds, End, End, End},

    {P::Finishing, E::Open, Refuse, Refuse, Refuse},
    {P::Finishing, E::ReWrite, QueueWB, QueueWB, Refuse},
    {P::Finishing, E::Ready, Refuse, Refuse, Refuse},
    {P::Finishing, E::Discard, End, End, End},
    {P::Finishing, E::SaveSettings, Run, Run, Run},
    {P::Finishing, E::Help, Run, Run, Run},
    {P::Finishing, E::Tick, Refuse, Refuse, Refuse},
    {P::Finishing, E::SessionEnds, End, End, End},

    {P::Ending, E::Open, Refuse, Refuse, Refuse},
    {P::Ending, E::ReWrite, Refuse, Refuse, Refuse},
    {P::Ending, E::Ready, Refuse, Refuse, Refuse},
    {P::Ending, E::Discard, Refuse, Refuse, Refuse},
    {P::Ending, E::SaveSettings, Run, Run, Run},
    {P::Ending, E::Help, Run, Run, Run},
    {P::Ending, E::Tick, Refuse, Refuse, Refuse},
    {P::Ending, E::SessionEnds, Refuse, Refuse, Refuse},
};

// Every cell is written, each at the place that its phase and event give,
// so the lookup below is an index and a missing or misplaced row fails the
// build instead of quietly refusing.
constexpr bool EveryCellInPlace() {
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    if (static_cast<std::size_t>(kRules[i].phase) != i / kJobEventCount) return false;
    if (static_cast<std::size_t>(kRules[i].event) != i % kJobEventCount) return false;
  }
  return true;
}
static_assert(std::size(kRules) == kJobPhaseCount * kJobEventCount, "one row for each phase and event");
static_assert(static_cast<std::size_t>(JobPhase::Ending) + 1 == kJobPhaseCount, "kJobPhaseCount counts the phases");
static_assert(static_cast<std::size_t>(JobEvent::SessionEnds) + 1 == kJobEventCount,
              "kJobEventCount counts the events");
static_assert(EveryCellInPlace(), "the rows go phase by phase, each with its events in order");

}  // namespace

JobRuleRange JobRules() { return {std::begin(kRules), std::end(kRules)}; }

JobAct DecideJobEvent(JobPhase phase, JobEvent event, RunningFop running) {
  const JobRule& rule =
      kRules[static_cast<std::size_t>(phase) * kJobEventCount + static_cast<std::size_t>(event)];
  switch (running) {
    case RunningFop::None: return rule.whenFree;
    case RunningFop::WriteBack: return rule.duringWriteBack;
    case RunningFop::FinalFop: return rule.duringFinalFop;
  }
  return JobAct::Refuse;
}

}  // namespace kolvareno
