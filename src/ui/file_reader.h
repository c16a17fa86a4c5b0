// Reading a whole file, as the help window does each time it is shown.
#pragma once

#include <optional>
#include <string>

namespace kolvareno {

class FileReader {
 public:
  virtual ~FileReader() = default;
  // The file's whole content, byte for byte. nullopt when no file of that
  // name exists (an empty name and a folder of that name count as none).
  // Throws PlatformError, with the text for the general error report, when
  // the file exists but cannot be read.
  virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
};

}  // namespace kolvareno
