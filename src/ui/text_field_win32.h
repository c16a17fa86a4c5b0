// A single-line edit control as a TextField.
#pragma once

#include <functional>
#include <string>

#include "base/widgets.h"
#include "ui/control_win32.h"

namespace kolvareno {

// The order of members matters to braced lists: one that gives only `control` makes a writable
// field in the normal colour.
struct TextFieldOptions {
  ControlOptions control;
  bool readOnly = false;
  FieldColour colour = FieldColour::Normal;
};

class Win32TextField : public Control, public TextField {
 public:
  explicit Win32TextField(TextFieldOptions options);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool ReadOnly() const override;
  void SetReadOnly(bool readOnly) override;
  FieldColour Colour() const override { return colour_; }
  void SetColour(FieldColour colour) override;
  // Holds one handler: a later call replaces the earlier one.
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }

  void OnCommand(int notification) override;
  HBRUSH OnColour(HDC dc) override;

 private:
  // Has no default here, so a constructor must set it before Colour() is read.
  FieldColour colour_;
  std::function<void()> onChange_;
};

}  // namespace kolvareno
