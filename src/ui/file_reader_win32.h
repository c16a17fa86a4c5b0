// FileReader on the Windows file system.
#pragma once

#include "ui/file_reader.h"

namespace kolvareno {

class Win32FileReader : public FileReader {
 public:
  std::optional<std::string> ReadWholeFile(const std::string& path) override;
};

}  // namespace kolvareno
