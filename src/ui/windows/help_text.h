// What the help window shows: where its text file lies and how the file's
// bytes become the text of a multi-line box.
#pragma once

#include <string>

#include "launch/file_content_reader.h"

namespace kolvareno {

// Shown when there is no help file.
extern const char kNoHelpText[];

// The program file's full path with its extension replaced by ".txt":
// "C:\a.b\prog.exe" gives "C:\a.b\prog.txt", a name without extension gets
// ".txt" appended. Empty for an empty path.
std::string HelpFilePath(const std::string& programPath);

// The file's text as a multi-line edit control needs it: a CR, an LF or the
// pair CR LF each end a line and become CR LF. A zero byte would end the
// control's text there, so it becomes a blank and the text after it stays.
std::string BoxTextFromFile(const std::string& bytes);

// The box's new content: the help file's text, or kNoHelpText when there is
// no help file. Throws PlatformError, with the text for the general error
// report, when the file is there but cannot be read.
std::string LoadHelpText(FileContentReader& files, const std::string& programPath);

}  // namespace kolvareno
