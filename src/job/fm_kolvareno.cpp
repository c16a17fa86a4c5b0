/*
 * Ties the job to its view and sends each event through one gate: Handle puts the phase and the
 * running FOP to DecideJobEvent, then drops the event, ends the run, notes a request in FPending
 * or runs the handler. Phase changes go through SetPhase, which keeps the watch timer in step.
 */
#include "job/fm_kolvareno.h"

#include <string>

namespace kolvareno {

TFmKolvareno::TFmKolvareno(JobView& view, JobServices& services)
    : View(view), S(services), FSettings(view.Settings()), FShownFile(FSettings.file) {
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
    case JobAct::Queue:
      if (event == JobEvent::ReWrite) FPending.writeBack = true;
      if (event == JobEvent::Ready) QueueFinish();
      return;
    case JobAct::Run:
      break;
  }
  switch (event) {
    case JobEvent::Open: StartEditor(); break;
    case JobEvent::ReWrite: RunWriteBacks(); break;
    case JobEvent::Ready: StartFinish(); break;
    case JobEvent::Discard: EndRun(); break;
    case JobEvent::SaveSettings: SaveSettings(); break;
    case JobEvent::Help: S.Help.Show(); break;
    case JobEvent::Tick: Watch(); break;
  }
}

void TFmKolvareno::SetPhase(JobPhase phase) {
  FPhase = phase;
  UpdateTimer();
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
  // Tested before MarkEnding sets the phase, so a repeated call sends no second quit request.
  if (FPhase != JobPhase::Ending) S.App.RequestQuit();
  MarkEnding();
}

void TFmKolvareno::MarkEnding() {
  const bool first = FPhase != JobPhase::Ending;
  // The end stands first: whatever the copy meets cannot hold it up.
  SetPhase(JobPhase::Ending);
  if (first) KeepSaveNotInErp();
}

}  // namespace kolvareno
