// Writing back through FOPs: the ERP's command runner or a DDE request to
// the running ERP client runs the FOP that copies the file back.
#include "job/dde_link.h"
#include "job/fm_kolvareno.h"
#include "job/fop_texts.h"
#include "job/held_process.h"
#include "job/runner_wait.h"
#include "job/scope_exit.h"

namespace kolvareno {
namespace {

constexpr const char* kDdeTopic = "COMMAND";
constexpr std::uint32_t kDdeTimeoutMs = 10000;

}  // namespace

std::string TFmKolvareno::BuildFopCommand(const std::string& fopName) {
  return FillFopTemplate(FSettings.fopTemplate, fopName);
}

bool TFmKolvareno::RunFop(const std::string& fopName) {
  // Only the exact word picks the runner; anything else, in any case of
  // letters, goes over DDE.
  if (FSettings.ddeMode == "kein") return RunFopByRunGui(fopName);
  return RunFopByDde(fopName);
}

bool TFmKolvareno::RunFopByRunGui(const std::string& fopName) {
  const std::string runner = FSettings.runner;
  const std::string arguments = RunnerArguments(BuildFopCommand(fopName), FSettings.mandant, FSettings.ddeServer);
  // The shell would open a folder in a window of its own, which neither
  // runs the FOP nor can be told from a runner by its exit.
  const HeldProcess process(S.Launcher, S.Files.IsDirectory(runner) ? 0 : S.Launcher.LaunchProgram(runner, arguments));
  if (!process) return false;
  // The watch must not start a write-back of its own while this one waits;
  // afterwards it follows the phase, whatever a command did meanwhile.
  PauseWatch();
  const ScopeExit waited([this] { ResumeWatch(); });
  // A runner past the limit runs on by itself: only our handle goes.
  const RunnerOutcome outcome = WaitForRunner(process.Get(), S.Launcher, S.Pump, S.Time);
  if (outcome == RunnerOutcome::Abandoned) MarkEnding();
  return outcome == RunnerOutcome::Succeeded;
}

bool TFmKolvareno::RunFopByDde(const std::string& fopName) {
  const std::string mode = FSettings.ddeMode;
  std::string service;
  if (mode == "ddesrvname")
    service = FSettings.ddeServer;
  else if (mode == "mandant")
    service = FSettings.mandant;
  if (service.empty()) {
    AddLog("DDE-Server nicht angegeben.");
    return false;
  }
  DdeLink link(S.Dde, service, kDdeTopic);
  if (!link.Open()) {
    AddLog("DDE-Verbindung gescheitert.");
    return false;
  }
  const std::string reply = DdeReplyText(link.Request(BuildFopCommand(fopName), kDdeTimeoutMs));
  if (DdeReplySaysOk(reply)) return true;
  AddLog("DDE-Ergebnis:" + reply);
  return false;
}

bool TFmKolvareno::RunWriteBacks(WhileWritten whileWritten) {
  // Once the end is asked for, from wherever, no FOP starts.
  if (FPhase == JobPhase::Ending) return false;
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
      ok = WriteBackOnce(whileWritten);
      // One the user asked for meanwhile waits for the save like any command.
      whileWritten = WhileWritten::Wait;
    } while (FPending.writeBack && FPhase != JobPhase::Ending);
    FPending.writeBack = false;
  }
  if (FPending.finish) CompleteFinish(ok);
  return ok;
}

bool TFmKolvareno::WriteBackOnce(WhileWritten whileWritten) {
  // What the FOP copies is the file as it is when it starts: a save that
  // comes while it runs is a change still to be written back.
  FileStamp startedFrom = S.Files.ReadFileState(FSettings.file).stamp;
  for (;;) {
    // Half a save must not reach the ERP; the watch's next tick takes it up.
    if (!AwaitWholeSave(startedFrom, whileWritten)) return FPhase != JobPhase::Ending;
    // A save the user keeps out of the ERP is no failure.
    if (!EncodingGuardAllows(startedFrom)) return FPhase != JobPhase::Ending;
    // The guard's look, and its question above all, take time: a save made
    // meanwhile is not the one judged, and is judged in turn before any is
    // sent. A Yes holds only for the save it was given for.
    const FileStamp now = S.Files.ReadFileState(FSettings.file).stamp;
    if (now == startedFrom) break;
    startedFrom = now;
  }
  const bool ok = RunFop(FSettings.writeBackFop);
  // Verwerfen or the close box ended the run while the FOP ran: its outcome
  // was not waited for, and the runner may still succeed.
  if (!ok && FPhase == JobPhase::Ending) return false;
  if (ok) {
    FMark = startedFrom;
    if (FInErp) FInErp = startedFrom;
    FFailedStamp.reset();
    ShowStateIcon(StatePicture::Updated);
    AddLog("Datei " + FSettings.file + " aktualisiert.");
    SetLastUpdate(RefreshFileDate());
    View.ShowLastUpdateFailed(false);
    return true;
  }
  // The change stays pending: the end handling and Fertig still write it
  // back, and the next save does anyway.
  FFailedStamp = startedFrom;
  AddLog("Datei " + FSettings.file + " NICHT aktualisiert.");
  View.ShowLastUpdateFailed(true);
  SetLastUpdate(RefreshFileDate());
  S.Boxes.Show("Fehler beim Aktualisieren", "Warnung", BoxButtons::Ok, BoxIcon::Information);
  return false;
}

void TFmKolvareno::RunFinalFop() {
  const std::string fop = FSettings.finalFop;
  if (fop.empty() || FPhase == JobPhase::Ending) return;
  FFop = RunningFop::FinalFop;
  const ScopeExit freed([this] { FFop = RunningFop::None; });
  RunFop(fop);
}

}  // namespace kolvareno
