/*
 * Checks the rules for naming backup copies, reading those names back and choosing which old
 * copies to delete. BackupName puts a time stamp and, from the second attempt on, a counter before
 * the file's own name; ReadBackupName turns such a name back into a time and an attempt.
 * BackupsToDelete ranks copies by these two values, so both functions must agree on the format.
 * Names that do not parse are left out of the count and out of the deletions. No disk is touched:
 * everything works on strings and lists.
 */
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

TEST(BackupNames, TheNewestHundredCopiesStayAndNothingElseIsDeleted) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string justMade;
    std::vector<std::string> deleted;
  };
  std::vector<std::string> hundred;  // 10-00-00 .. 10-01-39, oldest first
  for (int i = 0; i < 100; ++i) hundred.push_back(CopyAt(i / 60, i % 60));
  // The extra names go in front of the hundred, so the listing is not in order of time.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), hundred.begin(), hundred.end());
    return more;
  };
  const std::string newest = "2026-03-05 11-00-00 a.txt";
  const std::string older = "2025-12-31 23-59-59 z.txt";
  const std::vector<std::string> foreign = {"desktop.ini", "notiz.txt", "2026-13-01 00-00-00 a.txt", "Thumbs.db"};
  // The copy just made counts towards the hundred even when it is not listed, and it is never
  // chosen itself. With 103 copies the three oldest go. With the clock put back there are 101, and
  // the new copy is the oldest, so the next oldest, 10-00-00, goes in its place.
  const Case cases[] = {
      {"ninety-nine before the new one: none goes",
       std::vector<std::string>(hundred.begin() + 1, hundred.end()), newest, {}},
      {"a hundred before the new one: the oldest goes", with({newest}), newest, {CopyAt(0, 0)}},
      {"the new one not listed yet counts all the same", hundred, newest, {CopyAt(0, 0)}},
      {"three too many: the three oldest go, whatever the listing's order",
       with({CopyAt(59, 59, "b.txt"), newest, older}), newest, {older, CopyAt(0, 0), CopyAt(0, 1)}},
      {"files that are no copies stay and are not counted", with({"desktop.ini", "notiz.txt", "Thumbs.db",
                                                                  "2026-13-01 00-00-00 a.txt", newest}),
       newest, {CopyAt(0, 0)}},
      // The clock was put back: the copy just made is the oldest by its name.
      {"the copy just made stays though its time is the oldest", with({"2020-01-01 00-00-00 a.txt"}),
       "2020-01-01 00-00-00 a.txt", {CopyAt(0, 0)}},
      {"only foreign files", foreign, newest, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sorted(BackupsToDelete(c.names, c.justMade)), Sorted(c.deleted)) << c.what;
}

// Copies made within one second: the later attempt is the newer copy, and
// a counter counts by its number, not by its letters.
TEST(BackupNames, WithinOneSecondTheHigherAttemptIsTheNewerCopy) {
  const std::string second = "2026-03-05 10-00-00 ";
  // Compared as text, (10) would come before (2) and (9). By number the order from old to new is
  // no counter, 2, 9, 10, then the next second.
  const std::vector<std::string> names = {second + "(10) a.txt", second + "a.txt", second + "(9) a.txt",
                                          second + "(2) a.txt", "2026-03-05 10-00-01 a.txt"};
  // Of five copies three stay: the one from the next second, (10) and (9).
  EXPECT_EQ(Sorted(BackupsToDelete(names, "2026-03-05 10-00-01 a.txt", 3)),
            Sorted({second + "a.txt", second + "(2) a.txt"}));
  // Even with none to keep, the copy just made remains.
  EXPECT_EQ(Sorted(BackupsToDelete(names, "2026-03-05 10-00-01 a.txt", 0)),
            Sorted({second + "a.txt", second + "(2) a.txt", second + "(9) a.txt", second + "(10) a.txt"}));
}

}  // namespace
}  // namespace kolvareno
