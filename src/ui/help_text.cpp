/*
 * Loads the help text that lies beside the program and prepares its line ends for a Windows edit
 * box. A missing file gives the fixed sentence, an empty file an empty text, and a read error
 * passes to the caller.
 */
#include "ui/help_text.h"

#include "base/path_parts.h"

namespace kolvareno {

const char kNoHelpText[] = "Leider keine Hilfe verfügbar.";

std::string HelpFilePath(const std::string& programPath) {
  if (programPath.empty()) return std::string();
  // Only a dot in the file's own name starts its extension, not one in a
  // folder's name.
  const std::string::size_type nameStart = DirectoryPart(programPath).size();
  const std::string::size_type dot = programPath.find_last_of('.');
  // In C:\App.v2\tool the last dot, at 6, lies before the name, so the result is
  // C:\App.v2\tool.txt; C:\App\tool.exe gives C:\App\tool.txt.
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  return (hasExtension ? programPath.substr(0, dot) : programPath) + ".txt";
}

std::string BoxTextFromFile(const std::string& bytes) {
  std::string text;
  // Lone line ends grow by one character; 3200 bytes reserve 3300, enough for 100 of them.
  text.reserve(bytes.size() + bytes.size() / 32);
  for (std::string::size_type i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      // A CR LF pair is taken as one line end, so it is not doubled.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
    } else if (c == '\n') {
      text += "\r\n";
    } else if (c == '\0') {
      // A zero byte would end the text early where it is passed on as a C string.
      text += ' ';
    } else {
      text += c;
    }
  }
  return text;
}

std::string LoadHelpText(FileReader& files, const std::string& programPath) {
  const std::optional<std::string> bytes = files.ReadWholeFile(HelpFilePath(programPath));
  return bytes ? BoxTextFromFile(*bytes) : std::string(kNoHelpText);
}

}  // namespace kolvareno
