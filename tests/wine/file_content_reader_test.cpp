// The Win32 file content reader against real files: it reads them whole in
// bounded blocks, never stands in the way of a program writing them, and
// tells a file that is there from one that is not.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"
#include "launch/file_content_reader_win32.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ScratchFolder;

TEST(FileContentReaderTest, ReadsTheWholeFileInOrderInBoundedBlocks) {
  ScratchFolder folder;
  const std::string path = folder.File("gross.txt");
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < 2 * FileContentReader::kBlockSize + 1000; ++i)
    bytes += static_cast<char>(i * 7 % 251);
  ASSERT_TRUE(rig::WriteFileBytes(path, bytes));

  Win32FileContentReader reader;
  std::string read;
  int blocks = 0;
  ASSERT_TRUE(reader.ReadBlocks(path, [&](const char* data, std::size_t count) {
    EXPECT_LE(count, FileContentReader::kBlockSize);
    read.append(data, count);
    ++blocks;
  }));
  EXPECT_EQ(read, bytes);
  EXPECT_GE(blocks, 3);
  EXPECT_TRUE(reader.Exists(path));
}

// A name that CP1252, the prefix's ANSI code page, lacks is read by that
// name, not by a look-alike; a name that is not UTF-8 names no file, not
// even the one its stand-in letter would name.
TEST(FileContentReaderTest, ReadsAFileByANameTheAnsiCodePageLacks) {
  ScratchFolder folder;
  const std::string path = folder.File("Şükrü Łódź.txt");
  ASSERT_TRUE(rig::WriteFileBytes(path, "Inhalt"));
  // Where the look-alike would lead.
  ASSERT_TRUE(rig::WriteFileBytes(folder.File("Sükrü Lódz.txt"), "falsch"));
  Win32FileContentReader reader;
  std::string read;
  EXPECT_TRUE(reader.ReadBlocks(path, [&](const char* data, std::size_t count) { read.append(data, count); }));
  EXPECT_EQ(read, "Inhalt");
  EXPECT_TRUE(reader.Exists(path));

  // A stray byte read as U+FFFD would name this file.
  ASSERT_TRUE(rig::WriteFileBytes(folder.File("\uFFFD.txt"), "falsch"));
  const std::string illFormed = folder.File("\xC5.txt");
  EXPECT_FALSE(reader.Exists(illFormed));
  EXPECT_FALSE(reader.ReadBlocks(illFormed, [](const char*, std::size_t) {}));
}

// An editor saves over the file, or replaces it, while it is read: both go
// through, and the reading ends all the same.
TEST(FileContentReaderTest, AnEditorMayWriteOrDeleteTheFileWhileItIsRead) {
  ScratchFolder folder;
  const std::string path = folder.File("auftrag.txt");
  ASSERT_TRUE(rig::WriteFileBytes(path, "alt"));
  Win32FileContentReader reader;
  bool wrote = false, deleted = false;
  EXPECT_TRUE(reader.ReadBlocks(path, [&](const char*, std::size_t) {
    const HANDLE save = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    wrote = save != INVALID_HANDLE_VALUE;
    if (wrote) CloseHandle(save);
    deleted = DeleteFileW(WideFromUtf8(path).c_str()) != 0;
  }));
  EXPECT_TRUE(wrote) << "error " << GetLastError();
  EXPECT_TRUE(deleted) << "error " << GetLastError();
}

// None of them can be read; of them only the locked file is there, which
// tells the help window's "no help" from its error report.
TEST(FileContentReaderTest, NoNameMissingFileFolderAndLockedFileCannotBeReadAndOnlyTheLockedFileIsThere) {
  ScratchFolder folder;
  const std::string locked = folder.File("gesperrt.txt");
  ASSERT_TRUE(rig::WriteFileBytes(locked, "text"));
  // Held open by another program that shares nothing.
  const HANDLE held = CreateFileW(WideFromUtf8(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const UniqueKernelHandle holder(held);

  Win32FileContentReader reader;
  int blocks = 0;
  const auto count = [&](const char*, std::size_t) { ++blocks; };
  struct Case {
    std::string name;
    bool there;
  };
  for (const Case& c : {Case{"", false}, Case{folder.File("fehlt.txt"), false}, Case{folder.Path(), false},
                        Case{locked, true}}) {
    EXPECT_FALSE(reader.ReadBlocks(c.name, count)) << c.name;
    EXPECT_EQ(reader.Exists(c.name), c.there) << c.name;
  }
  EXPECT_EQ(blocks, 0);
}

}  // namespace
}  // namespace kolvareno
