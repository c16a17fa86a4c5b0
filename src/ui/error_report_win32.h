// The general error report as the window procedures use it: an error that
// reaches a window procedure, or the end of the start-up, is shown in a box
// (ui/error_report.h) and the program goes on. Nothing that a handler throws
// may cross a window procedure, so every procedure of ours runs its handlers
// through Guard, which also catches what is not a std::exception.
#pragma once

#include <exception>
#include <string>

#include "ui/message_boxes.h"

namespace kolvareno {

class ErrorReport {
 public:
  explicit ErrorReport(MessageBoxes& boxes) : boxes_(boxes) {}
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;

  // Shows the box with the application's title as caption, the stop icon and
  // an OK button. Never throws.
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
};

}  // namespace kolvareno
