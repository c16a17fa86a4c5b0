#include "ui/widgets/log_box_win32.h"

#include <utility>

#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

constexpr const char* kLineBreak = "\r\n";

}  // namespace

Win32LogBox::Win32LogBox(ControlOptions options)
    : Win32ReadOnlyBox(std::move(options), {/*wrap=*/false, FieldColour::BtnFace}) {}

void Win32LogBox::AppendLine(const std::string& line) {
  const int end = GetWindowTextLengthW(Handle());
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  ReplaceEditSelection(Handle(), hasLines_ ? kLineBreak + line : line);
  hasLines_ = true;
  // Show the new line from its start: with the caret left at its end a long
  // line would scroll the box sideways.
  const LRESULT lastLineStart = SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(-1), 0);
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(lastLineStart), lastLineStart);
  SendMessageW(Handle(), WM_HSCROLL, SB_LEFT, 0);
  SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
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
    // Skips the two characters of the break: in "a\r\nb" the break is found at 1 and the next line
    // starts at 3.
    start = stop + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace kolvareno
