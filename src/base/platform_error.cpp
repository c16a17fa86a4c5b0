/*
 * Ends a report text with a full stop; an empty message becomes ".".
 */
#include "base/platform_error.h"

namespace kolvareno {

std::string ErrorReportText(const std::string& message) {
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

}  // namespace kolvareno
