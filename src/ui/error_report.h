// The general error report: an error raised inside a handler or the start-up
// is shown in a box titled "Kolvareno" with the stop icon, and the program
// goes on. Window procedures and the start-up funnel errors through here.
#pragma once

#include <exception>
#include <string>

#include "job/platform_error.h"
#include "ui/message_boxes.h"

namespace kolvareno {

void ShowErrorReport(MessageBoxes& boxes, const std::string& message);

}  // namespace kolvareno
