#include "ui/windows/help_text.h"

#include <optional>

#include "base/path_parts.h"
#include "base/platform_error.h"

namespace kolvareno {

const char kNoHelpText[] = "Leider keine Hilfe verfügbar.";

namespace {

// The file's whole content, byte for byte; nullopt when there is no file of
// that name (an empty name and a folder count as none).
std::optional<std::string> ReadWholeFile(FileContentReader& files, const std::string& path) {
  if (!files.Exists(path)) return std::nullopt;
  // Help texts are small; one that does not fit in memory is no help text.
  constexpr std::size_t kMostBytes = 0x7FFFFFFF;
  std::string bytes;
  bool tooLong = false;
  const bool read = files.ReadBlocks(path, [&](const char* block, std::size_t count) {
    tooLong = tooLong || count > kMostBytes - bytes.size();
    if (!tooLong) bytes.append(block, count);
  });
  if (!read || tooLong) throw PlatformError(path + " kann nicht gelesen werden");
  return bytes;
}

}  // namespace

std::string HelpFilePath(const std::string& programPath) {
  if (programPath.empty()) return std::string();
  // Only a dot in the file's own name starts its extension, not one in a
  // folder's name.
  const std::string::size_type nameStart = DirectoryPart(programPath).size();
  const std::string::size_type dot = programPath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  return (hasExtension ? programPath.substr(0, dot) : programPath) + ".txt";
}

std::string BoxTextFromFile(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 32);
  for (std::string::size_type i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
    } else if (c == '\n') {
      text += "\r\n";
    } else if (c == '\0') {
      text += ' ';
    } else {
      text += c;
    }
  }
  return text;
}

std::string LoadHelpText(FileContentReader& files, const std::string& programPath, HelpFileDecoder decode) {
  const std::optional<std::string> bytes = ReadWholeFile(files, HelpFilePath(programPath));
  if (!bytes) return std::string(kNoHelpText);
  // Decoded before the line ends are made: CR, LF and zero are the same
  // bytes in every ANSI code page and in UTF-8, and never part of a letter.
  return BoxTextFromFile(decode ? decode(*bytes) : *bytes);
}

}  // namespace kolvareno
