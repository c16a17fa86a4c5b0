// The copy of a save that never reached the ERP, on the platform's own file
// system: the adapter in this process (its folder, names, pruning and
// failures, and the job's log line with it), then kolvareno.exe started for
// real with LOCALAPPDATA in its scratch folder.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "base/date_time_win32.h"
#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"
#include "fakes/job_fixture.h"
#include "launch/backup_names.h"
#include "launch/backup_store_win32.h"
#include "launch/file_content_reader_win32.h"
#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::EditJob;
using rig::kJobMs;
using rig::ScratchFolder;

const DateTimeParts kTime{2026, 3, 5, 7, 8, 9, 0};
const std::string kSecond = "2026-03-05 07-08-09 ";

// Letters that CP1252, the prefix's ANSI code page, lacks, as a user's
// name, and with it the profile's folders, may hold.
const std::string kForeign = "Şükrü Łódź";

// LOCALAPPDATA of this process set (or, with none, removed) while it lives.
class LocalAppDataSet {
 public:
  explicit LocalAppDataSet(const std::optional<std::string>& value) {
    wchar_t old[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kName, old, MAX_PATH);
    if (length > 0 && length < MAX_PATH) old_ = std::wstring(old, length);
    SetEnvironmentVariableW(kName, value ? WideFromUtf8(*value).c_str() : nullptr);
  }
  ~LocalAppDataSet() { SetEnvironmentVariableW(kName, old_ ? old_->c_str() : nullptr); }
  LocalAppDataSet(const LocalAppDataSet&) = delete;
  LocalAppDataSet& operator=(const LocalAppDataSet&) = delete;

 private:
  static constexpr const wchar_t* kName = L"LOCALAPPDATA";
  std::optional<std::wstring> old_;
};

// A scratch folder as the local application data (`appDataName` in it, not
// created yet), and the file to keep copies of.
struct Copies {
  explicit Copies(const std::string& appDataName = "Lokal") : appData(folder.File(appDataName)) {}
  ScratchFolder folder;
  std::string appData;
  LocalAppDataSet set{appData};
  std::string copies = appData + "\\Kolvareno\\Sicherung\\";
  std::string file = folder.File("auftrag.txt");
  Win32FileContentReader reader;
  Win32BackupStore store{reader};
};

