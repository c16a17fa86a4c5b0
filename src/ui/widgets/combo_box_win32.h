// A drop-down combo box (a list of choices, other text may be typed) as a
// TextField on the text of its edit part.
#pragma once

#include <string>
#include <vector>

#include "ui/widgets/field_control_win32.h"

namespace kolvareno {

struct ComboBoxOptions {
  ControlOptions control;  // place.height is the height of the closed box
  std::vector<std::string> items;
  int dropDownHeight = 120;  // height of the opened list
};

class Win32ComboBox : public Win32FieldControl {
 public:
  explicit Win32ComboBox(ComboBoxOptions options);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  // The combo box's edit part is always editable: the user may type words
  // outside the list.
  bool ReadOnly() const override { return false; }
  void SetReadOnly(bool) override {}

  void OnCommand(int notification) override;
};

}  // namespace kolvareno
