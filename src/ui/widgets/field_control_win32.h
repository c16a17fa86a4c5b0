// What the single-line edit and the combo box share as TextFields: the
// colour they are painted in and the handler of their changes.
#pragma once

#include <windows.h>

#include <functional>

#include "base/widgets.h"
#include "ui/widgets/control_win32.h"

namespace kolvareno {

class Win32FieldControl : public Control, public TextField {
 public:
  FieldColour Colour() const override { return colour_; }
  void SetColour(FieldColour colour) override;
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }

  HBRUSH OnColour(HDC dc) override;

 protected:
  Win32FieldControl(const wchar_t* windowClass, const ControlOptions& options, FieldColour colour)
      : Control(windowClass, options), colour_(colour) {}
  void Changed();

 private:
  FieldColour colour_;
  std::function<void()> onChange_;
};

}  // namespace kolvareno
