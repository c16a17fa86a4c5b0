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
  // Called by the encoding guard when the editor is opened and before a save
  // is written back (never on a quiet tick), by the copies' store for each
  // copy it makes, and by the help window each time it is shown. Opens the
  // file so that others may go on writing, replacing and deleting it
  // meanwhile, hands its bytes to `sink` from start to end in blocks of at
  // most kBlockSize bytes, and closes it. False when the file cannot be
  // opened or a read fails (an empty name, a missing file, a folder, a file
  // locked by another program); the blocks handed over until then are not
  // the whole file.
  virtual bool ReadBlocks(const std::string& fileName, const BlockSink& sink) = 0;
  // Called by the help window before it reads its file, to tell a missing
  // file from one that cannot be read: whether a file of that name is there.
  // False for an empty name, a missing file and a folder; true for a file
  // that another program holds locked.
  virtual bool Exists(const std::string& fileName) = 0;
};

}  // namespace kolvareno
