// The box of the general error report: an error raised inside a handler or
// the start-up is shown in a box titled "Kolvareno" with the stop icon, and
// the program goes on. The start-up's first-run write shows its error
// through it; the windows show theirs through ErrorReport (ui/app/).
#pragma once

#include <string>

#include "job/message_boxes.h"

namespace kolvareno {

// Shows `message` as the general error report: a full stop appended where it
// has none, the caption "Kolvareno", the stop icon and an OK button.
void ShowErrorReport(MessageBoxes& boxes, const std::string& message);

}  // namespace kolvareno
