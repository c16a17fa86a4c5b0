/*
 * Serves files from a map: a missing one gives nullopt, while one marked unreadable throws, even
 * if it has contents.
 */
#include "fakes/memory_file_reader.h"

#include "base/platform_error.h"

namespace kolvareno::fakes {

std::optional<std::string> MemoryFileReader::ReadWholeFile(const std::string& path) {
  asked.push_back(path);
  if (unreadable.count(path)) throw PlatformError(path + " kann nicht gelesen werden");
  const auto found = files.find(path);
  if (found == files.end()) return std::nullopt;
  return found->second;
}

}  // namespace kolvareno::fakes
