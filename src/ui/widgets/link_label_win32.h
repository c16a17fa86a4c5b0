// A label that is a link: the maker's name in the system's link colour,
// underlined; red and not underlined while the mouse is over it; purple
// while the left button is held down on it; in a high-contrast theme the
// theme's text colour throughout. A hand cursor; a click (the button let go
// over it) opens the link through a LinkOpener. It is a tab stop, shows a
// focus rectangle while it has the keyboard, and Enter or Space open it as
// a click does. The main window and the help window carry one.
#pragma once

#include <windows.h>

#include <string>

#include "base/unique_handles_win32.h"
#include "ui/widgets/control_win32.h"
#include "ui/widgets/link_opener.h"

namespace kolvareno {

struct LinkLabelOptions {
  ControlOptions control;  // its text is what the label shows; its font is not used
  std::string link;        // "mailto:..."
  LinkOpener* opener = nullptr;
};

// The options of the maker's link: name and mail address from maker.h.
LinkLabelOptions MakerLinkOptions(ControlOptions control, LinkOpener& opener);

class Win32LinkLabel : public Control {
 public:
  enum class Look { Link, Hovered, Pressed };

  explicit Win32LinkLabel(LinkLabelOptions options);
  ~Win32LinkLabel() override;

  Look CurrentLook() const;
  HBRUSH OnColour(HDC dc) override;

  // The text's colour for `look`: the theme's own text colour in a
  // high-contrast theme, where the fixed colours may be unreadable.
  static COLORREF TextColour(Look look, bool highContrast);

 protected:
  void OnDpiChanged() override;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
  // True when the message was handled here.
  bool OnMouse(UINT message, LPARAM lParam, LRESULT& result);
  bool OnKeyboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void SetState(bool hovered, bool pressed);
  void Open();
  void DrawFocus();

  std::string link_;
  LinkOpener* opener_;
  UniqueHfont underlined_;
  UniqueHfont plain_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace kolvareno
