// The edit job: the logic of the main window. It holds the job's state and
// its settings, shows what it does through the window's view of it, and
// never touches a control; one object serves one run of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "config/job_settings.h"
#include "job/job_command.h"
#include "job/job_phase.h"
#include "job/held_process.h"
#include "job/job_services.h"
#include "job/job_view.h"
#include "job/save_in_progress.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"
#include "launch/text_encoding.h"

namespace kolvareno {

class TFmKolvareno {
 public:
  // Takes the settings the window holds and hooks the handlers into the
  // view (the watch timer's tick, the settings' edits). Runs nothing else:
  // the start-up is FormCreate.
  TFmKolvareno(JobView& view, JobServices& services);
  ~TFmKolvareno();
  TFmKolvareno(const TFmKolvareno&) = delete;
  TFmKolvareno& operator=(const TFmKolvareno&) = delete;

  // The gate: every command and every tick of the watch timer enters the job
  // here and is run, queued or refused as the phase says (job_phase.h).
  void Handle(JobEvent event);
  // The window's commands, from a button, a menu item or the close box.
  void RunCommand(JobCommand command);

  // Start-up and parameter check (start_up.cpp).
  void FormCreate();  // the start-up sequence; runs once
  bool CheckParameters();
  void FormActivate();

  // Log and displays (job_log.cpp).
  void AddLog(const std::string& text);
  TDateTime RefreshFileDate();
  void SetLastUpdate(TDateTime value);
  void ShowStateIcon(StatePicture picture);
  void EdFileChange();

  // The commands as the gate takes them.
  void OpenEditor() { Handle(JobEvent::Open); }
  void WriteBack() { Handle(JobEvent::ReWrite); }
  // Fertig: writes back whatever the file holds, runs the final FOP where
  // the editor's end has not, forgets the editor and ends the run.
  void FinishJob() { Handle(JobEvent::Ready); }
  void Timer1Timer() { Handle(JobEvent::Tick); }

  // Write-back through FOPs (write_back.cpp).
  std::string BuildFopCommand(const std::string& fopName);
  bool RunFop(const std::string& fopName);
  bool RunFopByRunGui(const std::string& fopName);
  bool RunFopByDde(const std::string& fopName);
  // The final FOP, in the one FOP slot; its outcome is not shown.
  void RunFinalFop();

  const JobSettings& Settings() const { return FSettings; }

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
  void ShowSettings();
  // The user has changed a setting in the window: it takes effect at its
  // next use.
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
  // The end of the run is asked for: nothing more is started after it.
  void EndRun();
  // The end was met inside a wait: the request is on its way already. The
  // first time the run goes to its end, a save the ERP never took is kept.
  void MarkEnding();
  // When an open happened and the file holds a save that the ERP does not
  // have, keeps a copy of it and logs where, or why none could be made
  // (unsent_save.cpp).
  void KeepSaveNotInErp();

  // What a write-back does while another program still writes the file.
  enum class WhileWritten {
    Wait,         // waits for the save to be whole, the window live meanwhile
    NextTickSees  // the watch's own: starts nothing now; the next tick looks again
  };

  // Write-back (write_back.cpp): the write-back FOP until no further
  // write-back is queued, then a finish that was queued meanwhile. False
  // when the last write-back failed; a save that the user kept out of the
  // ERP, or one left to the next tick, is no failure.
  bool RunWriteBacks(WhileWritten whileWritten = WhileWritten::Wait);
  // One write-back; false when it failed.
  bool WriteBackOnce(WhileWritten whileWritten);

  // A save still being written (whole_save.cpp). Called where a write-back
  // is about to start, with the stamp it would start from: true once no
  // other program holds the file for writing, or one has held it unchanged
  // for a while, with `save` then the file's stamp of that moment. False
  // when the save is left to the next tick, or the run ended during the wait.
  bool AwaitWholeSave(FileStamp& save, WhileWritten whileWritten);
  // Sleeps one interval of the watch, the window and every command live
  // meanwhile.
  enum class WatchIntervalWait { Passed, RunEnds, Impossible };
  WatchIntervalWait WaitOneWatchInterval();
  // The watch does not tick while the job waits inside a handler (for the
  // command runner, for a save to be whole); waits may nest.
  void PauseWatch();
  void ResumeWatch();

  // The encoding guard (write_back_guard.cpp). The export's encoding is
  // read at the run's first open of the editor, and only then.
  void ReadExportEncoding();
  // Called where a write-back starts, with the file's stamp as it starts
  // from: reads the file once and, when the save would reach the ERP in
  // another encoding or with letters lost, logs what it found and asks.
  // False when the save is not to be written back: the user said No (the
  // change mark then stands at this save), or the run ended meanwhile.
  bool EncodingGuardAllows(const FileStamp& save);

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
  // A save not yet written back: the file is there and is not what the last
  // successful write-back (or the open) started from.
  bool IsChange(const FileStamp& now) const { return now.exists && now != FMark; }

  JobView& View;
  JobServices& S;

  // The job's settings, kept current by the window's edits: the job reads
  // them here at each use, never from the window.
  JobSettings FSettings;
  // The file name the window shows, whose date the job shows beside it.
  std::string FShownFile;

  // Only our handle goes with it; the editor itself outlives the program.
  HeldProcess FEditorProcess;
  std::string FIniFileName;
  TDateTime FFileDate = 0;
  TDateTime FLastUpdate = 0;
  bool FShowHelp = false;
  // The change mark itself: the file as the last successful write-back, or
  // the open, found it. FLastUpdate shows it as a date.
  FileStamp FMark;
  // The save the ERP holds: the file as the run's first open found it (the
  // export), then as each successful write-back started from it. No other
  // answer moves it: No at the encoding question sets the change mark, yet
  // the ERP never got that save. None before the first open: a run that
  // never opened the editor keeps no copy at its end.
  std::optional<FileStamp> FInErp;
  // The file as a failed write-back found it: the watch does not try that
  // same save again, the end handling and Fertig do.
  std::optional<FileStamp> FFailedStamp;
  std::uint64_t FEditorStartMs = 0;
  // The export's encoding as the run's first open found it; none before it,
  // when the guard has nothing to compare with and lets every save pass.
  std::optional<EncodingReport> FExport;
  // The save the user let through although the guard warned: its retry or
  // a second write-back of it is not asked about again.
  std::optional<FileStamp> FAllowedSave;
  // What the displays show now, so that a tick that changes nothing sets
  // nothing: each set repaints, and the state picture goes to the tray.
  // Only the job writes them; nothing shown yet at first.
  std::optional<std::string> FShownFileDate;
  std::optional<StatePicture> FShownStatePicture;

  JobPhase FPhase = JobPhase::Idle;
  RunningFop FFop = RunningFop::None;
  int FWatchPauses = 0;
  // The save that a write-back waits for while another program writes it.
  SaveInProgress FSaveInProgress;
  // What the table's answers left to do beside the phase.
  PendingRequests FPending;
  // Where a failed finish goes back to.
  JobPhase FBeforeFinish = JobPhase::Idle;
};
}  // namespace kolvareno
