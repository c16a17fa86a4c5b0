// The general error report: an error raised inside a handler or the start-up
// is shown in a box titled "Kolvareno" with the stop icon, and the program
// goes on. The start-up's first-run write reports through ShowErrorReport;
// every window procedure runs its handlers through ErrorReport::Guard, so
// that nothing a handler throws crosses into the window system.
#pragma once

#include <exception>
#include <string>

#include "base/platform_error.h"
#include "job/message_boxes.h"

namespace kolvareno {

// Shows `message` as the general error report: a full stop appended where it
// has none, the caption "Kolvareno", the stop icon and an OK button.
void ShowErrorReport(MessageBoxes& boxes, const std::string& message);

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
