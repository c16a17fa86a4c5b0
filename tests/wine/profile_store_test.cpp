// Win32ProfileStore against real INI files: the reading rules the settings
// rely on, writing in place, the files' two encodings (ANSI and UTF-16),
// and the failures a save must notice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/strconv.h"
#include "base/strconv_win32.h"
#include "config/profile_store_win32.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

// Turkish and Polish letters: "ŞŁź" are not in CP1252, the prefix's ANSI
// code page (as on a German Windows), where the profile functions would
// store "Sükrü Lódz".
const std::string kForeign = "Şükrü Łódź";

// The text of a UTF-16LE file with its mark; nullopt for any other file.
std::optional<std::string> TextOfUtf16File(const std::string& bytes) {
  if (bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0) return std::nullopt;
  std::u16string units;
  for (std::size_t at = 2; at < bytes.size(); at += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                   static_cast<unsigned char>(bytes[at + 1]) << 8);
  return StrictUtf8FromUtf16(units);
}

class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    ini = folder.File("Kolvareno.Ini");
  }
  std::string Read(const std::string& section, const std::string& key, const std::string& fallback = "<default>") {
    return store.ReadString(ini, section, key, fallback);
  }
  std::string Bytes() { return rig::ReadFileBytes(ini).value_or("<no file>"); }

  rig::ScratchFolder folder;
  std::string ini;
  Win32ProfileStore store;
};

TEST_F(ProfileStoreTest, ReadsByTheProfileRules) {
  const std::string longValue(3000, 'v');
  ASSERT_TRUE(rig::WriteFileBytes(ini,
                                  "[Kolvareno]\r\n"
                                  "Edit=  C:\\Tools\\ed.exe  \r\n"
                                  "EdParam=\r\n"
                                  "Quoted=\"  \"<text> ? <zeigen>\"  \"\r\n"
                                  "Single='a b'\r\n"
                                  "Unlike=\"a b'\r\n"
                                  "Long=" + longValue + "\r\n"
                                  "[Abas]\r\n"
                                  "DDEMode=Mandant\r\n"));
  EXPECT_EQ(Read("Kolvareno", "Edit"), "C:\\Tools\\ed.exe");
  EXPECT_EQ(Read("KOLVARENO", "edit"), "C:\\Tools\\ed.exe");
  EXPECT_EQ(Read("abas", "ddemode"), "Mandant");
  // Present but empty is empty, not the default.
  EXPECT_EQ(Read("Kolvareno", "EdParam"), "");
  EXPECT_EQ(Read("Kolvareno", "Missing"), "<default>");
  EXPECT_EQ(Read("NoSection", "Edit"), "<default>");
  // One pair of like quotes goes; what is inside stays as it is.
  EXPECT_EQ(Read("Kolvareno", "Quoted"), "  \"<text> ? <zeigen>\"  ");
  EXPECT_EQ(Read("Kolvareno", "Single"), "a b");
  EXPECT_EQ(Read("Kolvareno", "Unlike"), "\"a b'");
  EXPECT_EQ(Read("Kolvareno", "Long"), longValue.substr(0, 2047));
}

TEST_F(ProfileStoreTest, MissingFileGivesDefaultsAndDoesNotExist) {
  EXPECT_EQ(Read("Kolvareno", "Edit", "notepad.exe"), "notepad.exe");
  EXPECT_FALSE(store.FileExists(ini));
  EXPECT_FALSE(store.FileExists(folder.Path()));
}

TEST_F(ProfileStoreTest, WritesKeysInPlaceAndKeepsTheRest) {
  ASSERT_TRUE(rig::WriteFileBytes(ini,
                                  "; kept comment\r\n"
                                  "[Kolvareno]\r\n"
                                  "Edit=old.exe\r\n"
                                  "Unknown=kept\r\n"
                                  "[Other]\r\n"
                                  "Key=kept too\r\n"));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "edit", "new.exe"));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "AutoOpen", "1"));
  EXPECT_TRUE(store.WriteString(ini, "Abas", "Command", "\"<text> ? <zeigen>\""));
  EXPECT_TRUE(store.Flush(ini));
  EXPECT_TRUE(store.FileExists(ini));

  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find("; kept comment"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Unknown=kept"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Key=kept too"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("old.exe"), std::string::npos) << bytes;
  // Replaced where it stood; the new key closes its section; the new
  // section comes last; the value is written exactly, quotes and all.
  const auto at = [&](const char* text) { return bytes.find(text); };
  EXPECT_LT(at("new.exe"), at("Unknown=kept"));
  EXPECT_LT(at("Unknown=kept"), at("AutoOpen=1"));
  EXPECT_LT(at("AutoOpen=1"), at("[Other]"));
  EXPECT_LT(at("Key=kept too"), at("[Abas]"));
  EXPECT_NE(at("Command=\"<text> ? <zeigen>\""), std::string::npos) << bytes;

  // Writing the same values again changes nothing.
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "Edit", "new.exe"));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "AutoOpen", "1"));
  EXPECT_TRUE(store.WriteString(ini, "Abas", "Command", "\"<text> ? <zeigen>\""));
  EXPECT_TRUE(store.Flush(ini));
  EXPECT_EQ(Bytes(), bytes);
}

