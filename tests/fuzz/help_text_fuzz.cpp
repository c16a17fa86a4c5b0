// Fuzzes the help text reader: the program's path names the help file, and
// the file's bytes, read in blocks of any size, become the help window's
// text. The file's name and the text must agree with the rules written out
// the plain way here, and a file that is there but cannot be read must be
// reported with its name. A file kept under another name must never be
// shown.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/platform_error.h"
#include "fakes/fake_services.h"
#include "fuzz/fuzz_check.h"
#include "ui/windows/help_text.h"

namespace {

using namespace kolvareno;

// The program's path with the extension of its file name, if any, turned
// into ".txt": looked for from the end, where a folder's end stops the look.
std::string PlainHelpPath(const std::string& program) {
  if (program.empty()) return program;
  for (std::size_t at = program.size(); at-- > 0;) {
    const char c = program[at];
    if (c == '.') return program.substr(0, at) + ".txt";
    if (c == '\\' || c == '/' || c == ':') break;
  }
  return program + ".txt";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Zero bytes to blanks, then every line end to LF, then every LF to CR LF.
std::string PlainBoxText(const std::string& bytes) {
  std::string text = ReplaceAll(bytes, std::string(1, '\0'), " ");
  text = ReplaceAll(text, "\r\n", "\n");
  text = ReplaceAll(text, "\r", "\n");
  return ReplaceAll(text, "\n", "\r\n");
}

enum class HelpFile { Readable, Missing, Locked, Breaking };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // A path never holds a zero byte.
  std::string program = in.ConsumeRandomLengthString(64);
  program.erase(std::remove(program.begin(), program.end(), '\0'), program.end());
  const auto state = static_cast<HelpFile>(in.ConsumeIntegralInRange(0, 3));
  fakes::FakeFileContents files;
  files.blockSize = in.ConsumeIntegralInRange<std::size_t>(1, 5000);
  const std::string decoy = in.ConsumeRandomLengthString(16);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  const std::string path = PlainHelpPath(program);
  FUZZ_CHECK(HelpFilePath(program) == path);
  // The files beside it: the program itself, and the help file's name with
  // another extension or with the program's extension kept.
  for (const std::string& other : {program, program + ".txt", path + decoy, path.substr(0, path.size() / 2)})
    if (other != path) files.files[other] = "falsch";
  // An empty name is no file, whatever the reader holds under it.
  const bool there = state != HelpFile::Missing && !path.empty();
  if (there) {
    files.files[path] = bytes;
    if (state == HelpFile::Locked) files.locked.insert(path);
    if (state == HelpFile::Breaking) files.breaking.insert(path);
  }
  // The fake breaks after a first block, which an empty file never hands over.
  const bool unreadable = there && (state == HelpFile::Locked || (state == HelpFile::Breaking && !bytes.empty()));

  try {
    const std::string text = LoadHelpText(files, program);
    FUZZ_CHECK(!unreadable);
    FUZZ_CHECK(text == (there ? PlainBoxText(bytes) : std::string(kNoHelpText)));
  } catch (const PlatformError& error) {
    FUZZ_CHECK(unreadable);
    FUZZ_CHECK(std::string(error.what()) == path + " kann nicht gelesen werden");
  }
  return 0;
}
