/*
 * Builds the report text and shows it; whatever the box throws is left to the caller.
 */
#include "ui/error_report.h"

namespace kolvareno {

void ShowErrorReport(MessageBoxes& boxes, const std::string& message) {
  boxes.Show(ErrorReportText(message), "Kolvareno", BoxButtons::Ok, BoxIcon::Stop);
}

}  // namespace kolvareno
