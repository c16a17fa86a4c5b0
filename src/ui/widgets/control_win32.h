// Child controls: the common base that owns a control's HWND and knows how it
// follows its parent's edges, and the host that routes the parent's
// notifications to the control they concern.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/unique_handles_win32.h"
#include "ui/widgets/placement.h"

namespace kolvareno {

// Everything needed to create one child control.
struct ControlOptions {
  HWND parent = nullptr;
  int id = 0;
  std::string text;
  Placement place;
  ClientSize designClient;  // the parent's client size the place was made for
  // Pixels per inch to scale `place` and `designClient` to; 0 means the
  // screen's. Both are given at 96 pixels per inch.
  int dpi = 0;
  HFONT font = nullptr;
  DWORD style = 0;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle = 0;
};

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return hwnd_.Get(); }
  int Id() const { return id_; }
  // The control's pixels per inch, for what it draws or sizes itself.
  int Dpi() const { return dpi_; }

  // Moves the control after its parent's client area has become `client`.
  void FollowParent(ClientSize client);
  // Takes the place of its design at `dpi`, from the next FollowParent on,
  // after its window has come onto a monitor of another scale; the parent
  // has handed it its font at that scale already.
  void SetDpi(int dpi);

  // A WM_COMMAND notification from this control.
  virtual void OnCommand(int /*notification*/) {}
  // WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC for this control: a brush to paint
  // with, or nullptr to leave it to the default.
  virtual HBRUSH OnColour(HDC /*dc*/) { return nullptr; }

 protected:
  // Creates the control from a system window class; throws PlatformError.
  Control(const wchar_t* windowClass, const ControlOptions& options);
  // After SetDpi: what the control draws or sizes itself at the new scale.
  virtual void OnDpiChanged() {}

 private:
  UniqueHwnd hwnd_;
  int id_;
  int dpi_;
  Placement design_;         // at 96 pixels per inch
  ClientSize designClient_;  // the parent's client area `design_` was made for
  Placement place_;          // scaled
  int rightGap_;
  int bottomGap_;
  // Where the control stands now. Each move costs a round of messages and
  // a repaint, and a window reports its size more than once while it comes
  // up, so a move to where it stands already is left out.
  RECT shown_;
};

// Routes a parent window's control messages to its controls. The parent
// offers every message to HandleMessage first.
class ControlHost {
 public:
  void Add(Control& control) { controls_.push_back(&control); }
  // Lays the controls out for a new client size.
  void FollowParent(ClientSize client);
  // True when the message concerned one of the controls; `result` then holds
  // what the window procedure returns.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  Control* FindById(int id) const;
  Control* FindByHandle(HWND hwnd) const;

  std::vector<Control*> controls_;
};

}  // namespace kolvareno
