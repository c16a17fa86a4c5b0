// A single-line edit control as a TextField.
#pragma once

#include <string>

#include "base/widgets.h"
#include "ui/widgets/field_control_win32.h"

namespace kolvareno {

struct TextFieldOptions {
  ControlOptions control;
  bool readOnly = false;
  FieldColour colour = FieldColour::Normal;
};

class Win32TextField : public Win32FieldControl {
 public:
  explicit Win32TextField(TextFieldOptions options);

  std::string Text() const override;
  // Setting the text the field already shows leaves the control untouched, so no EN_CHANGE
  // follows.
  void SetText(const std::string& text) override;
  // Read from the window's ES_READONLY style at each call, so SetReadOnly has no flag to keep in
  // step.
  bool ReadOnly() const override;
  void SetReadOnly(bool readOnly) override;

  void OnCommand(int notification) override;

 protected:
  void OnDpiChanged() override;

 private:
  void SetNarrowMargins();
};

}  // namespace kolvareno
