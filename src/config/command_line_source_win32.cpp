#include "config/command_line_source_win32.h"

#include <windows.h>

#include <optional>

#include "base/strconv_win32.h"
#include "config/command_line_split.h"

namespace kolvareno {

std::vector<std::string> CommandLineParametersFromPlatform() {
  // Every letter as it was given, whatever the ANSI code page holds. A line
  // with an unpaired surrogate could only name a file that the core could
  // never give back to the system: it counts as no line at all.
  const std::optional<std::string> line = StrictUtf8FromWide(GetCommandLineW());
  if (!line) return {};
  std::vector<std::string> parameters = SplitCommandLine(*line);
  if (!parameters.empty()) parameters.erase(parameters.begin());
  return parameters;
}

}  // namespace kolvareno
