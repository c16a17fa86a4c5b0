#include "ui/widgets/combo_box_win32.h"

#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

ControlOptions ComboControlOptions(const ComboBoxOptions& options) {
  ControlOptions control = options.control;
  control.style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
  // A combo box's window height is that of its opened list.
  control.place.height = options.dropDownHeight;
  control.designClient.height += options.dropDownHeight - options.control.place.height;
  return control;
}

}  // namespace

Win32ComboBox::Win32ComboBox(ComboBoxOptions options)
    : Win32FieldControl(L"COMBOBOX", ComboControlOptions(options), FieldColour::Normal) {
  for (const std::string& item : options.items) AddComboItemString(Handle(), item);
}

std::string Win32ComboBox::Text() const { return GetWindowString(Handle()); }

void Win32ComboBox::SetText(const std::string& text) {
  if (Text() == text) return;
  // Unlike an edit control, a combo box reports no change when the program
  // sets its text, so the handler is called here.
  SetWindowString(Handle(), text);
  Changed();
}

void Win32ComboBox::OnCommand(int notification) {
  if (notification == CBN_EDITCHANGE) {
    Changed();
  } else if (notification == CBN_SELCHANGE) {
    // At CBN_SELCHANGE the edit part still shows the old text; put the chosen
    // item there now so that Text() already reads it in the handler.
    const int index = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    if (index == CB_ERR) return;
    const std::string chosen = GetComboItemString(Handle(), index);
    if (Text() == chosen) return;
    SetWindowString(Handle(), chosen);
    Changed();
  }
}

}  // namespace kolvareno
