#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "launch/backup_names.h"

namespace kolvareno {
namespace {

// The last field, 640, appears in none of the expected names, which are exact to the second only.
const DateTimeParts kTime{2026, 3, 5, 7, 8, 9, 640};

// The separator is added only where the base path lacks one, and the result ends in a backslash so
// that a name can be appended directly.
TEST(BackupNames, TheFolderIsKolvarenosSicherungInTheLocalApplicationData) {
  EXPECT_EQ(BackupFolder("C:\\Users\\anna\\AppData\\Local"), "C:\\Users\\anna\\AppData\\Local\\Kolvareno\\Sicherung\\");
  EXPECT_EQ(BackupFolder("D:\\Lokal\\"), "D:\\Lokal\\Kolvareno\\Sicherung\\");
}

TEST(BackupNames, ACopyIsNamedByTheSecondAndTheFilesOwnName) {
  // The file's own name starts after the last backslash, slash or colon, which covers C:a.txt as
  // well. Attempt 1 carries no counter.
  struct Case {
    std::string file;
    int attempt;
    std::string name;
  } const cases[] = {
      {"C:\\Temp\\abas 1.txt", 1, "2026-03-05 07-08-09 abas 1.txt"},
      {"abas.txt", 1, "2026-03-05 07-08-09 abas.txt"},
      {"\\\\server\\share\\x.y.txt", 1, "2026-03-05 07-08-09 x.y.txt"},
      {"C:/Temp/a.txt", 1, "2026-03-05 07-08-09 a.txt"},
      {"C:a.txt", 1, "2026-03-05 07-08-09 a.txt"},
      // A name that is taken: the next attempt's counter before the file's name.
      {"C:\\Temp\\abas 1.txt", 2, "2026-03-05 07-08-09 (2) abas 1.txt"},
      {"C:\\Temp\\abas 1.txt", 1000, "2026-03-05 07-08-09 (1000) abas 1.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupName(kTime, c.file, c.attempt), c.name) << c.file << " " << c.attempt;
  // The 999 in the last field is cut off, not rounded, so the second stays 59 and the year does
  // not turn.
  EXPECT_EQ(BackupName({2031, 12, 31, 23, 59, 59, 999}, "a"), "2031-12-31 23-59-59 a");
}

TEST(BackupNames, OnlyNamesOfCopiesAreReadAsCopies) {
  // A copy needs a valid time, a blank and at least one more character. A counter is accepted only
  // in the form BackupName writes: from 2 upwards, without leading zeros, at most four digits, and
  // followed by a blank and a name. In "(2) " no name would be left, so the text counts as the
  // file's name and the attempt is 1.
  struct Case {
    std::string name;
    bool copy;
    int attempt;
  } const cases[] = {
      {"2026-03-05 07-08-09 abas 1.txt", true, 1},
      {"2026-03-05 07-08-09 (2) abas 1.txt", true, 2},
      {"2026-03-05 07-08-09 (1000) a", true, 1000},
      {"2026-03-05 07-08-09 a", true, 1},
      // Counters that are no attempt's belong to the file's own name.
      {"2026-03-05 07-08-09 (1) a", true, 1},
      {"2026-03-05 07-08-09 (02) a", true, 1},
      {"2026-03-05 07-08-09 (2)a", true, 1},
      {"2026-03-05 07-08-09 (2) ", true, 1},
      {"2026-03-05 07-08-09 (x) a", true, 1},
      {"2026-03-05 07-08-09 (10000) a", true, 1},
      // Not copies.
      {"2026-03-05 07-08-09 ", false, 0},
      {"2026-03-05 07-08-09", false, 0},
      {"2026-03-05 07:08:09 a", false, 0},
      {"2026-03-05_07-08-09 a", false, 0},
      {"2026-03-0507-08-09 a.txt", false, 0},
      {"2026-13-05 07-08-09 a", false, 0},
      {"2026-00-05 07-08-09 a", false, 0},
      {"2026-03-32 07-08-09 a", false, 0},
      {"2026-03-00 07-08-09 a", false, 0},
      {"2026-03-05 24-08-09 a", false, 0},
      {"2026-03-05 07-60-09 a", false, 0},
      {"2026-03-05 07-08-60 a", false, 0},
      {"2O26-03-05 07-08-09 a", false, 0},
      {"desktop.ini", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<BackupKey> key = ReadBackupName(c.name);
    ASSERT_EQ(key.has_value(), c.copy) << c.name;
    if (!key) continue;
    EXPECT_EQ(key->time, "2026-03-05 07-08-09") << c.name;
    EXPECT_EQ(key->attempt, c.attempt) << c.name;
  }
}

TEST(BackupNames, EveryNameMadeIsReadBackWithItsTimeAndAttempt) {
  for (int attempt : {1, 2, 9, 10, 999, kBackupNameAttempts}) {
    // The source name holds a "(2)" of its own, which must not be mistaken for the counter.
    const std::optional<BackupKey> key = ReadBackupName(BackupName(kTime, "C:\\Temp\\auftrag (2).txt", attempt));
    ASSERT_TRUE(key.has_value()) << attempt;
    EXPECT_EQ(key->time, "2026-03-05 07-08-09");
    EXPECT_EQ(key->attempt, attempt);
  }
}

// The name of a copy made at 10:MM:SS on 5 March 2026.
std::string CopyAt(int minute, int second, const std::string& rest = "a.txt") {
  // The stamp and its blank take 20 characters, leaving 43 for the rest before snprintf would cut
  // the name short.
  char name[64];
  std::snprintf(name, sizeof name, "2026-03-05 10-%02d-%02d %s", minute, second, rest.c_str());
  return name;
}

// The order in which names are returned for deletion is not fixed, so both sides are sorted before
// they are compared.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// What goes: the same for every order the folder lists its files in, here
// the order given and the reverse.
TEST(BackupNames, CopiesGoOldestFirstByTheirFileTimes) {
  struct Case {
    const char* what;
    std::vector<BackupEntry> entries;
    std::string justMade;
    std::size_t kept;
    std::vector<std::string> deleted;
  };
  const std::string made = "2026-03-05 11-00-00 a.txt";
  // A hundred copies, their names and file times both running 1..100.
  std::vector<BackupEntry> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back({CopyAt(i / 60, i % 60), 1u + i});
  auto withHundred = [&](std::vector<BackupEntry> more) {
    more.insert(more.end(), hundred.begin(), hundred.end());
    return more;
  };
  std::vector<BackupEntry> ninetyNine(hundred.begin() + 1, hundred.end());
  ninetyNine.push_back({made, 200});
  // Made while the clock ran a year ahead: later names, later file times.
  const std::string ahead1 = "2027-03-05 10-00-00 a.txt", ahead2 = "2027-03-05 10-00-01 a.txt",
                    ahead3 = "2027-03-05 10-00-02 a.txt";
  const std::vector<BackupEntry> forward = {{ahead2, 2000}, {CopyAt(0, 1), 10},  {ahead1, 1000}, {CopyAt(0, 2), 20},
                                            {made, 50},     {CopyAt(0, 3), 30},  {ahead3, 3000}, {CopyAt(0, 4), 40}};
  const std::string second = "2026-03-05 10-00-00 ";
  const Case cases[] = {
      {"ninety-nine beside the new one: none goes", ninetyNine, made, kBackupsKept, {}},
      {"a hundred beside the new one: the oldest goes", withHundred({{made, 200}}), made, kBackupsKept,
       {CopyAt(0, 0)}},
      {"the new one not listed yet counts all the same", hundred, made, kBackupsKept, {CopyAt(0, 0)}},
      {"the file times decide, not the names",
       {{CopyAt(0, 1), 40}, {CopyAt(0, 2), 30}, {CopyAt(0, 3), 20}, {CopyAt(0, 4), 10}, {made, 50}}, made, 3,
       {CopyAt(0, 3), CopyAt(0, 4)}},
      {"the clock ran ahead: those copies go first, the real newest stay", forward, made, 4,
       {ahead1, ahead2, ahead3, CopyAt(0, 1)}},
      {"of the copies written ahead, the earlier file time is the older", forward, made, 6, {ahead1, ahead2}},
      {"a copy written at the new one's time is no copy written ahead",
       {{CopyAt(0, 1), 50}, {CopyAt(0, 2), 10}, {made, 50}}, made, 2, {CopyAt(0, 2)}},
      // The clock was put back: the copy just made is the oldest by its name
      // and by its file time.
      {"the copy just made stays though it is the oldest", {{CopyAt(0, 1), 20}, {CopyAt(0, 2), 30}, {made, 10}},
       made, 2, {CopyAt(0, 1)}},
      {"the copy just made stays when none is to be kept", {{CopyAt(0, 1), 20}, {made, 10}}, made, 0,
       {CopyAt(0, 1)}},
      {"files that are no copies stay and are not counted, however old",
       {{"desktop.ini", 1}, {"notiz.txt", 2}, {"Thumbs.db", 3}, {"2026-13-01 00-00-00 a.txt", 4},
        {CopyAt(0, 1), 10}, {CopyAt(0, 2), 20}, {made, 50}},
       made, 2, {CopyAt(0, 1)}},
      {"only foreign files", {{"desktop.ini", 1}, {"2026-03-05 10-00-00", 2}, {made, 50}}, made, 1, {}},
      // Equal file times: the name's time, then the attempt by its number,
      // then the name itself.
      {"equal file times: the earlier name goes",
       {{CopyAt(0, 2), 10}, {CopyAt(0, 1), 10}, {CopyAt(0, 3), 10}, {made, 50}}, made, 2,
       {CopyAt(0, 1), CopyAt(0, 2)}},
      {"equal file times within one second: the lower attempt goes",
       {{second + "(10) a.txt", 10}, {second + "a.txt", 10}, {second + "(9) a.txt", 10}, {second + "(2) a.txt", 10},
        {made, 50}},
       made, 3, {second + "a.txt", second + "(2) a.txt"}},
      {"equal file times and name times: the name decides",
       {{second + "b.txt", 10}, {second + "c.txt", 10}, {second + "a.txt", 10}, {made, 50}}, made, 2,
       {second + "a.txt", second + "b.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(BackupsToDelete(c.entries, c.justMade, c.kept)), Sorted(c.deleted)) << c.what;
    const std::vector<BackupEntry> reversed(c.entries.rbegin(), c.entries.rend());
    EXPECT_EQ(Sorted(BackupsToDelete(reversed, c.justMade, c.kept)), Sorted(c.deleted)) << c.what << ", reversed";
  }
}

}  // namespace
}  // namespace kolvareno
