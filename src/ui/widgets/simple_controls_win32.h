// The plain controls: check box, label and push button.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/unique_handles_win32.h"
#include "base/widgets.h"
#include "ui/widgets/control_win32.h"

namespace kolvareno {

class Win32CheckBox : public Control, public CheckBox {
 public:
  explicit Win32CheckBox(ControlOptions options);
  bool Checked() const override;
  void SetChecked(bool checked) override;
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
  void OnCommand(int notification) override;

 private:
  std::function<void()> onChange_;
};

class Win32Label : public Control, public Label {
 public:
  explicit Win32Label(ControlOptions options);
  std::string Text() const override;
  void SetText(const std::string& text) override;
};

struct ButtonOptions {
  ControlOptions control;
  bool isDefault = false;  // pressed by Enter where the focus does not take it
  // The icon resource shown beside the caption, 0 for none. It is loaded at
  // 16 pixels scaled to the control's pixels per inch, anew when that changes.
  int pictureId = 0;
};

class Win32Button : public Control {
 public:
  explicit Win32Button(ButtonOptions options);
  ~Win32Button() override;
  void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void OnCommand(int notification) override;

 protected:
  void OnDpiChanged() override;

 private:
  void LoadPicture();

  std::function<void()> onClick_;
  int pictureId_;
  UniqueHicon picture_;  // the button shows it; the control owns it
};

}  // namespace kolvareno
