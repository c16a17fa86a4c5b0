#include "ui/log_box_win32.h"

#include "ui/field_colours_win32.h"
#include "ui/platform_text_win32.h"
#include "ui/read_only_box_keys_win32.h"

namespace kolvareno {

namespace {

constexpr const char* kLineBreak = "\r\n";

ControlOptions LogControlOptions(ControlOptions options) {
  options.style |= WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                   ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  options.exStyle |= WS_EX_CLIENTEDGE;
  return options;
}

}  // namespace

Win32LogBox::Win32LogBox(ControlOptions options) : Control("EDIT", LogControlOptions(std::move(options))) {
  // A long run must not stop logging at the edit control's default limit.
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
  PassTabOn(Handle());
}

Win32LogBox::~Win32LogBox() { RemoveTabPassing(Handle()); }

void Win32LogBox::AppendLine(const std::string& line) {
  const int end = GetWindowTextLengthA(Handle());
  SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  ReplaceEditSelection(Handle(), hasLines_ ? kLineBreak + line : line);
  hasLines_ = true;
  // Show the new line from its start: with the caret left at its end a long
  // line would scroll the box sideways.
  const LRESULT lastLineStart = SendMessageA(Handle(), EM_LINEINDEX, static_cast<WPARAM>(-1), 0);
  SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(lastLineStart), lastLineStart);
  SendMessageA(Handle(), WM_HSCROLL, SB_LEFT, 0);
  SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

std::vector<std::string> Win32LogBox::Lines() const {
  std::vector<std::string> lines;
  if (!hasLines_) return lines;
  const std::string text = GetWindowString(Handle());
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type stop = text.find(kLineBreak, start);
    if (stop == std::string::npos) break;
    lines.push_back(text.substr(start, stop - start));
    start = stop + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

HBRUSH Win32LogBox::OnColour(HDC dc) { return PaintFieldColour(dc, FieldColour::BtnFace); }

}  // namespace kolvareno
