/*
 * Splits the ANSI command line that Windows keeps for the process and drops the first parameter,
 * the program's path.
 */
#include "config/command_line_source_win32.h"

#include <windows.h>

#include "config/command_line_split.h"

namespace kolvareno {

std::vector<std::string> CommandLineParametersFromPlatform() {
  std::vector<std::string> parameters = SplitCommandLine(GetCommandLineA());
  if (!parameters.empty()) parameters.erase(parameters.begin());
  return parameters;
}

}  // namespace kolvareno
