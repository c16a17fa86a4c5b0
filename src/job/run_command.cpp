// The window's commands, from a button or a menu item.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::RunCommand(JobCommand command) {
  switch (command) {
    case JobCommand::Open:
      OpenEditor();
      break;
    case JobCommand::ReWrite:
      WriteBack();
      break;
    case JobCommand::Ready:
      FinishJob();
      break;
    case JobCommand::Discard:
      // No write-back, no final FOP, no saving; the editor stays open.
      S.App.RequestQuit();
      break;
    case JobCommand::SaveSettings:
      SaveSettings();
      break;
    case JobCommand::Help:
      S.Help.Show();
      break;
  }
}

}  // namespace kolvareno
