// Splitting a process's command line into its parameters the way the
// platform does for the program: blanks and control characters separate,
// double quotes group and are dropped.
#pragma once

#include <string>
#include <vector>

namespace kolvareno {

// Every parameter, the program's own path first. Characters with codes up
// to 32 separate parameters unless they stand between double quotes; each
// double quote opens or closes such a stretch and is dropped; a parameter
// left empty (an empty pair of quotes) is no parameter.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace kolvareno
