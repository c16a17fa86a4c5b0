// Watching the editor and the file on the timer's ticks, the end handling
// once the editor has ended, and the finish sequence.
#include "job/flag_scope.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

// An editor that ends this soon after its start has handed the file to an
// instance of itself that was running already; the user edits on there.
constexpr std::uint64_t kHandOffMs = 2000;

}  // namespace

void TFmKolvareno::Timer1Timer() {
  // A tick inside a write-back (its wait, its DDE request, its box) or
  // inside the end handling leaves the work to them: the write-back takes
  // any further save along, the end handling runs once per editor.
  if (FWriteBackRunning || FEndHandlingRunning || FQuitting) return;
  if (FHandedOff) {
    WatchFile();
    return;
  }
  ProcessStatus status;
  if (FEditorProcess != 0) status = S.Launcher.QueryProcess(FEditorProcess);
  if (status.running) {
    WatchFile();
    return;
  }
  if (FEditorProcess != 0) {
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
  RefreshFileDate();
  const FileStamp now = S.Files.GetFileStamp(C.EdFile.Text());
  if (!IsChange(now)) return;
  ShowStateIcon(3);
  // A save whose write-back failed is not tried again on every tick; the
  // next save, the end handling or Fertig write it back.
  const bool failedBefore = FFailedStamp && *FFailedStamp == now;
  if (C.CBAutoUpdate.Checked() && !failedBefore) WriteBack();
}

void TFmKolvareno::EditorHandedOff() {
  AddLog(C.EdEdit.Text() + " sofort beendet, Datei wird weiter überwacht.");
  SetEditorProcess(0);
  FHandedOff = true;
}

void TFmKolvareno::EditorClosed() {
  SetEditorProcess(0);
  FHandedOff = false;
  ShowStateIcon(2);
  AddLog(C.EdEdit.Text() + " geschlossen");
  C.Timer1.SetEnabled(false);
  C.Self.SetCaption("Kolvareno");
}

void TFmKolvareno::EndHandling() {
  FlagScope ending(FEndHandlingRunning);
  EditorClosed();
  RefreshFileDate();
  if (IsChange(S.Files.GetFileStamp(C.EdFile.Text()))) {
    if (C.CBAutoUpdate.Checked() || C.CbSaveExit.Checked()) {
      WriteBack();
    } else {
      ShowStateIcon(3);
      const std::string question =
          C.EdFile.Text() + "\rnicht aktualisiert !\r\rJetzt aktualisieren ?";
      if (S.Boxes.Show(question, "Warnung", BoxButtons::YesNo, BoxIcon::Question) == BoxResult::Yes)
        WriteBack();
    }
  }
  // Verwerfen or Fertig during the write-back have ended the job already.
  if (FQuitting) return;
  RunFinalFop();
  if (FQuitting) return;
  if (C.CbAutoExit.Checked())
    EndRun();
  else
    ShowStateIcon(0);
}

void TFmKolvareno::FinishJob() {
  if (FQuitting || FFinishPending) return;
  // The editor's end would have run the final FOP; one that handed the file
  // over never shows its end, so Fertig runs it.
  const bool finalFopDue = FHandedOff;
  SetEditorProcess(0);
  FHandedOff = false;
  C.Timer1.SetEnabled(false);
  if (FWriteBackRunning) {
    // Inside a write-back's wait or box: that write-back ends the job when
    // it is done, so that this one's write-back is not lost.
    FFinishPending = true;
    FFinishRunsFinalFop = finalFopDue;
    FWriteBackPending = true;
    return;
  }
  WriteBack();
  if (finalFopDue && !FQuitting) RunFinalFop();
  EndRun();
}

void TFmKolvareno::EndRun() {
  FQuitting = true;
  S.App.RequestQuit();
}

}  // namespace kolvareno
