// The copies kept of a save that never reached the ERP: where they live,
// how a copy is named, which names in their folder are copies, and which
// copies go once there are too many. Decided here so that the adapter that
// writes them only carries the decisions out.
#pragma once

#include <cstddef>
#include <cstdint>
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

// What a copy's name says of it: the time in the name ("YYYY-MM-DD
// HH-MM-SS") and the attempt (1 when the name has none).
struct BackupKey {
  std::string time;
  int attempt = 1;
};

// The key of a copy's name; none when `name` is not the name of a copy (a
// valid date and time, a blank, an optional "(n) " with n from 2 on, and a
// file name).
std::optional<BackupKey> ReadBackupName(const std::string& name);

// A file in the copies' folder as its listing gives it: its name and its
// last-write time (UTC, in 100-ns steps since 1601, as the file system
// keeps it).
struct BackupEntry {
  std::string name;
  std::uint64_t writeTime = 0;
};

// Of the files in the copies' folder, the names of the copies to delete so
// that the newest `kept` stay. Only names that ReadBackupName takes for a
// copy's are ever listed; every other file is left alone and not counted.
// `justMade`, the copy made now, always stays and counts among the kept,
// listed or not.
//
// Copies are aged by their file times, not by the times in their names, so
// that a clock put back or forward while copies were made cannot keep the
// stale ones. A copy whose file time is later than the just-made copy's was
// written while the clock ran ahead: it counts as older than every copy
// written at or before the just-made one, and among such copies the earlier
// file time is the older, so these go first. Equal file times fall back to
// the names: the earlier time in the name, then the lower attempt, then the
// name itself, is the older, so the outcome does not hang on the order the
// folder was listed in. When `justMade` is not in `entries` its time is
// unknown and no copy counts as written ahead.
std::vector<std::string> BackupsToDelete(const std::vector<BackupEntry>& entries, const std::string& justMade,
                                         std::size_t kept = kBackupsKept);

}  // namespace kolvareno
