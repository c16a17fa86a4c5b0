#include "tray/tray_icon_image_win32.h"

#include "tray/notify_icon_shell_win32.h"

namespace kolvareno {

void Win32TrayIconImage::Assign(TrayIconHandle icon) {
  // Copied before the old copy goes, so that assigning the object its own
  // handle keeps the picture.
  UniqueHicon copy(icon ? CopyIcon(ToHicon(icon)) : nullptr);
  copy_ = std::move(copy);
  if (onChange_) onChange_();
}

}  // namespace kolvareno
