// Keeping a copy of a save that never reached the ERP, so that the text
// outlives the ERP client's temporary file (backup_names.h says where the
// copies go and what they are called).
#pragma once

#include <string>

#include "base/date_time.h"

namespace kolvareno {

struct BackupOutcome {
  std::string copy;    // the copy's full path; empty when none was made
  std::string reason;  // when none was made: why, in the log's words; may be empty
};

class BackupStore {
 public:
  virtual ~BackupStore() = default;
  // Called when the edited file holds a save that the ERP never took, at
  // the moment the ERP may lose it: before the final FOP, and as the run
  // ends; at most once for each save. Copies the bytes of
  // `fileName`, read so that a program holding the file open goes on
  // undisturbed, into a new file in the folder of copies (created when
  // missing) named after `time`, the local time, and the file's name. It
  // never writes over a file that is there: a name that is taken gives the
  // next attempt's name. A copy that could not be written whole is removed
  // again. Once the copy is there the oldest copies beyond kBackupsKept are
  // deleted; nothing else in that folder is touched. Never throws.
  virtual BackupOutcome Keep(const std::string& fileName, const DateTimeParts& time) = 0;
};

}  // namespace kolvareno
