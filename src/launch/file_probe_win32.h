// FileProbe on the Windows file system.
#pragma once

#include "launch/file_probe.h"

namespace kolvareno {

class Win32FileProbe : public FileProbe {
 public:
  TDateTime GetFileDateTime(const std::string& fileName) override;
  FileStamp GetFileStamp(const std::string& fileName) override;
  bool IsDirectory(const std::string& name) override;
};

}  // namespace kolvareno
