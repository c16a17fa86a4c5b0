/*
 * Checks how the job loads, normalises and saves its settings, with an in-memory profile store
 * standing in for the INI file. A test fills or empties that store, then calls FormCreate, which
 * reads the entries, applies the command-line switches and writes a default file if there is none.
 * The results are read from Settings() or from the raw text in the store. The store has to be
 * prepared before FormCreate, and the flush counter shows whether a write took place at all.
 */
#include <gtest/gtest.h>

#include "base/platform_error.h"
#include "config/command_template.h"
#include "fakes/expected_files.h"
#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;

const std::string kIni = JobFixture::kIniPath;

const std::string kFirstRunFile = fakes::kFirstRunSettingsFile;

// The store starts without a file, so FormCreate has to write one. The whole text is compared,
// which fixes the order of sections and keys as well as the values.
TEST(SettingsFile, FirstRunWritesTheDefaultsInOrder) {
  JobFixture f;
  f.job->FormCreate();
  EXPECT_EQ(f.profiles.files[kIni], kFirstRunFile);
  EXPECT_EQ(f.profiles.flushes, 1);
  EXPECT_EQ(f.job->Settings().editor, "notepad.exe");
  EXPECT_EQ(f.job->Settings().fopTemplate, "\"<text> ? <zeigen>\"");
  EXPECT_EQ(f.job->Settings().runner, "rungui.exe");
  EXPECT_EQ(f.job->Settings().ddeServer, "abas-EKS");
  EXPECT_EQ(f.job->Settings().ddeMode, "kein");
  EXPECT_EQ(f.job->Settings().interval, 500);
  EXPECT_TRUE(f.job->Settings().autoOpen && f.job->Settings().autoUpdate && f.job->Settings().autoExit &&
              f.job->Settings().saveExit && f.job->Settings().minimized);
}

TEST(SettingsFile, ReadsValuesKeysInAnyCase) {
  JobFixture f;
  // Sections and keys are spelled in other cases than the program writes them. AutoExit=-1 and
  // Minimized=2 show that a number other than 0 means on, not just 1.
  f.profiles.files[kIni] =
      "[kolvareno]\r\nedit=vim.exe\r\nEdParam=\r\nAUTOOPEN=0\r\nAutoExit=-1\r\n"
      "SaveExit=false\r\nMinimized=2\r\nINTERVALL=$3E8\r\n"
      "[ABAS]\r\nRunGui=\r\nDDEMode=Mandant\r\nDDEServer=srv\r\n";
  f.job->FormCreate();
  EXPECT_EQ(f.job->Settings().editor, "vim.exe");
  EXPECT_FALSE(f.job->Settings().autoOpen);
  EXPECT_TRUE(f.job->Settings().autoUpdate);  // missing: on
  EXPECT_TRUE(f.job->Settings().autoExit);
  EXPECT_TRUE(f.job->Settings().saveExit);  // not a number: the default
  EXPECT_TRUE(f.job->Settings().minimized);
  // The $ prefix marks hexadecimal: 3*256 + 14*16 + 8 = 1000.
  EXPECT_EQ(f.job->Settings().interval, 1000);
  EXPECT_EQ(f.job->Settings().runner, "");  // present but empty: not the default
  EXPECT_EQ(f.job->Settings().ddeServer, "srv");
  EXPECT_EQ(f.job->Settings().ddeMode, "mandant");  // normalised by the switches step
  EXPECT_EQ(f.profiles.flushes, 0);           // the file exists: nothing written
}

TEST(SettingsFile, IntervalForms) {
  // The whole value has to be a number: 1000ms yields the default 500, not 1000. Zero and -5 pass
  // unclamped, and the quotes around 250 are dropped before the conversion.
  struct Case {
    const char* value;
    std::int32_t expected;
  } cases[] = {{"0x3E8", 1000}, {"$3E8", 1000}, {"1000ms", 500}, {"0", 0},
               {"-5", -5},      {"", 500},      {"\"250\"", 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    JobFixture f;
    f.profiles.files[kIni] = std::string("[Kolvareno]\r\nIntervall=") + c.value + "\r\n";
    f.job->FormCreate();
    EXPECT_EQ(f.job->Settings().interval, c.expected);
    // Kept as read, it goes back as it came.
    f.job->SaveSettings();
    // The number is written in decimal whatever form it was read in, so 0x3E8 is saved as 1000.
    // The line end in the search keeps 500 from matching a longer number such as 5000.
    EXPECT_NE(f.profiles.files[kIni].find("Intervall=" + std::to_string(c.expected) + "\r\n"),
              std::string::npos);
  }
}

TEST(SettingsFile, CommandTemplateGetsOneQuoteAtEachEnd) {
  // Blanks and control characters are cut from both ends first, then a quote is added only at an
  // end that lacks one. A lone quote counts as both ends and stays single, and an empty result
  // stays empty instead of becoming a pair of quotes.
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"<text> ? <zeigen>", "\"<text> ? <zeigen>\""},
      {"\"<text> ? <zeigen>\"", "\"<text> ? <zeigen>\""},
      {" \t\x01<t> ?\x1f ", "\"<t> ?\""},
      {"\"abc", "\"abc\""},
      {"abc\"", "\"abc\""},
      {"\"", "\""},
      {"\xE4?\xE4", "\"\xE4?\xE4\""},  // characters above 127 are not blanks
      {"", ""},
      {" \t\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(NormalizeCommandTemplate(c.stored), c.expected);
  }
  // Through the file: its reader drops the enclosing quotes first.
  JobFixture f;
  f.profiles.files[kIni] = "[Abas]\r\nCommand=  \"<text> ? <zeigen>\"  \r\n";
  f.job->FormCreate();
  EXPECT_EQ(f.job->Settings().fopTemplate, "\"<text> ? <zeigen>\"");
}

