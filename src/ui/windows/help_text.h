// What the help window shows: where its text file lies and how the file's
// bytes become the text of a multi-line box.
#pragma once

#include <string>
#include <string_view>

#include "launch/file_content_reader.h"

namespace kolvareno {

// Shown when there is no help file.
extern const char kNoHelpText[];

// The help file's bytes as the program's text (UTF-8). The file is plain
// text in the system's ANSI code page, which only the platform can read.
using HelpFileDecoder = std::string (*)(std::string_view bytes);

// The program file's full path with its extension replaced by ".txt":
// "C:\a.b\prog.exe" gives "C:\a.b\prog.txt", a name without extension gets
// ".txt" appended. Empty for an empty path.
std::string HelpFilePath(const std::string& programPath);

// The file's text as a multi-line edit control needs it: a CR, an LF or the
// pair CR LF each end a line and become CR LF. A zero byte would end the
// control's text there, so it becomes a blank and the text after it stays.
std::string BoxTextFromFile(const std::string& bytes);

// The box's new content: the help file's text, or kNoHelpText when there is
// no help file. The file's bytes go through `decode` first; without one they
// are taken as UTF-8 as they are. Throws PlatformError, with the text for
// the general error report, when the file is there but cannot be read (or
// `decode` throws it).
std::string LoadHelpText(FileContentReader& files, const std::string& programPath,
                         HelpFileDecoder decode = nullptr);

}  // namespace kolvareno
