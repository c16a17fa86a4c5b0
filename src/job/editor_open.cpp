// Starting the editor on the file.
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

// A program gets the file name as one argument even when it has blanks; a
// document opened by the shell is a name already, not a command line.
std::string FileArgument(const std::string& file, bool forProgram) {
  const bool quoted = file.size() >= 2 && file.front() == '"' && file.back() == '"';
  if (!forProgram || quoted || file.find(' ') == std::string::npos) return file;
  return "\"" + file + "\"";
}

}  // namespace

void TFmKolvareno::StartEditor() {
  // Only changes after this moment count as changes. After a hand-off the
  // user goes on with the same edit: a save not yet written back stays
  // pending, and so does one whose write-back failed.
  const FileStamp now = RefreshFile();
  const bool handedOn = FPhase == JobPhase::HandedOff;
  FWriteBack.FileOpened(now, handedOn);
  if (!handedOn) SetLastUpdate(FFileDate);
  const JobSettings settings = Settings();
  const std::string file = settings.file;
  if (FFileDate > 0)
    AddLog("Datei " + file + " gefunden, Dateidatum:" + FShownFileDate.value_or(""));
  else
    AddLog("Datei " + file + " nicht gefunden.");
  const std::string editor = settings.editor;
  const std::string fileArgument = FileArgument(file, !editor.empty());
  const std::string editorParameters = settings.editorParameters;
  const std::string parameters =
      editorParameters.empty() ? fileArgument : editorParameters + " " + fileArgument;
  // The shell may show its own error box before the start returns, and the
  // window's commands run inside it: the gate holds them off meanwhile.
  FBeforeOpen = FPhase;
  SetPhase(JobPhase::Opening);
  const ProcessHandle started = S.Launcher.LaunchProgram(editor, parameters);
  // Verwerfen or the session's end came meanwhile: the run ends, and the
  // editor, if it started, is left to the user.
  if (FPhase != JobPhase::Opening) {
    if (started) S.Launcher.ReleaseProcess(started);
    return;
  }
  SetPhase(FBeforeOpen);
  SetEditorProcess(started);
  if (!FEditorProcess)
    EditorOpenFailed();
  else
    EditorOpened();
}

void TFmKolvareno::EditorOpened() {
  FEditorStartMs = S.Time.MonotonicMs();
  const std::string handle = std::to_string(FEditorProcess.Get());
  View.ShowEditorHandle(handle);
  ShowStateIcon(StatePicture::Updated);
  const JobSettings settings = Settings();
  AddLog("Öffnen " + settings.editor + " erfolgreich, Handle:" + handle);
  SetPhase(JobPhase::Watching);
  View.SetCaption("Kolvareno - " + settings.file);
  if (settings.minimized) View.Minimize();
}

void TFmKolvareno::EditorOpenFailed() {
  SetEditorProcess(0);
  ShowStateIcon(StatePicture::NoEditor);
  AddLog("Öffnen " + Settings().editor + " gescheitert.");
  // After a hand-off the other instance of the editor still holds the file:
  // it stays watched, under its caption, with a save not yet written back
  // still pending and the final FOP still owed to Fertig.
  if (FPhase == JobPhase::HandedOff) return;
  SetPhase(JobPhase::Idle);
  View.SetCaption("Kolvareno");
}

}  // namespace kolvareno
