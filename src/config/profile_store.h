// The platform's private-profile (INI) functions, by file path. Each call
// opens and releases the file by itself; nothing is kept between calls.
// Every text, the path too, is UTF-8. A file may be ANSI (the system's code
// page) or UTF-16 with its byte-order mark; either reads as the letters it
// holds.
//
// Reading follows the platform's rules: section and key names match without
// regard to case; a missing file, section or key gives `defaultValue`; a key
// present with an empty value gives ""; blanks around a value are dropped, and
// so is one pair of like quotation marks around it; at most 2,047 UTF-16
// units are read. A path, section or key that is not well-formed UTF-8 names
// nothing there and gives `defaultValue`.
#pragma once

#include <string>

namespace kolvareno {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual std::string ReadString(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) = 0;
  // Replaces the key where it stands or adds it at the end of its section
  // (adding the section, or creating the file, as needed). An ANSI file
  // stays ANSI while it can hold every letter written; before a letter its
  // code page lacks, it is turned into UTF-16 with every line kept, and a
  // new file with such a letter is made UTF-16. No letter is ever stored as
  // another. False when the file cannot be written, or not turned into
  // UTF-16 where it must be, and for a text that is not well-formed UTF-8.
  virtual bool WriteString(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // Makes sure everything written so far is on disk. False on failure.
  virtual bool Flush(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
};

}  // namespace kolvareno
