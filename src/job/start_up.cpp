// The start-up sequence, the parameter check and the first activation.
#include "job/fm_kolvareno.h"

#include "base/path_parts.h"
#include "base/startup_marks.h"

namespace kolvareno {

void TFmKolvareno::FormCreate() {
  // The settings file keeps its fixed name beside the program, whatever the
  // program file is called and whatever the current directory is.
  FIniFileName = DirectoryPart(S.ProgramPath) + "Kolvareno.Ini";
  StartupMark("job");
  LoadSettings();
  StartupMark("settings file");
  ApplyCommandLine();
  StartupMark("command line");
  ShowStateIcon(StatePicture::NoEditor);
  // A failed check ends the run only once the event loop takes the request;
  // the rest of the start-up still runs, including an automatic open.
  if (!CheckParameters()) S.App.RequestQuit();
  ShowStateIcon(StatePicture::Ready);
  SetEditorProcess(0);
  if (Settings().autoOpen) OpenEditor();
  S.Tray.SetStartMinimized(Settings().minimized && !FShowHelp);
  StartupMark("checks, automatic open");
}

bool TFmKolvareno::CheckParameters() {
  bool ok = true;
  const JobSettings settings = Settings();
  auto fail = [&](const std::string& message) {
    S.Boxes.Show(message, "Kolvareno : Fehler", BoxButtons::Ok, BoxIcon::Stop);
    ok = false;
  };
  if (settings.file.empty())
    fail("Keine Datei zum Bearbeiten angegeben\r"
         "Datei mit Parameter /F:Dateiname angeben.");
  if (settings.editor.empty())
    fail("Kein Editor (Bearbeitungsprogramm) angegeben\r"
         "Editor mit Parameter /E:Editor.Exe oder\r"
         "in Kolvareno.INI, Abschnitt : [Kolvareno]\r"
         "Edit=Editor.EXE angeben.");
  if (settings.runner.empty())
    fail("Kein Aktualisierungsprogramm angegeben\r"
         "RunGUI o.ä. mit Parameter /R:rungui.exe oder\r"
         "in Kolvareno.INI, Abschnitt : [Abas]\r"
         "RunGui=rungui.exe angeben.");
  if (settings.writeBackFop.empty() && settings.fopTemplate.empty() &&
      settings.runner.find('?') != std::string::npos)
    fail("Kein FOP zum Zurückkopieren und\r"
         "kein Kommando zum Start des FOP angegeben.\r"
         "Kommando mit Parameter /K:\"<text> ? <zeigen>\" oder\r"
         "in Kolvareno.INI, Abschnitt : [Abas]\r"
         "Command= \"<text> ? <zeigen>\" angeben und \r"
         "FOP mit Parameter /A:XCPFOPX.TMP angeben.");
  return ok;
}

void TFmKolvareno::FormActivate() {
  if (!FShowHelp) return;
  // Cleared first: showing the help window moves the activation around, and
  // the help switch must show it only once.
  FShowHelp = false;
  S.Help.Show();
}

}  // namespace kolvareno
