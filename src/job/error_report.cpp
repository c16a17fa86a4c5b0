/*
 * Shows an error in a box and falls back to the last resort when that throws.
 */
#include "job/error_report.h"

namespace kolvareno {

void ShowErrorReport(MessageBoxes& boxes, const std::string& message) {
  boxes.Show(ErrorReportText(message), "Kolvareno", BoxButtons::Ok, BoxIcon::Stop);
}

void ErrorReport::Show(const std::string& message) noexcept {
  try {
    ShowErrorReport(boxes_, message);
  } catch (...) {
    // Show is noexcept, so an exception escaping here would end the program.
    try {
      if (lastResort_) lastResort_(message);
    } catch (...) {
    }
  }
}

}  // namespace kolvareno
