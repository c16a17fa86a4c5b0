#include "ui/widgets/text_field_win32.h"

#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

ControlOptions EditControlOptions(const TextFieldOptions& options) {
  ControlOptions control = options.control;
  control.style |= WS_TABSTOP | ES_AUTOHSCROLL | (options.readOnly ? ES_READONLY : 0);
  control.exStyle |= WS_EX_CLIENTEDGE;
  return control;
}

}  // namespace

Win32TextField::Win32TextField(TextFieldOptions options)
    : Win32FieldControl(L"EDIT", EditControlOptions(options), options.colour) {
  SetNarrowMargins();
}

void Win32TextField::SetNarrowMargins() {
  // The themed edit control keeps margins of several pixels inside its
  // border; the window's short fields (a date in 89 pixels) need the narrow
  // margins of the classic look to show their whole text. A new font, as a
  // change of scale brings, sets the themed ones again.
  const int margin = MulDiv(1, Dpi(), 96);
  SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

void Win32TextField::OnDpiChanged() { SetNarrowMargins(); }

std::string Win32TextField::Text() const { return GetWindowString(Handle()); }

void Win32TextField::SetText(const std::string& text) {
  // The edit control reports EN_CHANGE even when the text stays the same;
  // the job counts only real changes.
  if (Text() == text) return;
  SetWindowString(Handle(), text);  // EN_CHANGE arrives through the parent
}

bool Win32TextField::ReadOnly() const {
  return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

void Win32TextField::SetReadOnly(bool readOnly) {
  SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void Win32TextField::OnCommand(int notification) {
  if (notification == EN_CHANGE) Changed();
}

}  // namespace kolvareno
