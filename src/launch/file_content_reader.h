// Reading what a file holds, block by block, without getting in the way of
// a program that is writing it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kolvareno {

class FileContentReader {
 public:
  using BlockSink = std::function<void(const char* bytes, std::size_t count)>;
  static constexpr std::size_t kBlockSize = 64 * 1024;

  virtual ~FileContentReader() = default;
  // Called only when the editor is opened and before a save is written
  // back, never on a quiet tick. Opens the file so that others may go on
  // writing, replacing and deleting it meanwhile, hands its bytes to
  // `sink` from start to end in blocks of at most kBlockSize bytes, and
  // closes it. False when the file cannot be opened or a read fails (an
  // empty name, a missing file, a folder, a file locked by another program);
  // the blocks handed over until then are not the whole file.
  virtual bool ReadBlocks(const std::string& fileName, const BlockSink& sink) = 0;
};

}  // namespace kolvareno