TEST(BackupStoreUnderWine, NeverOverwritesACopyAndKeepsTheNewestHundred) {
  Copies c;
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "eins"));
  const BackupOutcome first = c.store.Keep(c.file, kTime);
  EXPECT_EQ(first.copy, c.copies + kSecond + "auftrag.txt") << first.reason;
  // The same second again: the next name, and the first copy as it was.
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "zwei\r\n\xE4"));
  const BackupOutcome second = c.store.Keep(c.file, kTime);
  EXPECT_EQ(second.copy, c.copies + kSecond + "(2) auftrag.txt") << second.reason;
  EXPECT_EQ(rig::ReadFileBytes(first.copy), std::optional<std::string>("eins"));
  EXPECT_EQ(rig::ReadFileBytes(second.copy), std::optional<std::string>("zwei\r\n\xE4"));

  // 99 older copies beside them, written when their names say, and things
  // that are no copies.
  for (int i = 0; i < 99; ++i) {
    const DateTimeParts written{2020, 1, 1, 0, i / 60, i % 60, 0};
    const std::string name = BackupName(written, "alt.txt");
    ASSERT_TRUE(rig::WriteFileBytes(c.copies + name, "alt"));
    ASSERT_TRUE(rig::SetFileLocalWriteTime(c.copies + name, written)) << name;
  }
  const std::vector<std::string> foreign = {"desktop.ini", "2020-01-01 00-00-00"};
  for (const std::string& name : foreign) ASSERT_TRUE(rig::WriteFileBytes(c.copies + name, "fremd"));
  ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(c.copies + "2019-01-01 00-00-00 ordner").c_str(), nullptr));
  const BackupOutcome third = c.store.Keep(c.file, {2026, 3, 5, 7, 8, 10, 0});
  EXPECT_FALSE(third.copy.empty()) << third.reason;

  std::vector<std::string> copies;
  for (const std::string& name : rig::FileNamesIn(c.copies))
    if (ReadBackupName(name)) copies.push_back(name);
  EXPECT_EQ(copies.size(), kBackupsKept);
  // The two oldest went, the copies of this second stayed.
  EXPECT_EQ(copies.front(), BackupName({2020, 1, 1, 0, 0, 2, 0}, "alt.txt"));
  EXPECT_TRUE(rig::ReadFileBytes(first.copy).has_value());
  for (const std::string& name : foreign) EXPECT_TRUE(rig::ReadFileBytes(c.copies + name).has_value()) << name;
  EXPECT_NE(GetFileAttributesW(WideFromUtf8(c.copies + "2019-01-01 00-00-00 ordner").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The local application data in a folder named with letters the ANSI code
// page lacks, and a file named so: the folders are made, the copy is there
// with the file's bytes, and the oldest copies, named so too, are pruned.
TEST(BackupStoreUnderWine, KeepsAndPrunesCopiesUnderNamesTheAnsiCodePageLacks) {
  Copies c(kForeign + "\\Lokal");
  const std::string file = c.folder.File(kForeign + ".txt");
  ASSERT_TRUE(rig::WriteFileBytes(file, "zwei\r\n\xE4"));
  const BackupOutcome first = c.store.Keep(file, kTime);
  EXPECT_EQ(first.copy, c.copies + kSecond + kForeign + ".txt") << first.reason;
  EXPECT_EQ(rig::ReadFileBytes(first.copy), std::optional<std::string>("zwei\r\n\xE4"));

  std::vector<std::string> stay;
  for (int i = 0; i < 100; ++i) {
    const DateTimeParts written{2020, 1, 1, 0, i / 60, i % 60, 0};
    const std::string name = BackupName(written, "alt " + kForeign + ".txt");
    ASSERT_TRUE(rig::WriteFileBytes(c.copies + name, "alt"));
    ASSERT_TRUE(rig::SetFileLocalWriteTime(c.copies + name, written)) << name;
    if (i >= 2) stay.push_back(name);
  }
  const BackupOutcome second = c.store.Keep(file, {2026, 3, 5, 7, 8, 10, 0});
  ASSERT_FALSE(second.copy.empty()) << second.reason;
  stay.push_back(kSecond + kForeign + ".txt");
  stay.push_back("2026-03-05 07-08-10 " + kForeign + ".txt");
  EXPECT_EQ(rig::FileNamesIn(c.copies), stay);
}

// The file times say which copies are the oldest, whatever their names say;
// copies written while the clock ran ahead of it go first.
TEST(BackupStoreUnderWine, GoesByTheCopiesFileTimesNotByTheirNames) {
  Copies c;
  for (const std::string& folder : {c.appData, c.appData + "\\Kolvareno", c.copies})
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr)) << folder;
  // A hundred copies whose names run forward while their file times run back.
  std::vector<std::string> stay;
  for (int i = 0; i < 100; ++i) {
    const std::string name = BackupName({2020, 1, 1, 0, i / 60, i % 60, 0}, "alt.txt");
    ASSERT_TRUE(rig::WriteFileBytes(c.copies + name, "alt"));
    ASSERT_TRUE(rig::SetFileLocalWriteTime(c.copies + name, {2021, 1, 1, 0, (99 - i) / 60, (99 - i) % 60, 0}));
    if (i < 99) stay.push_back(name);
  }
  // Two made while the clock ran ahead: the newest by name and by file time.
  SYSTEMTIME now;
  GetLocalTime(&now);
  for (int i = 0; i < 2; ++i) {
    const DateTimeParts ahead{now.wYear + 1, 1, 1, 0, 0, i, 0};
    const std::string name = BackupName(ahead, "vor.txt");
    ASSERT_TRUE(rig::WriteFileBytes(c.copies + name, "vor"));
    ASSERT_TRUE(rig::SetFileLocalWriteTime(c.copies + name, ahead));
  }
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "neu"));
  const BackupOutcome kept = c.store.Keep(c.file, kTime);
  ASSERT_FALSE(kept.copy.empty()) << kept.reason;

  stay.push_back(kSecond + "auftrag.txt");  // after the others by name, as the listing sorts them
  EXPECT_EQ(rig::FileNamesIn(c.copies), stay);
}

// An editor holds its file open for writing, sharing reading only: the copy
// is made all the same, and the editor goes on writing.
TEST(BackupStoreUnderWine, ReadsAFileThatAnEditorHoldsOpen) {
  Copies c;
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "gesichert"));
  const HANDLE held = CreateFileW(WideFromUtf8(c.file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const UniqueKernelHandle editor(held);
  const BackupOutcome kept = c.store.Keep(c.file, kTime);
  ASSERT_FALSE(kept.copy.empty()) << kept.reason;
  EXPECT_EQ(rig::ReadFileBytes(kept.copy), std::optional<std::string>("gesichert"));
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(editor.Get(), "weiter", 6, &written, nullptr));
}

// A copy that cannot be made leaves nothing behind and says why.
TEST(BackupStoreUnderWine, AFailedCopyLeavesNoFileAndGivesItsReason) {
  {
    Copies c;  // no file to copy
    const BackupOutcome kept = c.store.Keep(c.file, kTime);
    EXPECT_EQ(kept.copy, "");
    EXPECT_EQ(kept.reason, c.file + " kann nicht gelesen werden");
    EXPECT_TRUE(rig::FileNamesIn(c.copies).empty());
  }
  {
    Copies c;  // read in part only
    fakes::FakeFileContents breaking;
    breaking.files[c.file] = "nur ein Teil";
    breaking.breaking.insert(c.file);
    Win32BackupStore store(breaking);
    const BackupOutcome kept = store.Keep(c.file, kTime);
    EXPECT_EQ(kept.copy, "");
    EXPECT_EQ(kept.reason, c.file + " kann nicht gelesen werden");
    EXPECT_TRUE(rig::FileNamesIn(c.copies).empty()) << "the part written is removed";
  }
  {
    Copies c;  // the local application data is a file, where no folder can be made
    ASSERT_TRUE(rig::WriteFileBytes(c.appData, "kein Ordner"));
    ASSERT_TRUE(rig::WriteFileBytes(c.file, "text"));
    const BackupOutcome kept = c.store.Keep(c.file, kTime);
    EXPECT_EQ(kept.copy, "");
    EXPECT_EQ(kept.reason, "Ordner " + c.copies + " kann nicht angelegt werden");
  }
}