TEST(SettingsFile, SaveWritesWhatTheJobHoldsAndKeepsForeignEntries) {
  // /E:vim.exe has to win over the edit=notepad.exe in the file, and the parameter without a
  // switch becomes the DDE server.
  JobFixture f({"/E:vim.exe", "/F:C:\\job.txt", "/A:zfop", "/S:sfop", "/P:m1", "srv9"});
  f.profiles.files[kIni] =
      "[Other]\r\nfoo=bar\r\n[Kolvareno]\r\nedit=notepad.exe\r\nExtra=1\r\n[Abas]\r\n"
      "Command=<text> ? <zeigen>\r\n";
  f.job->FormCreate();

  struct Entry {
    const char *section, *key, *value;
  };
  // Read back as the program reads its file; the reader drops the pair of
  // quotes around the command, so the raw line is checked below as well.
  const Entry entries[] = {
      {"Kolvareno", "Edit", "vim.exe"},  {"Kolvareno", "EdParam", ""},
      {"Kolvareno", "AutoOpen", "1"},    {"Kolvareno", "AutoUpdate", "1"},
      {"Kolvareno", "AutoExit", "1"},    {"Kolvareno", "SaveExit", "1"},
      {"Kolvareno", "Intervall", "500"}, {"Kolvareno", "Minimized", "1"},
      {"Abas", "RunGui", "rungui.exe"},  {"Abas", "Command", "<text> ? <zeigen>"},
      {"Abas", "DDEServer", "srv9"},     {"Abas", "DDEMode", "kein"},
      {"Other", "foo", "bar"},           {"Kolvareno", "Extra", "1"},
  };
  // A default that no entry holds tells a missing key from an empty one, which matters for
  // EdParam.
  const std::string kMissing = "(fehlt)";
  // The second save must change nothing: foreign entries survive again and the command does not
  // collect a second pair of quotes.
  for (int save = 1; save <= 2; ++save) {
    f.job->SaveSettings();
    EXPECT_EQ(f.profiles.flushes, save);
    for (const Entry& e : entries) {
      EXPECT_EQ(f.profiles.ReadString(kIni, e.section, e.key, kMissing), e.value)
          << "[" << e.section << "] " << e.key << " after save " << save;
    }
    EXPECT_NE(f.profiles.files[kIni].find("Command=\"<text> ? <zeigen>\"\r\n"), std::string::npos)
        << f.profiles.files[kIni];
  }
}

TEST(SettingsFile, UnwritableFileOnFirstRunIsReportedAndTheStartUpGoesOn) {
  JobFixture f({"/F:C:\\job.txt", "/E:vim.exe"});
  f.profiles.readOnly.insert(kIni);
  f.job->FormCreate();
  // One box stands for the whole file, not one for each key that could not be written.
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text,
            "In C:\\Programme\\Kolvareno\\Kolvareno.Ini kann nicht geschrieben werden.");
  EXPECT_EQ(f.boxes.shown[0].caption, "Kolvareno");
  EXPECT_EQ(f.boxes.shown[0].icon, BoxIcon::Stop);
  EXPECT_EQ(f.boxes.shown[0].buttons, BoxButtons::Ok);
  // The switches still take effect after the failed write.
  EXPECT_EQ(f.job->Settings().file, "C:\\job.txt");
  EXPECT_EQ(f.job->Settings().editor, "vim.exe");
  EXPECT_EQ(f.profiles.flushes, 0);
  EXPECT_EQ(f.app.quitRequests, 0);  // the parameter check passed
}

TEST(SettingsFile, SavingStopsAtTheFirstKeyThatCannotBeWritten) {
  JobFixture f;
  f.job->FormCreate();
  // Emptying the store after the start-up leaves only what the save itself writes. Three writes
  // then succeed and the fourth fails.
  f.profiles.files.clear();
  f.profiles.writesLeft = 3;
  try {
    f.job->SaveSettings();
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_STREQ(error.what(),
                 "In C:\\Programme\\Kolvareno\\Kolvareno.Ini kann nicht geschrieben werden");
  }
  // The keys written before the error stay in the file; nothing is rolled back, and the save ends
  // without a flush.
  EXPECT_EQ(f.profiles.files[kIni], "[Kolvareno]\r\nEdit=notepad.exe\r\nEdParam=\r\nAutoOpen=1\r\n");
  EXPECT_EQ(f.profiles.flushes, 1);  // only the first run's
}

}  // namespace
}  // namespace kolvareno
