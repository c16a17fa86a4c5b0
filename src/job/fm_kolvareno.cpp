#include "job/fm_kolvareno.h"

#include <string>

namespace kolvareno {

TFmKolvareno::TFmKolvareno(JobView& view, JobServices& services)
    : View(view), S(services), FSettings(view.Settings()), FShownFile(FSettings.file) {
  View.SetOnSettingsEdited([this](const JobSettings& edited) { SettingsEdited(edited); });
  View.SetOnTick([this] { Timer1Timer(); });
}

TFmKolvareno::~TFmKolvareno() {
  View.SetOnSettingsEdited(nullptr);
  View.SetOnTick(nullptr);
  // Only our handle goes; the editor itself outlives the program.
  if (FEditorProcess != 0) S.Launcher.ReleaseProcess(FEditorProcess);
}

void TFmKolvareno::Handle(JobEvent event) {
  switch (DecideJobEvent(FPhase, event, FFop)) {
    case JobAct::Refuse:
      return;
    case JobAct::End:
      EndRun();
      return;
    case JobAct::FinishAfter:
      FFinishAfterEndHandling = true;
      return;
    case JobAct::Queue:
      if (event == JobEvent::ReWrite) FWriteBackQueued = true;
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

void TFmKolvareno::ResumeWatch() {
  --FWatchPauses;
  UpdateTimer();
}

void TFmKolvareno::SetEditorProcess(ProcessHandle process) {
  if (FEditorProcess != 0 && FEditorProcess != process) S.Launcher.ReleaseProcess(FEditorProcess);
  FEditorProcess = process;
  View.ShowEditorHandle(std::to_string(process));
}

void TFmKolvareno::EndRun() {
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
