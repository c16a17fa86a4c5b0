#include "ui/text_box_win32.h"

#include "ui/field_colours_win32.h"
#include "ui/platform_text_win32.h"
#include "ui/read_only_box_keys_win32.h"

namespace kolvareno {

namespace {

ControlOptions TextBoxOptions(ControlOptions options) {
  // No horizontal scroll bar: an edit control with one never wraps.
  options.style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
  options.exStyle |= WS_EX_CLIENTEDGE;
  return options;
}

}  // namespace

Win32TextBox::Win32TextBox(ControlOptions options) : Control("EDIT", TextBoxOptions(std::move(options))) {
  // A help file of several megabytes is shown whole.
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
  PassTabOn(Handle());
}

Win32TextBox::~Win32TextBox() { RemoveTabPassing(Handle()); }

void Win32TextBox::SetText(const std::string& text) { SetWindowString(Handle(), text); }

// The text is there to be read: the normal field colour, not the grey of a
// read-only edit.
HBRUSH Win32TextBox::OnColour(HDC dc) { return PaintFieldColour(dc, FieldColour::Normal); }

}  // namespace kolvareno
