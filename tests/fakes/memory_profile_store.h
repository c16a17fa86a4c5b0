// INI files kept in memory, read and written by the same rules as the
// platform's private-profile functions, so the settings rules above them can
// be tested natively. A file is its text; tests set and inspect it directly.
#pragma once

#include <map>
#include <set>
#include <string>

#include "config/profile_store.h"

namespace kolvareno::fakes {

class MemoryProfileStore : public ProfileStore {
 public:
  std::string ReadString(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override;
  bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool Flush(const std::string& path) override;
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }

  // Each file's text, lines ending in "\r\n".
  std::map<std::string, std::string> files;
  // Paths that cannot be written (a write-protected folder).
  std::set<std::string> readOnly;
  // How many keys a write may still store before the disk is "full"; -1: no limit.
  int writesLeft = -1;
  int flushes = 0;
};

}  // namespace kolvareno::fakes
