// The edit job: the logic of the main window. It holds the job's state and
// its settings, shows what it does through the window's view of it, and
// never touches a control; one object serves one run of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "config/job_settings.h"
#include "job/job_phase.h"
#include "job/held_process.h"
#include "job/job_services.h"
#include "job/job_view.h"
#include "job/write_back.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"
#include "launch/text_encoding.h"

namespace kolvareno {

class TFmKolvareno final : private WriteBackHost {
 public:
  // Takes the settings the window holds and hooks the handlers into the
  // view (the watch timer's tick, the settings' edits). Runs nothing else:
  // the start-up is FormCreate.
  TFmKolvareno(JobView& view, JobServices& services);
  ~TFmKolvareno();
  TFmKolvareno(const TFmKolvareno&) = delete;
  TFmKolvareno& operator=(const TFmKolvareno&) = delete;

  // The gate: every command, every tick of the watch timer and the end of
  // the session enter the job here and are run, queued or refused as the
  // phase says (job_phase.h).
  void Handle(JobEvent event);

  // The end of the Windows session (session_end.cpp): the user logs off, the
  // system shuts down or restarts, or the Restart Manager closes the
  // program. Called when the window is asked whether the session may end:
  // a save the ERP never took is kept as a copy, as Verwerfen keeps it.
  // False while a FOP is in flight: the session's end then waits, held up
  // through the application with a reason, until that FOP has ended; the
  // run then ends as the session's end does. Nothing new starts meanwhile.
  bool QueryEndSession();
  // The session ends now (`ending`), or goes on after all. Ending: the copy
  // as above, then the run ends as at Verwerfen. The process may be ended
  // at any moment after the window has answered, so the caller takes the
  // tray icon out before it answers.
  void EndSession(bool ending);

  // Start-up and parameter check (start_up.cpp).
  void FormCreate();  // the start-up sequence; runs once
  bool CheckParameters();
  void FormActivate();

  // Log and displays (job_log.cpp).
  void AddLog(const std::string& text) override;
  TDateTime RefreshFileDate();
  void SetLastUpdate(TDateTime value);
  void ShowStateIcon(StatePicture picture) override;
  void EdFileChange();

  // The commands as the gate takes them.
  void OpenEditor() { Handle(JobEvent::Open); }
  void WriteBack() { Handle(JobEvent::ReWrite); }
  // Fertig: writes back whatever the file holds, runs the final FOP where
  // the editor's end has not, forgets the editor and ends the run.
  void FinishJob() { Handle(JobEvent::Ready); }
  void Timer1Timer() { Handle(JobEvent::Tick); }

  // Write-back through FOPs (write_back.h).
  std::string BuildFopCommand(const std::string& fopName) const { return FWriteBack.BuildFopCommand(fopName); }
  bool RunFop(const std::string& fopName) { return FWriteBack.RunFop(fopName); }
  bool RunFopByRunGui(const std::string& fopName) { return FWriteBack.RunFopByRunGui(fopName); }
  bool RunFopByDde(const std::string& fopName) { return FWriteBack.RunFopByDde(fopName); }
  // The final FOP, in the one FOP slot; its outcome is not shown.
  void RunFinalFop();

  // The settings as the window's fields hold them at this moment: every
  // operation reads them here when it needs them, so that what the window
  // shows is what the job uses.
  JobSettings Settings() const override { return View.Settings(); }

  // Settings file (settings_file.cpp).
  void LoadSettings();
  void SaveSettings();

  // Command-line switches (apply_command_line.cpp).
  void ApplyCommandLine();
  static std::string NormalizeDdeMode(const std::string& mode);
  void SplitMandant();

  // Job state.
  JobPhase Phase() const { return FPhase; }
  RunningFop Running() const { return FFop; }
  ProcessHandle EditorProcess() const { return FEditorProcess.Get(); }
  const std::string& IniFileName() const { return FIniFileName; }
  TDateTime FileDate() const { return FFileDate; }
  TDateTime LastUpdate() const { return FLastUpdate; }
  bool ShowHelpPending() const { return FShowHelp; }

 private:
  // Shows the settings in the window once they are loaded or switched; a
  // new file name is watched from then on (job_log.cpp).
  void ShowSettings(const JobSettings& settings);
  // The user has changed a setting in the window: it takes effect at its
  // next use; a new file's date is shown at once.
  void SettingsEdited(const JobSettings& edited);

