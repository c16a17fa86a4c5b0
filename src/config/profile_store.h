// The platform's private-profile (INI) functions, by file path. Each call
// opens and releases the file by itself; nothing is kept between calls.
//
// Reading follows the platform's rules: section and key names match without
// regard to case; a missing file, section or key gives `defaultValue`; a key
// present with an empty value gives ""; blanks around a value are dropped, and
// so is one pair of like quotation marks around it; at most 2,047 characters
// are read.
#pragma once

#include <string>

namespace kolvareno {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual std::string ReadString(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) = 0;
  // Replaces the key where it stands or adds it at the end of its section
  // (adding the section, or creating the file, as needed). False when the
  // file cannot be written.
  virtual bool WriteString(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // Makes sure everything written so far is on disk. False on failure.
  virtual bool Flush(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
};

}  // namespace kolvareno
