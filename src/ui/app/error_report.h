// The general error report of the windows: every window procedure runs its
// handlers through ErrorReport::Guard, so that nothing a handler throws
// crosses into the window system; what it catches is shown in the general
// error report's box (job/error_report_box.h), and the program goes on.
#pragma once

#include <exception>
#include <string>

#include "job/error_report_box.h"
#include "job/message_boxes.h"

namespace kolvareno {

class ErrorReport {
 public:
  // Said with the plainest means the platform has when the report's own box
  // fails (out of memory, say), so that the error is not lost without a word.
  using LastResort = void (*)(const std::string& message);

  explicit ErrorReport(MessageBoxes& boxes, LastResort lastResort = nullptr)
      : boxes_(boxes), lastResort_(lastResort) {}
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;

  // Shows the report through the boxes. Never throws.
  void Show(const std::string& message) noexcept;

  // Runs `action`; an exception it throws is shown and swallowed. Returns
  // false when the action ended with an exception.
  template <typename Action>
  bool Guard(Action&& action) noexcept {
    try {
      action();
      return true;
    } catch (const std::exception& error) {
      Show(error.what());
    } catch (...) {
      Show("Unbekannter Fehler");
    }
    return false;
  }

 private:
  MessageBoxes& boxes_;
  LastResort lastResort_;
};

}  // namespace kolvareno