  // Opening the editor (editor_open.cpp).
  void StartEditor();
  void EditorOpened();
  // The editor did not start: the job is idle again, unless the editor had
  // handed its file over, which then stays watched as before.
  void EditorOpenFailed();

  // Watching the editor and the file, the end handling once the editor has
  // ended, and the finish (editor_watch.cpp).
  void Watch();
  void WatchFile();
  void EditorHandedOff();
  // The tray icon's tooltip says, while the job waits for Fertig after a
  // hand-off, what the hand-off's log line says; the usual one otherwise.
  void ShowHandOffHint(bool handedOff);
  void EditorClosed();
  void EndHandling();
  // A failed write-back that the final FOP or the end of the run would
  // follow: asks whether to try again, and again while it fails, so that
  // the user's last save is not lost for an ERP client that was busy a
  // moment. Aktualisieren while it asks is a write-back after the answer.
  void RetryFailedWriteBack(bool writtenBack);
  void StartFinish();
  void QueueFinish();
  // The rest of the finish once its write-back is done, `writtenBack` the
  // outcome: the retry question, the final FOP where it is owed, the end.
  void CompleteFinish(bool writtenBack);
  void RollBackFinish();
  // The end of the run is asked for: nothing more is started after it. A
  // save the ERP never took is kept first, a save still being written
  // waited for, and then the event loop is asked to stop.
  void EndRun();
  // The request to end the run was met inside a wait, or a session's end
  // waited for a FOP that has now ended: the run ends from here on.
  void RunEndedMeanwhile();

  // Write-back (write_back.h): the write-back FOP until no further
  // write-back is queued, then a finish that was queued meanwhile. False
  // when the last write-back failed or the run ended meanwhile; a save that
  // the user kept out of the ERP, or one left to the next tick, is no
  // failure.
  bool RunWriteBacks(WhileWritten whileWritten = WhileWritten::Wait);
  // Takes what a write-back or a FOP's wait came to: the run's end, when it
  // came meanwhile.
  void Landed(WriteBackOutcome outcome);

  // What the write-back is lent (WriteBackHost).
  void MarkLastUpdate() override { SetLastUpdate(RefreshFileDate()); }
  void ShowLastUpdateFailed(bool failed) override { View.ShowLastUpdateFailed(failed); }
  bool RunEnding() override { return FPhase == JobPhase::Ending || FSessionEndWaits; }
  // The watch does not tick while the job waits inside a handler (for the
  // command runner, for a save to be whole); waits may nest.
  void PauseWatch() override;
  void ResumeWatch() override;

  void SetPhase(JobPhase phase);
  // The watch timer follows the phase: on while the editor or its file is
  // watched, except while the job waits inside a handler.
  void UpdateTimer();
  // Stores a new editor handle (0 to forget it), releases the one it
  // replaces and shows the new value in the handle label.
  void SetEditorProcess(ProcessHandle process);
  // RefreshFileDate's one look at the file, whose stamp the watch, the open
  // and the end handling need as well: gives the stamp.
  FileStamp RefreshFile();

  JobView& View;
  JobServices& S;

  // The file name the window shows, whose date the job shows beside it.
  std::string FShownFile;

  // Only our handle goes with it; the editor itself outlives the program.
  HeldProcess FEditorProcess;
  std::string FIniFileName;
  TDateTime FFileDate = 0;
  TDateTime FLastUpdate = 0;
  bool FShowHelp = false;
  std::uint64_t FEditorStartMs = 0;
  // What the displays show now, so that a tick that changes nothing sets
  // nothing: each set repaints, and the state picture goes to the tray.
  // Only the job writes them; nothing shown yet at first.
  std::optional<std::string> FShownFileDate;
  std::optional<StatePicture> FShownStatePicture;

  // The saves, the ERP's ledger of them and the FOPs.
  WriteBackPipeline FWriteBack;

  JobPhase FPhase = JobPhase::Idle;
  RunningFop FFop = RunningFop::None;
  int FWatchPauses = 0;
  // What the table's answers left to do beside the phase.
  PendingRequests FPending;
  // Where a failed finish goes back to, and where a start of the editor
  // goes back to when it fails.
  JobPhase FBeforeFinish = JobPhase::Idle;
  JobPhase FBeforeOpen = JobPhase::Idle;
  // The event loop has been asked to stop.
  bool FQuitRequested = false;
  // The session's end waits for the FOP in flight.
  bool FSessionEndWaits = false;
  // The tray icon's tooltip as it was before the hand-off's took its place.
  std::string FUsualHint;
};
}  // namespace kolvareno
