// A top-level window with child controls, as the main window and the help
// window both are: it owns its controls and lays them out as it grows and at
// the scale of the monitor it is on (made there, or moved there), keeps a
// least size, gives Enter to its default button, and remembers which
// control had the keyboard so that the keyboard goes back there whenever the
// window is activated again. The session's end it leaves to its owner.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/unique_handles_win32.h"
#include "ui/app/window_base_win32.h"
#include "ui/widgets/control_win32.h"
#include "ui/widgets/display_scale_win32.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/point_font_win32.h"

namespace kolvareno {

// What a form is designed as, at 96 pixels per inch.
struct FormDesign {
  ClientSize client;     // the client area the controls' places refer to
  ClientSize minClient;  // the smallest client area the user may drag it to
  WindowFrame frame;
};

class FormWindow : public WindowBase {
 protected:
  // The display's scale is taken now; the window's monitor's, once it
  // exists; a new one whenever Windows moves the window to another scale.
  FormWindow(ErrorReport& report, const FormDesign& design);
  // The controls go while the window still exists, and no message reaches
  // the derived window's handler once its own members are going.
  ~FormWindow() override;

  // Creates the window with the design's frame and, unless options.width
  // and options.height are given, its scaled client area.
  void CreateForm(WindowOptions options);
  // The outer size of the window around a client area of the design.
  SIZE OuterSize(ClientSize designClient) const;
  int Dpi() const { return dpi_; }
  HFONT DialogFont() const { return fonts_.front().font.Get(); }
  // Makes a further font at the window's scale and keeps it for the
  // controls until they are gone; a control that shows it gets it anew at a
  // new scale.
  HFONT KeepFont(const PointFontRecipe& recipe);
  // Options for a child control of this form at its design place.
  ControlOptions OptionsFor(int id, Placement place, std::string text = std::string(),
                            HFONT font = nullptr) const;

  // Makes a control, owned by the form; the order of making is the Tab order.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *control;
    host_.Add(made);
    controls_.push_back(std::move(control));
    return made;
  }
  // Lays the controls out for the window's present size, once they are made.
  void LayOut();
  bool HasControls() const { return !controls_.empty(); }
  // The control made `index`-th.
  Control& ControlAt(std::size_t index) const { return *controls_[index]; }
  void RestoreFocus();

  // The form's own messages, after the shared ones have had their turn.
  virtual LRESULT OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
  }
  // The button Enter presses where the focus does not take Enter itself.
  virtual int DefaultButtonId() const = 0;
  // Where the keyboard goes before the user has moved it.
  virtual HWND FirstFocus() const = 0;
  // After each activation of the window, also a minimised one.
  virtual void OnActivated() {}
  // After the window's fonts and controls have taken a new scale.
  virtual void OnDpiChanged() {}

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
  void NoteFocus(int notification);
  void OnActivate(WPARAM wParam);
  // Makes the fonts anew at `dpi` and hands them to the controls that
  // showed the old ones.
  void RemakeFonts(int dpi);
  // WM_DPICHANGED: the fonts, the controls and the window at the new scale,
  // the window at the place Windows suggests.
  void TakeDpi(int dpi, const RECT& suggested);

  struct KeptFont {
    PointFontRecipe recipe;
    UniqueHfont font;
  };

  FormDesign design_;
  int dpi_ = 96;
  std::vector<KeptFont> fonts_;  // the dialog font first
  ControlHost host_;
  std::vector<std::unique_ptr<Control>> controls_;
  HWND lastFocus_ = nullptr;  // the control that had the keyboard last
};

}  // namespace kolvareno
