// The maker's logo: a picture scaled into the control's box, whatever its
// size, and laid on the window's colour. The main window and the help window
// carry one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/pictures/picture_scaling.h"
#include "ui/widgets/control_win32.h"

namespace kolvareno {

// The logo from `module`'s resources (IDB_LOGO); empty when it has none or
// it is damaged.
Picture LoadLogoPicture(HMODULE module);

// Unpacks the logo only when it paints at a new size or on a new colour,
// and keeps only the scaled copy: a window that is never shown (the help
// window, as a rule) costs no picture at all.
class Win32LogoPicture : public Control {
 public:
  // `module` holds the logo and outlives the control.
  Win32LogoPicture(ControlOptions options, HMODULE module);
  ~Win32LogoPicture() override;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
  void Paint();

  HMODULE module_;
  // The last scaling, kept while size and background stay the same.
  std::vector<std::uint32_t> scaled_;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  COLORREF scaledBackground_ = 0;
};

}  // namespace kolvareno
