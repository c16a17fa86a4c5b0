// Watching the editor and the file on the timer's ticks, the end handling
// once the editor has ended, and the finish.
#include "job/fm_kolvareno.h"
#include "job/scope_exit.h"

namespace kolvareno {
namespace {

// An editor that ends this soon after its start has handed the file to an
// instance of itself that was running already; the user edits on there.
constexpr std::uint64_t kHandOffMs = 2000;

// What the user is to know after a hand-off: the window waits for Fertig,
// which the user would not look for once the edit goes on elsewhere. The
// tooltip holds 63 bytes, so it says it short.
constexpr char kHandOffExplained[] =
    "Die Datei bleibt überwacht; Fertig beendet die Bearbeitung nach dem letzten Speichern.";
constexpr char kHandOffHint[] = "Kolvareno: Datei überwacht; Fertig nach dem letzten Speichern";

}  // namespace

void TFmKolvareno::Watch() {
  if (FPhase == JobPhase::HandedOff) {
    WatchFile();
    return;
  }
  ProcessStatus status;
  if (FEditorProcess) status = S.Launcher.QueryProcess(FEditorProcess.Get());
  if (status.running) {
    WatchFile();
    return;
  }
  if (FEditorProcess) {
    const std::uint64_t ran = status.ranMs.value_or(S.Time.MonotonicMs() - FEditorStartMs);
    if (ran < kHandOffMs) {
      EditorHandedOff();
      WatchFile();
      return;
    }
  }
  EndHandling();
}

void TFmKolvareno::WatchFile() {
  const FileStamp now = RefreshFile();
  if (!FWriteBack.IsChange(now)) return;
  ShowStateIcon(StatePicture::Changed);
  // A save whose write-back failed is not tried again on every tick; the
  // next save, the end handling or Fertig write it back.
  if (Settings().autoUpdate && FWriteBack.WatchMayTry(now)) RunWriteBacks(WhileWritten::NextTickSees);
}

void TFmKolvareno::EditorHandedOff() {
  AddLog(Settings().editor + " sofort beendet, Datei wird weiter überwacht.");
  AddLog(kHandOffExplained);
  SetEditorProcess(0);
  SetPhase(JobPhase::HandedOff);
  // Minimised into the tray, the window that waits for Fertig would sit
  // where nobody looks while the user edits on in the other instance.
  S.App.BringUp();
}

void TFmKolvareno::ShowHandOffHint(bool handedOff) {
  if (handedOff) {
    FUsualHint = S.Tray.Hint();
    S.Tray.SetHint(kHandOffHint);
  } else {
    S.Tray.SetHint(FUsualHint);
  }
}

void TFmKolvareno::EditorClosed() {
  SetEditorProcess(0);
  ShowStateIcon(StatePicture::NoEditor);
  AddLog(Settings().editor + " geschlossen");
  View.SetCaption("Kolvareno");
}

void TFmKolvareno::EndHandling() {
  SetPhase(JobPhase::EndHandling);
  FPending.finishAfterEndHandling = false;
  // An error inside leaves the job idle, where Öffnen and Fertig work.
  OnUnwind recover([this] {
    FPending.writeBack = false;
    if (FPhase == JobPhase::EndHandling) SetPhase(JobPhase::Idle);
  });
  EditorClosed();
  // A save still under way is waited for: what is asked about, written back
  // and closed by the final FOP is the whole save.
  FileStamp now = RefreshFile();
  if (FWriteBack.IsChange(now)) {
    const WholeSave whole = FWriteBack.AwaitWholeSave(now, WhileWritten::Wait);
    if (whole == WholeSave::RunEnds) Landed(WriteBackOutcome::RunEnds);
    if (whole != WholeSave::Whole) return;
    now = RefreshFile();
  }
  bool writeBack = false;
  if (FWriteBack.IsChange(now)) {
    writeBack = Settings().autoUpdate || Settings().saveExit;
    if (!writeBack) {
      ShowStateIcon(StatePicture::Changed);
      const std::string question = Settings().file + "\rnicht aktualisiert !\r\rJetzt aktualisieren ?";
      writeBack =
          S.Boxes.Show(question, "Warnung", BoxButtons::YesNo, BoxIcon::Question) == BoxResult::Yes;
    }
  }
  // Aktualisieren while the question was open asked for it all the same.
  if ((writeBack || FPending.writeBack) && FPhase == JobPhase::EndHandling) RetryFailedWriteBack(RunWriteBacks());
  // Verwerfen or the close box during the write-back have ended the job.
  if (FPhase != JobPhase::EndHandling) return;
  // The final FOP closes the edit in the ERP, the likeliest moment for the
  // ERP client to delete its file: a save it never took is copied before.
  FWriteBack.KeepUnsentCopy(true);
  if (FPhase != JobPhase::EndHandling) return;
  RunFinalFop();
  // Verwerfen during the final FOP: the run ends, the job goes nowhere else.
  if (FPhase != JobPhase::EndHandling) return;
  if (Settings().autoExit || FPending.finishAfterEndHandling) {
    EndRun();
  } else {
    SetPhase(JobPhase::Idle);
    ShowStateIcon(StatePicture::Ready);
  }
}

void TFmKolvareno::RetryFailedWriteBack(bool writtenBack) {
  // Verwerfen and the close box end the run, in a write-back or a question.
  while (!writtenBack && !RunEnding()) {
    const std::string question = Settings().file + "\rwurde NICHT aktualisiert !\r\rNochmal versuchen ?";
    const bool again = S.Boxes.Show(question, "Warnung", BoxButtons::YesNo, BoxIcon::Question) == BoxResult::Yes;
    // Aktualisieren while the question was open is a write-back all the same.
    if (RunEnding() || (!again && !FPending.writeBack)) return;
    writtenBack = RunWriteBacks();
  }
}

void TFmKolvareno::StartFinish() {
  FBeforeFinish = FPhase;
  // The editor's end would have run the final FOP; one that handed the file
  // over never shows its end, so Fertig runs it.
  FPending.finalFopDue = FPhase == JobPhase::HandedOff;
  SetPhase(JobPhase::Finishing);
  // An error inside gives the job back as it was before Fertig, editor and
  // all, so that Fertig can be tried again.
  OnUnwind rollBack([this] { RollBackFinish(); });
  CompleteFinish(RunWriteBacks());
}

void TFmKolvareno::QueueFinish() {
  // Fertig inside a write-back's wait or box: that write-back is followed by
  // Fertig's own, so that a save made meanwhile is not lost, and the running
  // write-back completes the finish.
  FBeforeFinish = FPhase;
  FPending.finalFopDue = FPhase == JobPhase::HandedOff;
  SetPhase(JobPhase::Finishing);
  FPending.writeBack = true;
  FPending.finish = true;
}

void TFmKolvareno::CompleteFinish(bool writtenBack) {
  FPending.finish = false;
  if (FPhase != JobPhase::Finishing) return;  // Verwerfen came meanwhile
  RetryFailedWriteBack(writtenBack);
  if (FPhase != JobPhase::Finishing) return;
  if (FPending.finalFopDue) {
    FWriteBack.KeepUnsentCopy(true);
    if (FPhase != JobPhase::Finishing) return;
    RunFinalFop();
  }
  if (FPhase != JobPhase::Finishing) return;
  // Only our handle goes; the editor itself stays open.
  SetEditorProcess(0);
  EndRun();
}

void TFmKolvareno::RollBackFinish() {
  FPending.finish = false;
  FPending.writeBack = false;
  FPending.finalFopDue = false;
  if (FPhase == JobPhase::Finishing) SetPhase(FBeforeFinish);
}

}  // namespace kolvareno
