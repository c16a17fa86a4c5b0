// FileProbe on the Windows file system.
#pragma once

#include "launch/file_probe.h"

namespace kolvareno {

class Win32FileProbe : public FileProbe {
 public:
  FileState ReadFileState(const std::string& fileName) override;
  bool IsDirectory(const std::string& name) override;
  bool IsHeldForWriting(const std::string& fileName) override;
};

}  // namespace kolvareno
