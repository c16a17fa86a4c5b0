// The FOP command template as the settings file holds it. The file's reader
// drops one pair of enclosing quotes, so the template gets its double quotes
// back here.
#pragma once

#include <string>

namespace kolvareno {

// Strips characters with codes below 33 from both ends, then puts a double
// quote in front and at the end unless one is there already. A text that is
// empty after stripping stays empty, so that the parameter check can report
// the missing command.
std::string NormalizeCommandTemplate(const std::string& stored);

}  // namespace kolvareno
