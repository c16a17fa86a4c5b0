#include "launch/backup_names.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/path_parts.h"

namespace kolvareno {
namespace {

// "YYYY-MM-DD HH-MM-SS" and the blank after it.
constexpr std::size_t kTimeLength = 19;

// The number of `count` digits at `at`; none if any of them is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool ValidTime(const std::string& name) {
  if (name.size() <= kTimeLength + 1) return false;
  for (std::size_t at : {4u, 7u, 13u, 16u})
    if (name[at] != '-') return false;
  if (name[10] != ' ' || name[kTimeLength] != ' ') return false;
  struct Field {
    std::size_t at, count;
    int low, high;
  } const fields[] = {{0, 4, 0, 9999}, {5, 2, 1, 12}, {8, 2, 1, 31}, {11, 2, 0, 23}, {14, 2, 0, 59}, {17, 2, 0, 59}};
  for (const Field& f : fields) {
    const std::optional<int> value = Digits(name, f.at, f.count);
    if (!value || *value < f.low || *value > f.high) return false;
  }
  return true;
}

// The attempt in "(n) rest" at the start of `rest`; none when it has no
// such counter, and then the whole rest is the file's name.
std::optional<int> Attempt(const std::string& rest) {
  if (rest.empty() || rest[0] != '(') return std::nullopt;
  const std::string::size_type close = rest.find(") ");
  // At most four digits, no leading zero, a file name after it.
  if (close == std::string::npos || close < 2 || close > 5 || rest[1] == '0' || close + 2 >= rest.size())
    return std::nullopt;
  const std::optional<int> value = Digits(rest, 1, close - 1);
  if (!value || *value < 2) return std::nullopt;
  return value;
}

}  // namespace

std::string BackupFolder(const std::string& localAppData) {
  std::string folder = localAppData;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "Kolvareno\\Sicherung\\";
}

std::string BackupName(const DateTimeParts& time, const std::string& fileName, int attempt) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d ", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  std::string name = stamp;
  if (attempt >= 2) name += "(" + std::to_string(attempt) + ") ";
  return name + fileName.substr(DirectoryPart(fileName).size());
}

std::optional<BackupKey> ReadBackupName(const std::string& name) {
  if (!ValidTime(name)) return std::nullopt;
  BackupKey key;
  key.time = name.substr(0, kTimeLength);
  key.attempt = Attempt(name.substr(kTimeLength + 1)).value_or(1);
  return key;
}

std::vector<std::string> BackupsToDelete(const std::vector<BackupEntry>& entries, const std::string& justMade,
                                         std::size_t kept) {
  // The copy just made was written at the clock's present time; any copy
  // written later than that was written while the clock ran ahead.
  std::uint64_t now = std::numeric_limits<std::uint64_t>::max();
  for (const BackupEntry& entry : entries)
    if (entry.name == justMade) now = entry.writeTime;
  struct Copy {
    bool ahead;
    std::uint64_t writeTime;
    BackupKey key;
    const std::string* name;
  };
  std::vector<Copy> copies;
  for (const BackupEntry& entry : entries) {
    if (entry.name == justMade) continue;
    if (std::optional<BackupKey> key = ReadBackupName(entry.name))
      copies.push_back({entry.writeTime > now, entry.writeTime, *key, &entry.name});
  }
  // Oldest first: the copies written ahead of the clock, then the rest.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    if (a.ahead != b.ahead) return a.ahead;
    if (a.writeTime != b.writeTime) return a.writeTime < b.writeTime;
    if (a.key.time != b.key.time) return a.key.time < b.key.time;
    if (a.key.attempt != b.key.attempt) return a.key.attempt < b.key.attempt;
    return *a.name < *b.name;
  });
  const std::size_t othersKept = kept > 0 ? kept - 1 : 0;
  std::vector<std::string> doomed;
  for (std::size_t i = 0; i + othersKept < copies.size(); ++i) doomed.push_back(*copies[i].name);
  return doomed;
}

}  // namespace kolvareno
