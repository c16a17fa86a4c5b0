// The process's own parameters as the platform passed them.
#pragma once

#include <string>
#include <vector>

namespace kolvareno {

// The parameters of this process's command line, split by the program's
// own rules, without the program's path in front.
std::vector<std::string> CommandLineParametersFromPlatform();

}  // namespace kolvareno
