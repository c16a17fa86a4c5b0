// The copies kept of a save that never reached the ERP: where they live,
// how a copy is named, which names in their folder are copies, and which
// copies go once there are too many. Decided here so that the adapter that
// writes them only carries the decisions out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace kolvareno {

// How many copies stay; the oldest beyond these are deleted.
constexpr std::size_t kBackupsKept = 100;
// How many names a copy tries before it gives up: the plain one, then
// " (2)" up to this number.
constexpr int kBackupNameAttempts = 1000;

// The folder of the copies, with a trailing backslash:
// "<localAppData>\Kolvareno\Sicherung\".
std::string BackupFolder(const std::string& localAppData);

// The name of a copy of `fileName` (a full path: its folder part is dropped)
// made at the local time `time`: "YYYY-MM-DD HH-MM-SS <file name>". When
// that name is taken, attempt n (from 2 on) puts " (n)" before the file's
// name: "YYYY-MM-DD HH-MM-SS (n) <file name>". Sorting such names sorts the
// copies by their time.
std::string BackupName(const DateTimeParts& time, const std::string& fileName, int attempt = 1);

// What orders copies: the time in the name ("YYYY-MM-DD HH-MM-SS") and the
// attempt (1 when the name has none).
struct BackupKey {
  std::string time;
  int attempt = 1;
};

// The key of a copy's name; none when `name` is not the name of a copy (a
// valid date and time, a blank, an optional "(n) " with n from 2 on, and a
// file name).
std::optional<BackupKey> ReadBackupName(const std::string& name);

// Of the file names in the copies' folder, the copies to delete so that the
// newest `kept` stay, by the time in their names and, within one second, the
// later attempt as the newer. `justMade`, the copy made now, always stays and
// counts among them, even when the clock was put back since older copies
// were made. Names that are not copies' are never listed.
std::vector<std::string> BackupsToDelete(const std::vector<std::string>& names, const std::string& justMade,
                                         std::size_t kept = kBackupsKept);

}  // namespace kolvareno
