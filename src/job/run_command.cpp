// The write-backs and the final FOP in the job's one FOP slot.
#include "job/fm_kolvareno.h"
#include "job/scope_exit.h"

namespace kolvareno {

bool TFmKolvareno::RunWriteBacks(WhileWritten whileWritten) {
  // Once the end is asked for, from wherever, no FOP starts.
  if (RunEnding()) return false;
  // A finish queued into these write-backs, or running them, is given back
  // when an error ends it, its final FOP included, so that Fertig can be
  // tried again.
  OnUnwind rollBack([this] {
    if (FPhase == JobPhase::Finishing) RollBackFinish();
  });
  bool ok = false;
  {
    FFop = RunningFop::WriteBack;
    const ScopeExit freed([this] { FFop = RunningFop::None; });
    do {
      FPending.writeBack = false;
      const WriteBackOutcome outcome = FWriteBack.WriteBackOnce(whileWritten);
      ok = outcome != WriteBackOutcome::Failed && outcome != WriteBackOutcome::RunEnds;
      Landed(outcome);
      // One the user asked for meanwhile waits for the save like any command.
      whileWritten = WhileWritten::Wait;
    } while (FPending.writeBack && !RunEnding());
    FPending.writeBack = false;
  }
  if (FPending.finish) CompleteFinish(ok);
  return ok;
}

void TFmKolvareno::RunFinalFop() {
  if (RunEnding()) return;
  FFop = RunningFop::FinalFop;
  const ScopeExit freed([this] { FFop = RunningFop::None; });
  Landed(FWriteBack.RunFinalFop());
}

}  // namespace kolvareno
