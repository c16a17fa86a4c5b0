// Writing back through FOPs: the ERP's command runner or a DDE request to
// the running ERP client runs the FOP that copies the file back.
#include "job/write_back.h"

#include <utility>

#include "job/dde_link.h"
#include "job/fop_texts.h"
#include "job/held_process.h"
#include "job/runner_wait.h"
#include "job/scope_exit.h"

namespace kolvareno {
namespace {

constexpr const char* kDdeTopic = "COMMAND";
constexpr std::uint32_t kDdeTimeoutMs = kDdeReplyLimitMs;

}  // namespace

WriteBackPipeline::WriteBackPipeline(WriteBackHost& host, JobServices& services) : host_(host), S(services) {}

FileStamp WriteBackPipeline::Stamp() { return S.Files.ReadFileState(File()).stamp; }

std::string WriteBackPipeline::BuildFopCommand(const std::string& fopName) const {
  return FillFopTemplate(host_.Settings().fopTemplate, fopName);
}

bool WriteBackPipeline::RunFop(const std::string& fopName) {
  ++fopsInFlight_;
  const ScopeExit landed([this] { --fopsInFlight_; });
  // Only the exact word picks the runner; anything else, in any case of
  // letters, goes over DDE.
  if (host_.Settings().ddeMode == "kein") return RunFopByRunGui(fopName);
  return RunFopByDde(fopName);
}

bool WriteBackPipeline::RunFopByRunGui(const std::string& fopName) {
  const JobSettings settings = host_.Settings();
  const std::string runner = settings.runner;
  const std::string arguments = RunnerArguments(BuildFopCommand(fopName), settings.mandant, settings.ddeServer);
  // The runner reads its command line in the ERP's code page: the wide
  // start gives it these very bytes only when that code page holds every
  // letter, and would give it others in silence otherwise.
  if (!ReachesTheErpUnchanged(arguments)) return false;
  // The shell would open a folder in a window of its own, which neither
  // runs the FOP nor can be told from a runner by its exit.
  const HeldProcess process(S.Launcher, S.Files.IsDirectory(runner) ? 0 : S.Launcher.LaunchProgram(runner, arguments));
  if (!process) return false;
  // The watch must not start a write-back of its own while this one waits;
  // afterwards it follows the phase, whatever a command did meanwhile.
  host_.PauseWatch();
  const ScopeExit waited([this] { host_.ResumeWatch(); });
  // A runner past the limit runs on by itself: only our handle goes.
  const RunnerOutcome outcome = WaitForRunner(process.Get(), S.Launcher, S.Pump, S.Time);
  if (outcome == RunnerOutcome::Abandoned) runEndsMet_ = true;
  return outcome == RunnerOutcome::Succeeded;
}

bool WriteBackPipeline::RunFopByDde(const std::string& fopName) {
  const JobSettings settings = host_.Settings();
  const std::string mode = settings.ddeMode;
  std::string service;
  if (mode == "ddesrvname")
    service = settings.ddeServer;
  else if (mode == "mandant")
    service = settings.mandant;
  if (service.empty()) {
    host_.AddLog("DDE-Server nicht angegeben.");
    return false;
  }
  const std::string command = BuildFopCommand(fopName);
  if (!ReachesTheErpUnchanged(service) || !ReachesTheErpUnchanged(command)) return false;
  DdeLink link(S.Dde, *S.Erp.FromUtf8(service), kDdeTopic);
  if (!link.Open()) {
    host_.AddLog("DDE-Verbindung gescheitert.");
    return false;
  }
  // The watch timer runs on: its ticks, like every command dispatched while
  // the reply is awaited, meet the FOP in flight and start nothing.
  const DdeReplyWait answer = link.Request(*S.Erp.FromUtf8(command), S.Pump, S.Time, kDdeTimeoutMs);
  // The FOP may still run in the ERP: nothing is said of it.
  if (answer.outcome == DdeReplyOutcome::Abandoned) {
    runEndsMet_ = true;
    return false;
  }
  // A reply that came too late counts as none.
  const ErpBytes reply = DdeReplyText(answer.bytes);
  if (DdeReplySaysOk(reply)) return true;
  host_.AddLog("DDE-Ergebnis:" + S.Erp.ToUtf8(reply));
  return false;
}

bool WriteBackPipeline::ReachesTheErpUnchanged(const std::string& text) {
  if (S.Erp.FromUtf8(text)) return true;
  host_.AddLog("Nicht an das ERP gesendet: seine Codepage kennt nicht jedes Zeichen von " + text);
  return false;
}

WriteBackOutcome WriteBackPipeline::WriteBackOnce(WhileWritten whileWritten) {
  // What the FOP copies is the file as it is when it starts: a save that
  // comes while it runs is a change still to be written back.
  FileStamp startedFrom = Stamp();
  std::optional<ContentDigest> bytes;
  for (;;) {
    // Half a save must not reach the ERP; the watch's next tick takes it up.
    switch (AwaitWholeSave(startedFrom, whileWritten)) {
      case WholeSave::Whole: break;
      case WholeSave::NextTick: return WriteBackOutcome::NextTick;
      case WholeSave::RunEnds: return WriteBackOutcome::RunEnds;
    }
    // Before any open there is no export to judge by, and nothing to copy.
    const std::optional<SaveRead> read = ledger_.HasExport() ? ReadSaveOf(startedFrom) : std::nullopt;
    bytes = read ? std::optional<ContentDigest>(read->digest) : std::nullopt;
    switch (Judge(startedFrom, read)) {
      case Judgement::Passes: break;
      case Judgement::HeldBack: return WriteBackOutcome::HeldBack;
      case Judgement::RunEnds: return WriteBackOutcome::RunEnds;
    }
    // The guard's look, and its question above all, take time: a save made
    // meanwhile is not the one judged, and is judged in turn before any is
    // sent. A Yes holds only for the save it was given for.
    const FileStamp now = Stamp();
    if (now == startedFrom) break;
    startedFrom = now;
  }
  runEndsMet_ = false;
  const bool ok = RunFop(host_.Settings().writeBackFop);
  // Verwerfen, the close box or the session's end came while the FOP ran:
  // its outcome was not waited for, and the runner may still succeed.
  if (!ok && (std::exchange(runEndsMet_, false) || host_.RunEnding())) return WriteBackOutcome::RunEnds;
  const std::string file = File();
  if (ok) {
    ledger_.Sent(startedFrom, bytes);
    host_.ShowStateIcon(StatePicture::Updated);
    host_.AddLog("Datei " + file + " aktualisiert.");
    host_.MarkLastUpdate();
    host_.ShowLastUpdateFailed(false);
    return WriteBackOutcome::Sent;
  }
  // The change stays pending: the end handling and Fertig still write it
  // back, and the next save does anyway.
  ledger_.Failed(startedFrom);
  host_.AddLog("Datei " + file + " NICHT aktualisiert.");
  host_.ShowLastUpdateFailed(true);
  host_.MarkLastUpdate();
  S.Boxes.Show("Fehler beim Aktualisieren", "Warnung", BoxButtons::Ok, BoxIcon::Information);
  return WriteBackOutcome::Failed;
}

WriteBackOutcome WriteBackPipeline::RunFinalFop() {
  const std::string fop = host_.Settings().finalFop;
  if (host_.RunEnding()) return WriteBackOutcome::RunEnds;
  if (fop.empty()) return WriteBackOutcome::Sent;
  runEndsMet_ = false;
  const bool ok = RunFop(fop);
  if (std::exchange(runEndsMet_, false) || host_.RunEnding()) return WriteBackOutcome::RunEnds;
  return ok ? WriteBackOutcome::Sent : WriteBackOutcome::Failed;
}

}  // namespace kolvareno
