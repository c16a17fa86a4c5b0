// Win32ProfileStore against real INI files: the reading rules the settings
// rely on, writing in place, and the failures a save must notice.
#include <gtest/gtest.h>

#include "config/profile_store_win32.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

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

TEST_F(ProfileStoreTest, FirstWriteCreatesTheFile) {
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "Edit", "notepad.exe"));
  EXPECT_TRUE(store.WriteString(ini, "Kolvareno", "EdParam", ""));
  EXPECT_TRUE(store.Flush(ini));
  EXPECT_TRUE(store.FileExists(ini));
  EXPECT_EQ(Read("Kolvareno", "Edit"), "notepad.exe");
  EXPECT_EQ(Read("Kolvareno", "EdParam"), "");
}

// A folder standing where the settings file should be makes it unwritable
// for everyone, root included, which a read-only folder does not (see below).
TEST_F(ProfileStoreTest, FolderInPlaceOfTheFileCannotBeWritten) {
  ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
  EXPECT_FALSE(store.FileExists(ini));
  EXPECT_FALSE(store.WriteString(ini, "Kolvareno", "Edit", "x"));
  EXPECT_EQ(Read("Kolvareno", "Edit"), "<default>");
}

TEST_F(ProfileStoreTest, FileInAMissingFolderCannotBeWritten) {
  EXPECT_FALSE(store.WriteString(folder.File("no-such-folder\\Kolvareno.Ini"), "Kolvareno", "Edit", "x"));
}

}  // namespace
}  // namespace kolvareno