// A new file with what the ANSI code page holds is an ANSI file, as the
// first run's settings file always was.
TEST_F(ProfileStoreTest, FirstWriteCreatesTheFile) {
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "Edit", "notepad.exe"));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "EdParam", ""));
  EXPECT_TRUE(store.WriteString(ini, "Abas", "Mandant", "Müller"));
  EXPECT_TRUE(store.Flush(ini));
  EXPECT_TRUE(store.FileExists(ini));
  EXPECT_EQ(Read("Kolvareno", "Edit"), "notepad.exe");
  EXPECT_EQ(Read("Kolvareno", "EdParam"), "");
  EXPECT_EQ(Bytes(), "[Kolvareno]\r\nEdit=notepad.exe\r\nEdParam=\r\n[Abas]\r\nMandant=M\xFCller\r\n");
}

TEST_F(ProfileStoreTest, AnAnsiFileReadsAsTheLettersOfTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u);
  ASSERT_TRUE(rig::WriteFileBytes(ini,
                                  "[Kolvareno]\r\n"
                                  "Edit=C:\\M\xFCller\\\xE4\xF6\xFC\xDF.exe\r\n"
                                  "[Gr\xFC\xDF" "e]\r\n"
                                  "Sch\xF6n=\x80 5\r\n"));
  EXPECT_EQ(Read("Kolvareno", "Edit"), "C:\\Müller\\äöüß.exe");
  EXPECT_EQ(Read("Grüße", "Schön"), "€ 5");
}

TEST_F(ProfileStoreTest, AUtf16FileReadsEveryLetter) {
  ASSERT_TRUE(rig::WriteFileBytes(ini, rig::Utf16LeFileBytes("; " + kForeign + "\r\n"
                                                      "[" + kForeign + "]\r\n"
                                                      "Edit=C:\\" + kForeign + "\\ed.exe\r\n"
                                                      "Gesicht=\U0001F600\r\n")));
  EXPECT_EQ(Read(kForeign, "Edit"), "C:\\" + kForeign + "\\ed.exe");
  EXPECT_EQ(Read(kForeign, "Gesicht"), "\U0001F600") << "a letter of two UTF-16 units";
}

// The file the tests below start from: ANSI, with a comment, letters of the
// ANSI code page and two sections.
const char kAnsiFile[] =
    "; Kommentar f\xFCr M\xFCller\r\n"
    "[Kolvareno]\r\n"
    "Edit=old.exe\r\n"
    "Unknown=gr\xFC\xDF\r\n"
    "[Other]\r\n"
    "Key=kept too\r\n";

