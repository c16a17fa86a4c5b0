// An error that the platform raises inside a handler or the start-up (for
// example a settings file that cannot be written). It carries the text that
// the general error report shows; window procedures catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace kolvareno {

class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// The text of the general error report: the message with a full stop
// appended when it does not already end in one.
std::string ErrorReportText(const std::string& message);

}  // namespace kolvareno
