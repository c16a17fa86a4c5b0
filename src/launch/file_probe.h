// Reading a file's date and what tells its saves apart.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace kolvareno {

// What tells one save of a file from the next: the last-write time at the
// platform's full resolution, in universal time so that a change to summer
// time moves nothing, and the size. Two stamps differ when anything was
// written in between, however close together the saves came.
struct FileStamp {
  bool exists = false;          // a file, not a folder, is there
  std::uint64_t writeTime = 0;  // last write, UTC, 100-ns steps
  std::uint64_t size = 0;

  bool operator==(const FileStamp& other) const {
    return exists == other.exists && writeTime == other.writeTime && size == other.size;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// What one look at a file's directory entry gives: the stamp that tells
// saves apart, and the date that the job shows and compares as a date.
struct FileState {
  FileStamp stamp;
  // The last-write time converted to local time with the offset in force
  // now, in two-second steps, within 1 January 1980 to 31 December 2043;
  // 0 for an empty name, a missing file, a directory and any time outside
  // that span.
  TDateTime date = 0;
};

class FileProbe {
 public:
  virtual ~FileProbe() = default;
  // Called on every tick of the watch, at the open, around each write-back
  // and at each change of the file's name. Asks the platform once, so that
  // the stamp and the date are of the same moment. An empty name, a missing
  // file and a folder give a stamp that does not exist and the date 0.
  virtual FileState ReadFileState(const std::string& fileName) = 0;
  // True when the name is that of an existing folder.
  virtual bool IsDirectory(const std::string& name) = 0;
  // Called only when a write-back is due, never on a quiet tick: whether
  // another program holds the file open for writing now, as an editor does
  // while a save is under way. Opens the file for reading, sharing reading
  // and deleting but not writing, so that a writer's hold makes the open
  // fail with a sharing violation, and closes it again at once. False for an
  // empty name, a missing file, a folder and every other failure to open:
  // only a writer's hold counts.
  virtual bool IsHeldForWriting(const std::string& fileName) = 0;
};

}  // namespace kolvareno
