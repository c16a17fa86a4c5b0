/*
 * Tries the message box first and the last resort, if one was given, second; a failure there is
 * swallowed too, since Show is noexcept.
 */
#include "ui/app/error_report.h"

namespace kolvareno {

void ErrorReport::Show(const std::string& message) noexcept {
  try {
    ShowErrorReport(boxes_, message);
  } catch (...) {
    try {
      if (lastResort_) lastResort_(message);
    } catch (...) {
    }
  }
}

}  // namespace kolvareno
