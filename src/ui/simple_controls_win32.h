// The plain controls: check box, label and push button.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/control_win32.h"
#include "ui/unique_handles_win32.h"
#include "ui/widgets.h"

namespace kolvareno {

class Win32CheckBox : public Control, public CheckBox {
 public:
  explicit Win32CheckBox(ControlOptions options);
  bool Checked() const override;
  void SetChecked(bool checked) override;
};

class Win32Label : public Control, public Label {
 public:
  explicit Win32Label(ControlOptions options);
  std::string Text() const override;
  void SetText(const std::string& text) override;
};

struct ButtonOptions {
  ButtonOptions(ControlOptions controlOptions, bool isDefaultButton = false, UniqueHicon buttonPicture = UniqueHicon())
      : control(std::move(controlOptions)), isDefault(isDefaultButton), picture(std::move(buttonPicture)) {}
  ControlOptions control;
  bool isDefault;       // pressed by Enter where the focus does not take it
  UniqueHicon picture;  // shown beside the caption, or none; the button owns it
};

class Win32Button : public Control {
 public:
  explicit Win32Button(ButtonOptions options);
  ~Win32Button() override;
  void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void OnCommand(int notification) override;

 private:
  std::function<void()> onClick_;
  UniqueHicon picture_;
};

}  // namespace kolvareno