// A letter the ANSI code page lacks, in the value, the key or the section:
// the file becomes UTF-16 with every line it had, the letters of the ANSI
// code page read as they did, and it stays UTF-16 at the next such write.
TEST_F(ProfileStoreTest, ALetterTheAnsiCodePageLacksMakesTheFileUtf16WithEveryLineKept) {
  struct Case {
    const char* where;
    std::string section, key, value;
    std::string text;  // the file's text afterwards
  };
  const std::string kept = "; Kommentar für Müller\r\n[Kolvareno]\r\n";
  const std::vector<Case> cases = {
      {"value", "Kolvareno", "Edit", "C:\\" + kForeign + "\\ed.exe",
       kept + "Edit=C:\\" + kForeign + "\\ed.exe\r\nUnknown=grüß\r\n[Other]\r\nKey=kept too\r\n"},
      {"key", "Kolvareno", kForeign, "1",
       kept + "Edit=old.exe\r\nUnknown=grüß\r\n" + kForeign + "=1\r\n[Other]\r\nKey=kept too\r\n"},
      {"section", kForeign, "Edit", "x",
       kept + "Edit=old.exe\r\nUnknown=grüß\r\n[Other]\r\nKey=kept too\r\n[" + kForeign + "]\r\nEdit=x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(rig::WriteFileBytes(ini, kAnsiFile));
    EXPECT_TRUE(store.WriteString(ini, c.section, c.key, c.value));
    EXPECT_TRUE(store.Flush(ini));
    EXPECT_EQ(TextOfUtf16File(Bytes()), std::optional<std::string>(c.text)) << Bytes();
    EXPECT_EQ(Read(c.section, c.key), c.value);
    EXPECT_EQ(Read("Kolvareno", "Unknown"), "grüß");
    // Nothing but the settings file is left in its folder.
    EXPECT_EQ(rig::FileNamesIn(folder.Path()), std::vector<std::string>{"Kolvareno.Ini"});

    // Written as UTF-16 already, it is not read as ANSI bytes again.
    EXPECT_TRUE(store.WriteString(ini, "Other", "Key", kForeign));
    EXPECT_TRUE(store.Flush(ini));
    const std::optional<std::string> text = TextOfUtf16File(Bytes());
    ASSERT_TRUE(text.has_value()) << Bytes();
    EXPECT_NE(text->find("[Other]\r\nKey=" + kForeign + "\r\n"), std::string::npos) << *text;
    EXPECT_EQ(Read(c.section, c.key), c.value);
    EXPECT_EQ(Read("Kolvareno", "Unknown"), "grüß");
  }
}

TEST_F(ProfileStoreTest, ALetterTheAnsiCodePageHoldsKeepsTheFileAnsiByteForByte) {
  ASSERT_TRUE(rig::WriteFileBytes(ini, kAnsiFile));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "Edit", "C:\\Müller €\\ed.exe"));
  EXPECT_TRUE(store.Flush(ini));
  std::string expected = kAnsiFile;
  expected.replace(expected.find("old.exe"), 7, "C:\\M\xFCller \x80\\ed.exe");
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(ProfileStoreTest, AMissingFileWithALetterTheAnsiCodePageLacksIsCreatedUtf16) {
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "Edit", kForeign));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "EdParam", "-n"));
  EXPECT_TRUE(store.Flush(ini));
  EXPECT_EQ(Bytes(), rig::Utf16LeFileBytes("[Kolvareno]\r\nEdit=" + kForeign + "\r\nEdParam=-n\r\n"));
  EXPECT_EQ(Read("Kolvareno", "Edit"), kForeign);
}

// A text that is not UTF-8 names nothing and is written nowhere.
TEST_F(ProfileStoreTest, IllFormedTextIsNeitherReadNorWritten) {
  ASSERT_TRUE(rig::WriteFileBytes(ini, kAnsiFile));
  for (const std::string& bad : {std::string("\xFC"), std::string("Gr\xC3")}) {
    EXPECT_FALSE(store.WriteString(ini, "Kolvareno", "Edit", bad));
    EXPECT_FALSE(store.WriteString(ini, "Kolvareno", bad, "x"));
    EXPECT_EQ(Read("Kolvareno", bad), "<default>");
  }
  EXPECT_EQ(Bytes(), kAnsiFile);
}

// A folder standing where the settings file should be makes it unwritable
// for everyone, root included, which a read-only folder does not (see below).
// Neither in an ANSI file nor in one made UTF-16 first.
TEST_F(ProfileStoreTest, FolderInPlaceOfTheFileCannotBeWritten) {
  ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(ini).c_str(), nullptr));
  EXPECT_FALSE(store.FileExists(ini));
  for (const std::string& value : {std::string("x"), kForeign}) {
    EXPECT_FALSE(store.WriteString(ini, "Kolvareno", "Edit", value)) << value;
    EXPECT_EQ(Read("Kolvareno", "Edit"), "<default>");
  }
  EXPECT_EQ(rig::FileNamesIn(folder.Path()), std::vector<std::string>{}) << "no file is left beside it";
}

TEST_F(ProfileStoreTest, FileInAMissingFolderCannotBeWritten) {
  for (const std::string& value : {std::string("x"), kForeign})
    EXPECT_FALSE(store.WriteString(folder.File("no-such-folder\\Kolvareno.Ini"), "Kolvareno", "Edit", value)) << value;
}

}  // namespace
}  // namespace kolvareno
