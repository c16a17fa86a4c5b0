/*
 * Passes the message through ErrorReportText before showing it; the box's answer is not used.
 */
#include "job/error_report_box.h"

#include "base/platform_error.h"

namespace kolvareno {

void ShowErrorReport(MessageBoxes& boxes, const std::string& message) {
  boxes.Show(ErrorReportText(message), "Kolvareno", BoxButtons::Ok, BoxIcon::Stop);
}

}  // namespace kolvareno
