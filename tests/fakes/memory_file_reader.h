// Files kept in memory for the help text's loading: a file is its bytes;
// a path listed as unreadable exists but fails as a locked file does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/file_reader.h"

namespace kolvareno::fakes {

class MemoryFileReader : public FileReader {
 public:
  std::optional<std::string> ReadWholeFile(const std::string& path) override;

  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;
  // Every path asked for, in order.
  std::vector<std::string> asked;
};

}  // namespace kolvareno::fakes
