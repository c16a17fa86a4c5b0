// The settings rules on the platform's own INI functions and real files.
#include <gtest/gtest.h>

#include "config/profile_store_win32.h"
#include "fakes/job_fixture.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

// Runs the job's settings code over real INI files: a test writes raw bytes to ini, calls Load,
// then checks the fixture's view or the bytes a save leaves. The bytes must be written before
// Load, as FormCreate reads them. store stands before f, which keeps its address, and folder
// before ini, which is built from it.
struct RealSettings {
  rig::ScratchFolder folder;
  Win32ProfileStore store;
  fakes::JobFixture f{{}, &store};
  std::string ini = folder.File("Kolvareno.Ini");

  // The job looks for its INI file beside the program, so this path leads it to ini.
  RealSettings() { f.services.ProgramPath = folder.File("kolvareno.exe"); }
  void Load() {
    f.Edit([](JobSettings& s) { s.autoOpen = false; });
    f.job->FormCreate();
  }
};

TEST(SettingsFileUnderWine, SavingKeepsForeignKeysAndASecondSaveChangesNothing) {
  RealSettings s;
  ASSERT_TRUE(rig::WriteFileBytes(s.ini,
                                  "; Kommentar\r\n[Fremd]\r\nA=1\r\n[kolvareno]\r\nedit=ed.exe\r\n"
                                  "Eigen=x\r\n[Abas]\r\nCOMMAND=  \"<t> ? <z>\"  \r\n"));
  s.Load();
  EXPECT_EQ(s.f.view.settings.editor, "ed.exe");
  // Reading drops the outer blanks and one pair of quotes; the setting holds the template quoted
  // again.
  EXPECT_EQ(s.f.view.settings.fopTemplate, "\"<t> ? <z>\"");
  s.f.job->SaveSettings();
  const auto first = rig::ReadFileBytes(s.ini);
  ASSERT_TRUE(first.has_value());
  for (const char* kept : {"; Kommentar\r\n", "[Fremd]\r\nA=1\r\n", "Eigen=x\r\n"})
    EXPECT_NE(first->find(kept), std::string::npos) << kept;
  // The existing key is replaced where it stands, not written a second time.
  const std::size_t editAt = first->find("dit=ed.exe\r\n");
  // The search omits the key's first letter, so edit and Edit both match.
  ASSERT_NE(editAt, std::string::npos);
  EXPECT_EQ(first->find("dit=ed.exe", editAt + 1), std::string::npos);
  EXPECT_LT(editAt, first->find("Eigen=x"));
  s.f.job->SaveSettings();
  EXPECT_EQ(rig::ReadFileBytes(s.ini), first);
}

TEST(SettingsFileUnderWine, ReadsQuotedAndOverlongValuesAsThePlatformDoes) {
  RealSettings s;
  const std::string longEditor(3000, 'e');
  ASSERT_TRUE(rig::WriteFileBytes(s.ini, "[Kolvareno]\r\nEdit=" + longEditor +
                                             "\r\nEdParam='-n -x'\r\nINTERVALL=$3E8\r\n"
                                             "AutoExit=false\r\nSaveExit=0\r\n"
                                             "[Abas]\r\nDDEServer=\"srv\"\r\n"));
  s.Load();
  // Of 3000 characters the first 2047 arrive; the rest is cut silently.
  EXPECT_EQ(s.f.view.settings.editor, longEditor.substr(0, 2047));
  EXPECT_EQ(s.f.view.settings.editorParameters, "-n -x");
  // The dollar sign marks hexadecimal: 3*256 + 14*16 + 8 = 1000.
  EXPECT_EQ(s.f.view.settings.interval, 1000);
  // The word false leaves this flag set, while 0 clears saveExit below.
  EXPECT_TRUE(s.f.view.settings.autoExit);
  EXPECT_FALSE(s.f.view.settings.saveExit);
  EXPECT_EQ(s.f.view.settings.ddeServer, "srv");
}

// "Parameter" with a letter in a field that the ANSI code page (CP1252 in
// the prefix) lacks: the file turns UTF-16, and the next start reads every
// field back as it was saved, and another program's key as it was.
TEST(SettingsFileUnderWine, AFieldWithALetterTheAnsiCodePageLacksComesBackAsItWasSaved) {
  RealSettings s;
  ASSERT_TRUE(rig::WriteFileBytes(s.ini, "; Kommentar\r\n[Kolvareno]\r\nEdit=ed.exe\r\nEigen=M\xFCller\r\n"));
  s.Load();
  const std::string editor = "C:\\Şükrü Łódź\\ed.exe";
  s.f.Edit([&](JobSettings& settings) {
    settings.editor = editor;
    settings.editorParameters = "-n ä";
  });
  s.f.job->SaveSettings();
  const std::string saved = rig::ReadFileBytes(s.ini).value_or("");
  EXPECT_EQ(saved.compare(0, 2, "\xFF\xFE"), 0) << saved;

  fakes::JobFixture next{{}, &s.store};
  next.services.ProgramPath = s.f.services.ProgramPath;
  next.job->FormCreate();
  EXPECT_EQ(next.view.settings.editor, editor);
  EXPECT_EQ(next.view.settings.editorParameters, "-n ä");
  EXPECT_EQ(s.store.ReadString(s.ini, "Kolvareno", "Eigen", ""), "Müller") << "a key of another program's";
}

}  // namespace
}  // namespace kolvareno
