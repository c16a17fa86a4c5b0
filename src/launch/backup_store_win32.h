// BackupStore on the Windows file system, in the user's local application
// data: %LOCALAPPDATA%, or the platform's folder for it when that variable
// is not set.
#pragma once

#include "launch/backup_store.h"
#include "launch/file_content_reader.h"

namespace kolvareno {

class Win32BackupStore : public BackupStore {
 public:
  // The file is read through `contents`, which shares it with its writers.
  explicit Win32BackupStore(FileContentReader& contents) : contents_(contents) {}
  BackupOutcome Keep(const std::string& fileName, const DateTimeParts& time) override;

 private:
  FileContentReader& contents_;
};

}  // namespace kolvareno
