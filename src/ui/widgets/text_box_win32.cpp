#include "ui/widgets/text_box_win32.h"

#include <utility>

#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

// The text is there to be read: the normal field colour, not the grey of a
// read-only edit.
Win32TextBox::Win32TextBox(ControlOptions options)
    : Win32ReadOnlyBox(std::move(options), {/*wrap=*/true, FieldColour::Normal}) {}

void Win32TextBox::SetText(const std::string& text) { SetWindowString(Handle(), text); }

}  // namespace kolvareno