TEST(BackupStoreUnderWine, WithoutTheVariableTheCopiesGoToThePlatformsFolder) {
  ScratchFolder folder;
  const std::string file = folder.File("ohne.txt");
  ASSERT_TRUE(rig::WriteFileBytes(file, "text"));
  wchar_t platform[MAX_PATH];
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, platform)));
  const LocalAppDataSet unset(std::nullopt);
  Win32FileContentReader reader;
  Win32BackupStore store(reader);
  const BackupOutcome kept = store.Keep(file, kTime);
  EXPECT_EQ(kept.copy, BackupFolder(Utf8FromWide(platform)) + BackupName(kTime, file)) << kept.reason;
  EXPECT_TRUE(DeleteFileW(WideFromUtf8(kept.copy).c_str()));
}

// The job on fakes with the platform's copies: the line it logs names the
// copy that is there.
TEST(BackupStoreUnderWine, TheJobLogsWhereItKeptTheSave) {
  Copies c;
  fakes::JobFixture f({}, nullptr, &c.store);
  f.Edit([&](JobSettings& s) { s.file = c.file; });
  f.Edit([](JobSettings& s) { s.editor = "editor.exe"; });
  f.clock.now = EncodeDateTime(kTime);
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "Export"));
  f.files.Save(c.file);
  f.launcher.lifetimes.push_back({1000000000, 0});
  f.job->OpenEditor();
  ASSERT_TRUE(rig::WriteFileBytes(c.file, "nie im ERP"));
  f.files.Save(c.file);
  f.job->Handle(JobEvent::Discard);
  const std::string copy = c.copies + kSecond + "auftrag.txt";
  EXPECT_EQ(f.LogTexts().back(), "Datei " + c.file + " nicht im ERP, gesichert als " + copy + ".");
  EXPECT_EQ(rig::ReadFileBytes(copy), std::optional<std::string>("nie im ERP"));
  EXPECT_EQ(f.app.quitRequests, 1);
}

// --- kolvareno.exe ----------------------------------------------------------

// An edit job whose program keeps its copies in its scratch folder, in a
// profile folder named with letters the ANSI code page lacks (the copies'
// other tests of whole runs keep them under plain names).
struct CopyingJob : EditJob {
  CopyingJob() { run.SetEnvironment("LOCALAPPDATA", appData); }
  std::string appData = run.Folder().File(kForeign + "\\Lokal");
  std::string copies = appData + "\\Kolvareno\\Sicherung\\";
};

std::string LocalSecond() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return BackupName(PartsFromSystemTime(now), "").substr(0, kSecond.size() - 1);
}

// Every write-back fails; the user confirms each failure and declines to try
// again at the editor's end, and AutoExit ends the run.
TEST(UnsentSaveUnderWine, ARunEndingWithADeclinedRetryKeepsTheLastSave) {
  CopyingJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave erste\nsleep 400\nsave letzte \\xE4\nsleep 1500\n", "/exit:1"));
  const std::string before = LocalSecond();
  ASSERT_TRUE(job.Start());
  const std::string retry = job.file + "\rwurde NICHT aktualisiert !\r\rNochmal versuchen ?";
  int retries = 0;
  // A process that has ended shows no box: the loop ends with the run.
  while (HWND box = job.run.WaitForMessageBox("Warnung", kJobMs)) {
    const std::string text = rig::MessageBoxText(box);
    if (text == retry) ++retries;
    ASSERT_TRUE(rig::PressButton(box, text == retry ? IDNO : IDOK)) << text;
  }
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::string after = LocalSecond();
  EXPECT_EQ(retries, 1);

  const std::vector<std::string> names = rig::FileNamesIn(job.copies);
  ASSERT_EQ(names.size(), 1u);
  const std::optional<BackupKey> key = ReadBackupName(names[0]);
  ASSERT_TRUE(key.has_value()) << names[0];
  EXPECT_EQ(names[0].substr(kSecond.size()), "auftrag 1.txt");
  EXPECT_LE(before, key->time);
  EXPECT_LE(key->time, after);
  EXPECT_EQ(rig::ReadFileBytes(job.copies + names[0]), std::optional<std::string>("letzte \xE4"));
}

TEST(UnsentSaveUnderWine, ARunWhoseSavesAllReachedTheErpKeepsNoCopy) {
  CopyingJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave eins\nsleep 400\nsave zwei\nsleep 1500\n"));
  ASSERT_TRUE(job.Start());
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> stored = rig::StoreEntries(job.store);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.back(), "zwei");
  EXPECT_EQ(GetFileAttributesW(WideFromUtf8(job.appData).c_str()), INVALID_FILE_ATTRIBUTES) << "not even a folder";
}

}  // namespace
}  // namespace kolvareno
