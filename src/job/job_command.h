// The main window's six commands, as the job runs them. Whichever button or
// menu item the user takes to one (the window's table of ids), the job runs
// it through TFmKolvareno::RunCommand, so a command behaves the same from
// everywhere.
#pragma once

namespace kolvareno {

enum class JobCommand {
  Open,          // Öffnen: OpenEditor
  ReWrite,       // Aktualisieren: WriteBack
  Ready,         // Fertig: FinishJob
  Discard,       // Verwerfen: ends the run at once, nothing else
  SaveSettings,  // Parameter: SaveSettings
  Help,          // Hilfe: shows the help window
};

}  // namespace kolvareno
