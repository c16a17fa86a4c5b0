/*
 * Cuts a name just behind its last separator, so a file name can follow directly.
 */
#include "base/path_parts.h"

namespace kolvareno {

std::string DirectoryPart(const std::string& name) {
  const std::string::size_type last = name.find_last_of("\\/:");
  if (last == std::string::npos) return std::string();
  return name.substr(0, last + 1);
}

}  // namespace kolvareno
