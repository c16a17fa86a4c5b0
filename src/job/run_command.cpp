// The window's commands, from a button, a menu item or the close box.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::RunCommand(JobCommand command) {
  switch (command) {
    case JobCommand::Open: Handle(JobEvent::Open); break;
    case JobCommand::ReWrite: Handle(JobEvent::ReWrite); break;
    case JobCommand::Ready: Handle(JobEvent::Ready); break;
    // No write-back, no final FOP, no saving; the editor stays open.
    case JobCommand::Discard: Handle(JobEvent::Discard); break;
    case JobCommand::SaveSettings: Handle(JobEvent::SaveSettings); break;
    case JobCommand::Help: Handle(JobEvent::Help); break;
  }
}

}  // namespace kolvareno
