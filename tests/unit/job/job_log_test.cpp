/*
 * Drives the job through a fresh fixture in each test and checks the text its view receives:
 * stamped log lines, the date of the file named in the settings, and the last update.
 */
#include <gtest/gtest.h>

#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;

const TDateTime kNoon = EncodeDateTime({2026, 12, 16, 12, 0, 0});
const TDateTime kFileDate = EncodeDateTime({2026, 12, 16, 10, 15, 36});

TEST(JobLog, LinesAreTimeStampedAndKeepTheirOrder) {
  JobFixture f;
  f.clock.now = kNoon;
  f.job->AddLog("erste");
  f.job->AddLog("");
  f.job->AddLog("dritte");
  EXPECT_EQ(f.view.log, (std::vector<std::string>{"16.12.26 12:00:00 : erste",
                                                        "16.12.26 12:00:00 : ",
                                                        "16.12.26 12:00:00 : dritte"}));
}

TEST(JobLog, UsesTheUsersTimeSeparator) {
  JobFixture f;
  f.clock.now = kNoon;
  // Only the time part follows this separator; the date's dots and the colon before the text stay.
  f.clock.timeSeparator = '.';
  f.job->AddLog("x");
  EXPECT_EQ(f.view.log.at(0), "16.12.26 12.00.00 : x");
}

TEST(FileDate, FollowsTheFileFieldAtEveryChange) {
  JobFixture f;
  f.files.dates["C:\\Temp\\a.txt"] = kFileDate;
  // No date is registered for this shorter path, so the job reports 0 and the view shows an empty
  // text.
  f.Edit([](JobSettings& s) { s.file = "C:\\Temp\\a.tx"; });
  EXPECT_EQ(f.job->FileDate(), 0);
  EXPECT_EQ(f.view.fileDate, "");
  f.Edit([](JobSettings& s) { s.file = "C:\\Temp\\a.txt"; });
  EXPECT_EQ(f.job->FileDate(), kFileDate);
  EXPECT_EQ(f.view.fileDate, "16.12.26 10:15:36");
  f.Edit([](JobSettings& s) { s.file = "C:\\Temp\\a.txt2"; });
  EXPECT_EQ(f.view.fileDate, "");

  // The same text again is no change and reads nothing.
  const int reads = f.files.reads;
  f.Edit([](JobSettings& s) { s.file = "C:\\Temp\\a.txt2"; });
  EXPECT_EQ(f.files.reads, reads);
}

TEST(FileDate, LastUpdateShowsEvenTheZeroDate) {
  JobFixture f;
  // Zero is the TDateTime epoch, 30 December 1899, and is shown as such, whereas a file date of 0
  // leaves its field blank.
  f.job->SetLastUpdate(0);
  EXPECT_EQ(f.job->LastUpdate(), 0);
  EXPECT_EQ(f.view.lastUpdate, "30.12.99 00:00:00");
  f.job->SetLastUpdate(kFileDate);
  EXPECT_EQ(f.view.lastUpdate, "16.12.26 10:15:36");
}

}  // namespace
}  // namespace kolvareno
