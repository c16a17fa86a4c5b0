// Starting the editor on the file.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::OpenEditor() {
  if (FEditorProcess != 0) return;
  // Only changes after this moment count as changes.
  SetLastUpdate(RefreshFileDate());
  const std::string file = C.EdFile.Text();
  if (FFileDate > 0)
    AddLog("Datei " + file + " gefunden, Dateidatum:" + C.EdFileDat.Text());
  else
    AddLog("Datei " + file + " nicht gefunden.");
  const std::string editorParameters = C.EdEdparam.Text();
  const std::string parameters = editorParameters.empty() ? file : editorParameters + " " + file;
  SetEditorProcess(S.Launcher.LaunchProgram(C.EdEdit.Text(), parameters));
  if (FEditorProcess == 0)
    EditorOpenFailed();
  else
    EditorOpened();
}

void TFmKolvareno::EditorOpened() {
  C.LbEdHandle.SetText(std::to_string(FEditorProcess));
  ShowStateIcon(1);
  AddLog("Öffnen " + C.EdEdit.Text() + " erfolgreich, Handle:" + C.LbEdHandle.Text());
  C.Timer1.SetEnabled(true);
  C.Self.SetCaption("Kolvareno - " + C.EdFile.Text());
  if (C.CbMinimized.Checked()) C.Self.Minimize();
}

void TFmKolvareno::EditorOpenFailed() {
  SetEditorProcess(0);
  ShowStateIcon(2);
  AddLog("Öffnen " + C.EdEdit.Text() + " gescheitert.");
  C.Timer1.SetEnabled(false);
  C.Self.SetCaption("Kolvareno");
}

}  // namespace kolvareno
