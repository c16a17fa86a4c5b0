#include "ui/error_report_win32.h"

#include "ui/error_report.h"
#include "ui/platform_text_win32.h"

namespace kolvareno {

void ErrorReport::Show(const std::string& message) noexcept {
  try {
    ShowErrorReport(boxes_, message);
  } catch (...) {
    // The report itself failed (out of memory, a failing box): say it with the
    // bare system box so that the error is not lost without a word.
    try {
      ShowMessageBoxString(nullptr, message, "Kolvareno", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    } catch (...) {
    }
  }
}

}  // namespace kolvareno
