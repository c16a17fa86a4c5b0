#include "job/fm_kolvareno.h"

#include <string>

namespace kolvareno {

TFmKolvareno::TFmKolvareno(JobView& view, JobServices& services)
    : View(view),
      S(services),
      FShownFile(view.Settings().file),
      FWriteBack(*this, services) {
  View.SetOnSettingsEdited([this](const JobSettings& edited) { SettingsEdited(edited); });
  View.SetOnTick([this] { Timer1Timer(); });
}

TFmKolvareno::~TFmKolvareno() {
  // Both handlers capture this, so the view must let go of them before the job is gone.
  View.SetOnSettingsEdited(nullptr);
  View.SetOnTick(nullptr);
}

void TFmKolvareno::Handle(JobEvent event) {
  switch (DecideJobEvent(FPhase, event, FFop)) {
    case JobAct::Refuse:
      return;
    case JobAct::End:
      EndRun();
      return;
    case JobAct::FinishAfter:
      FPending.finishAfterEndHandling = true;
      return;
    case JobAct::QueueWriteBack:
      FPending.writeBack = true;
      return;
    case JobAct::QueueFinish:
      QueueFinish();
      return;
    case JobAct::Run:
      break;
  }
  switch (event) {
    case JobEvent::Open: StartEditor(); break;
    case JobEvent::ReWrite: RunWriteBacks(); break;
    case JobEvent::Ready: StartFinish(); break;
    case JobEvent::SaveSettings: SaveSettings(); break;
    case JobEvent::Help: S.Help.Show(); break;
    case JobEvent::Tick: Watch(); break;
    // Ending is the table's own answer to these, never Run.
    case JobEvent::Discard:
    case JobEvent::SessionEnds: EndRun(); break;
  }
}

void TFmKolvareno::SetPhase(JobPhase phase) {
  const bool wasHandedOff = FPhase == JobPhase::HandedOff;
  FPhase = phase;
  UpdateTimer();
  if (wasHandedOff != (phase == JobPhase::HandedOff)) ShowHandOffHint(phase == JobPhase::HandedOff);
}

void TFmKolvareno::UpdateTimer() {
  const bool watched = FPhase == JobPhase::Watching || FPhase == JobPhase::HandedOff;
  View.RunWatchTimer(watched && FWatchPauses == 0);
}

void TFmKolvareno::PauseWatch() {
  ++FWatchPauses;
  UpdateTimer();
}

// Each call must match one PauseWatch: after two pauses the first resume leaves the count at 1 and
// the timer off.
void TFmKolvareno::ResumeWatch() {
  --FWatchPauses;
  UpdateTimer();
}

void TFmKolvareno::SetEditorProcess(ProcessHandle process) {
  // Storing the handle already held must not replace it, because replacing releases the old one.
  if (process != FEditorProcess.Get()) FEditorProcess = HeldProcess(S.Launcher, process);
  View.ShowEditorHandle(std::to_string(process));
}

void TFmKolvareno::EndRun() {
  // The end stands first: whatever the copy meets cannot start anything.
  SetPhase(JobPhase::Ending);
  FSessionEndWaits = false;
  S.App.AllowSessionEnd();
  // The copy may wait for a save still being written, the window live; the
  // loop's end is asked for only after it, so that the wait can dispatch.
  FWriteBack.KeepUnsentCopy(!FQuitRequested);
  if (!FQuitRequested) {
    FQuitRequested = true;
    S.App.RequestQuit();
  }
}

void TFmKolvareno::RunEndedMeanwhile() {
  // A session's end that waited for the FOP ends the run now. Any other end
  // met inside a wait is a request on its way already: ours, or one from
  // outside the job, whose copy is still to be kept.
  if (!FSessionEndWaits) {
    if (FPhase == JobPhase::Ending) return;
    FQuitRequested = true;
  }
  EndRun();
}

void TFmKolvareno::Landed(WriteBackOutcome outcome) {
  if (outcome == WriteBackOutcome::RunEnds || (FSessionEndWaits && !FWriteBack.FopInFlight())) RunEndedMeanwhile();
}

}  // namespace kolvareno
