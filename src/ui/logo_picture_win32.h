// The maker's logo: a picture scaled into the control's box, whatever its
// size, and laid on the window's colour. The main window and the help window
// carry one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/control_win32.h"
#include "ui/picture_scaling.h"

namespace kolvareno {

// The logo from `module`'s resources (IDB_LOGO); empty when it has none or
// it is damaged.
Picture LoadLogoPicture(HMODULE module);

class Win32LogoPicture : public Control {
 public:
  Win32LogoPicture(ControlOptions options, Picture picture);
  ~Win32LogoPicture() override;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
  void Paint();

  Picture picture_;
  // The last scaling, kept while size and background stay the same.
  std::vector<std::uint32_t> scaled_;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  COLORREF scaledBackground_ = 0;
};

}  // namespace kolvareno
