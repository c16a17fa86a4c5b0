// The edit job: the logic of the main window. It holds the job's state and
// works on the window's controls, which hold the job's settings; one object
// serves one run of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "job/job_command.h"
#include "job/job_controls.h"
#include "job/job_services.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"

namespace kolvareno {

class TFmKolvareno {
 public:
  // Hooks the handlers into the controls (the file field's change, the watch
  // timer's tick). Runs nothing else: the start-up is FormCreate.
  TFmKolvareno(JobControls controls, JobServices& services);
  ~TFmKolvareno();
  TFmKolvareno(const TFmKolvareno&) = delete;
  TFmKolvareno& operator=(const TFmKolvareno&) = delete;

  // Start-up and parameter check (start_up.cpp).
  void FormCreate();  // the start-up sequence; runs once
  bool CheckParameters();
  void FormActivate();

  // Log and displays (job_log.cpp).
  void AddLog(const std::string& text);
  TDateTime RefreshFileDate();
  void SetLastUpdate(TDateTime value);
  void ShowStateIcon(int index);
  void EdFileChange();

  // Opening the editor (editor_open.cpp).
  void OpenEditor();
  void EditorOpened();
  void EditorOpenFailed();

  // Watching the editor and the file, and the end of the job
  // (editor_watch.cpp).
  void Timer1Timer();
  void EditorClosed();
  // Fertig: forgets the editor, writes back whatever the file holds and
  // ends the run.
  void FinishJob();

  // Write-back through FOPs (write_back.cpp).
  std::string BuildFopCommand(const std::string& fopName);
  bool RunFop(const std::string& fopName);
  bool RunFopByRunGui(const std::string& fopName);
  bool RunFopByDde(const std::string& fopName);
  // Writes the file back with the write-back FOP and shows the outcome. A
  // call while a write-back runs (from inside its wait or its box) is
  // remembered, and one more write-back follows when that one has ended.
  void WriteBack();
  void RunFinalFop();

  // Settings file (settings_file.cpp).
  void LoadSettings();
  void SaveSettings();

  // Command-line switches (apply_command_line.cpp).
  void ApplyCommandLine();
  static std::string NormalizeDdeMode(const std::string& mode);
  void SplitMandant();

  // The window's commands, from a button or a menu item (run_command.cpp).
  void RunCommand(JobCommand command);

  // Job state.
  ProcessHandle EditorProcess() const { return FEditorProcess; }
  const std::string& IniFileName() const { return FIniFileName; }
  TDateTime FileDate() const { return FFileDate; }
  TDateTime LastUpdate() const { return FLastUpdate; }
  bool ShowHelpPending() const { return FShowHelp; }

 private:
  // Stores a new editor handle (0 to forget it), releases the one it
  // replaces and shows the new value in the handle label.
  void SetEditorProcess(ProcessHandle process);
  void WriteBackOnce();
  // Whether the job holds an editor: one it started and watches, or one
  // that handed the file over and ended, whose file is still watched.
  bool HoldsEditor() const { return FEditorProcess != 0 || FHandedOff; }
  // A save not yet written back: the file is there and is not what the last
  // successful write-back (or the open) started from.
  bool IsChange(const FileStamp& now) const { return now.exists && now != FMark; }
  void WatchFile();
  void EditorHandedOff();
  void EndHandling();
  // Requests the end of the run; nothing more is started after it.
  void EndRun();

  JobControls C;
  JobServices& S;

  ProcessHandle FEditorProcess = 0;
  std::string FIniFileName;
  TDateTime FFileDate = 0;
  TDateTime FLastUpdate = 0;
  bool FShowHelp = false;
  // The change mark itself: the file as the last successful write-back, or
  // the open, found it. FLastUpdate shows it as a date.
  FileStamp FMark;
  // The file as a failed write-back found it: the watch does not try that
  // same save again, the end handling and Fertig do.
  std::optional<FileStamp> FFailedStamp;
  std::uint64_t FEditorStartMs = 0;
  bool FHandedOff = false;
  bool FEndHandlingRunning = false;
  // Fertig came while a write-back ran: that write-back's loop finishes the
  // job (one more write-back, the final FOP if due, the end of the run).
  bool FFinishPending = false;
  bool FFinishRunsFinalFop = false;
  bool FWriteBackRunning = false;
  bool FWriteBackPending = false;
  // The run is to end: a quit request was met inside a wait. Nothing more is
  // written back and no further box is shown.
  bool FQuitting = false;
};

}  // namespace kolvareno
