// Writing back through FOPs: the ERP's command runner or a DDE request to
// the running ERP client runs the FOP that copies the file back.
#include "job/flag_scope.h"
#include "job/fm_kolvareno.h"
#include "job/fop_texts.h"
#include "job/runner_wait.h"

namespace kolvareno {
namespace {

constexpr const char* kDdeTopic = "COMMAND";
constexpr std::uint32_t kDdeTimeoutMs = 10000;

}  // namespace

std::string TFmKolvareno::BuildFopCommand(const std::string& fopName) {
  return FillFopTemplate(C.EdRunFOP.Text(), fopName);
}

bool TFmKolvareno::RunFop(const std::string& fopName) {
  // Only the exact word picks the runner; anything else, in any case of
  // letters, goes over DDE.
  if (C.CB_DDEMode.Text() == "kein") return RunFopByRunGui(fopName);
  return RunFopByDde(fopName);
}

bool TFmKolvareno::RunFopByRunGui(const std::string& fopName) {
  const std::string runner = C.EdRunGUI.Text();
  const std::string arguments = RunnerArguments(BuildFopCommand(fopName), C.EdMandant.Text(), C.EdDDESrv.Text());
  // The watch must not start a second write-back while this one waits.
  const bool timerWasEnabled = C.Timer1.Enabled();
  const ProcessHandle editorBefore = FEditorProcess;
  const bool handedOffBefore = FHandedOff;
  C.Timer1.SetEnabled(false);
  // The timer comes back as it was; but when a command inside the wait
  // opened or forgot an editor, it follows the job as that command left it,
  // so that a new editor is watched and a forgotten one is not.
  auto restoreTimer = [&] {
    const bool editorChanged = FEditorProcess != editorBefore || FHandedOff != handedOffBefore;
    C.Timer1.SetEnabled(editorChanged ? HoldsEditor() && !FQuitting : timerWasEnabled);
  };
  RunnerOutcome outcome = RunnerOutcome::Failed;
  // The shell would open a folder in a window of its own, which neither
  // runs the FOP nor can be told from a runner by its exit.
  const ProcessHandle process = S.Files.IsDirectory(runner) ? 0 : S.Launcher.LaunchProgram(runner, arguments);
  if (process != 0) {
    try {
      outcome = WaitForRunner(process, S.Launcher, S.Pump, S.Time);
    } catch (...) {
      S.Launcher.ReleaseProcess(process);
      restoreTimer();
      throw;
    }
    // Only our handle goes: a runner past the limit runs on by itself.
    S.Launcher.ReleaseProcess(process);
  }
  if (outcome == RunnerOutcome::Abandoned) FQuitting = true;
  restoreTimer();
  return outcome == RunnerOutcome::Succeeded;
}

bool TFmKolvareno::RunFopByDde(const std::string& fopName) {
  const std::string mode = C.CB_DDEMode.Text();
  std::string service;
  if (mode == "ddesrvname")
    service = C.EdDDESrv.Text();
  else if (mode == "mandant")
    service = C.EdMandant.Text();
  if (service.empty()) {
    AddLog("DDE-Server nicht angegeben.");
    return false;
  }
  S.Dde.SetLink(service, kDdeTopic);
  if (!S.Dde.OpenLink()) {
    AddLog("DDE-Verbindung gescheitert.");
    S.Dde.CloseLink();
    return false;
  }
  std::string reply;
  try {
    reply = DdeReplyText(S.Dde.RequestData(BuildFopCommand(fopName), kDdeTimeoutMs));
  } catch (...) {
    S.Dde.CloseLink();
    throw;
  }
  if (reply == "ok") {
    S.Dde.CloseLink();
    return true;
  }
  AddLog("DDE-Ergebnis:" + reply);
  S.Dde.CloseLink();
  return false;
}

void TFmKolvareno::WriteBack() {
  if (FQuitting) return;
  if (FWriteBackRunning) {
    // A second write-back now would cut the first one's DDE conversation or
    // run its runner beside the first; it follows once the first has ended.
    FWriteBackPending = true;
    return;
  }
  FlagScope running(FWriteBackRunning);
  do {
    FWriteBackPending = false;
    WriteBackOnce();
  } while (FWriteBackPending && !FQuitting);
  FWriteBackPending = false;
  if (FFinishPending) {
    // Fertig came inside this write-back and has had its own write-back.
    FFinishPending = false;
    if (FFinishRunsFinalFop && !FQuitting) RunFinalFop();
    if (!FQuitting) EndRun();
  }
}

void TFmKolvareno::WriteBackOnce() {
  // What the FOP copies is the file as it is now: a save that comes while
  // it runs is a change still to be written back.
  const FileStamp startedFrom = S.Files.GetFileStamp(C.EdFile.Text());
  const bool ok = RunFop(C.EdZFOP.Text());
  if (ok) {
    FMark = startedFrom;
    FFailedStamp.reset();
    ShowStateIcon(1);
    AddLog("Datei " + C.EdFile.Text() + " aktualisiert.");
    SetLastUpdate(RefreshFileDate());
    C.EdActuDat.SetColour(FieldColour::BtnFace);
    return;
  }
  // The change stays pending: the end handling and Fertig still write it
  // back, and the next save does anyway.
  FFailedStamp = startedFrom;
  AddLog("Datei " + C.EdFile.Text() + " NICHT aktualisiert.");
  C.EdActuDat.SetColour(FieldColour::Red);
  SetLastUpdate(RefreshFileDate());
  // When the run is ending, nobody is left to read the box.
  if (!FQuitting)
    S.Boxes.Show("Fehler beim Aktualisieren", "Warnung", BoxButtons::Ok, BoxIcon::Information);
}

void TFmKolvareno::RunFinalFop() {
  const std::string fop = C.EdSFOP.Text();
  if (!fop.empty()) RunFop(fop);
}

}  // namespace kolvareno
