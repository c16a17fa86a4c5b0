/*
 * Tests the three steps behind the help box: deriving the text file's path from the program's,
 * turning its bytes into box text, and loading it with a fallback when it is missing. The first
 * two are plain tables of input and result; the loading tests use fake files, so a locked or
 * breaking file can be produced at will.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/platform_error.h"
#include "fakes/fake_services.h"
#include "ui/windows/help_text.h"

namespace kolvareno {
namespace {

TEST(HelpFilePath, ReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char* program;
    const char* help;
  };
  // Only a dot after the last backslash or drive colon starts an extension. Without one ".txt" is
  // appended, a trailing dot counts as an empty extension, and an empty path stays empty.
  const Case cases[] = {
      {"C:\\Programme\\Kolvareno\\Kolvareno.exe", "C:\\Programme\\Kolvareno\\Kolvareno.txt"},
      {"C:\\prog.exe", "C:\\prog.txt"},
      {"C:\\Kolvareno 2.0\\prog.exe", "C:\\Kolvareno 2.0\\prog.txt"},  // dot in a folder's name
      {"C:\\Kolvareno 2.0\\prog", "C:\\Kolvareno 2.0\\prog.txt"},      // no extension of its own
      {"C:\\a\\prog.test.exe", "C:\\a\\prog.test.txt"},                // only the last dot
      {"C:\\a\\prog.", "C:\\a\\prog.txt"},
      {"\\\\server\\share.x\\Hilfe.EXE", "\\\\server\\share.x\\Hilfe.txt"},
      {"C:prog.exe", "C:prog.txt"},
      {"C:.x\\prog", "C:.x\\prog.txt"},
      {"prog.exe", "prog.txt"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpFilePath(c.program), c.help) << c.program;
}

TEST(BoxTextFromFile, EndsEveryKindOfLineWithCrLfAndKeepsWhatFollowsAZeroByte) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  using namespace std::string_literals;
  // Each zero byte becomes one space. Its row needs the s suffix, since a plain literal would end
  // at the first zero. In the last row "e" is written \x65 because a bare e would be read as
  // another hex digit of \xDF.
  const Case cases[] = {
      {"", ""},
      {"eins", "eins"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd"},
      {"a\n\rb", "a\r\n\r\nb"},    // LF then CR: two line ends
      {"a\r\r\nb", "a\r\n\r\nb"},  // CR then CR LF: two line ends
      {"\r", "\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\0b\0\0c"s, "a b  c"},
      {"Gr\xFC\xDF\x65\x80\xFF\r\n", "Gr\xFC\xDF\x65\x80\xFF\r\n"},  // 8-bit bytes pass unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(BoxTextFromFile(c.bytes), c.text);
}

class LoadHelpTextTest : public ::testing::Test {
 protected:
  // The program's name differs from its folder's, so a help file named after the folder can serve
  // as a decoy.
  static constexpr const char* kProgram = "C:\\Programme\\Kolvareno\\Bearbeiter.exe";
  static constexpr const char* kHelp = "C:\\Programme\\Kolvareno\\Bearbeiter.txt";
  fakes::FakeFileContents files;
};

TEST_F(LoadHelpTextTest, ShowsTheFileNamedAfterTheProgram) {
  files.files[kHelp] = "Hilfe\nzweite Zeile";
  files.files["C:\\Programme\\Kolvareno\\Kolvareno.txt"] = "die falsche Datei";
  EXPECT_EQ(LoadHelpText(files, kProgram), "Hilfe\r\nzweite Zeile");
  EXPECT_EQ(files.reads, 1);
}

TEST_F(LoadHelpTextTest, NoFileGivesTheFallbackLineAndAnEmptyFileAnEmptyBox) {
  EXPECT_EQ(LoadHelpText(files, kProgram), "Leider keine Hilfe verfügbar.");
  files.files[kHelp] = "";
  EXPECT_EQ(LoadHelpText(files, kProgram), "");
}

// Locked by another program, or failing after its first block: the general
// error report names the file.
TEST_F(LoadHelpTextTest, AFileThatIsThereButCannotBeReadIsAnError) {
  files.files[kHelp] = "Hilfe, die mehr als einen Block lang ist";
  // One failure at a time: the set is cleared after each pass, so the second pass fails through
  // breaking alone and not because the file is still locked.
  for (std::set<std::string>* failing : {&files.locked, &files.breaking}) {
    failing->insert(kHelp);
    try {
      LoadHelpText(files, kProgram);
      ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
      EXPECT_STREQ(error.what(), "C:\\Programme\\Kolvareno\\Bearbeiter.txt kann nicht gelesen werden");
    }
    failing->clear();
  }
}

}  // namespace
}  // namespace kolvareno
