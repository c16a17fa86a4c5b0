// FileContentReader on the Windows file system.
#pragma once

#include "launch/file_content_reader.h"

namespace kolvareno {

class Win32FileContentReader : public FileContentReader {
 public:
  bool ReadBlocks(const std::string& fileName, const BlockSink& sink) override;
  bool Exists(const std::string& fileName) override;
};

}  // namespace kolvareno
