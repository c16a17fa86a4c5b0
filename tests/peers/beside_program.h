// The test peers take instructions from a file beside their own exe, named
// like it with another extension: the program that starts a peer chooses its
// command line, so a test cannot always pass options there.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "peers/peer_files.h"

namespace peers {

// This program's own path with its extension replaced by `extension`
// (".cfg" makes rungui.exe's rungui.cfg); empty when the path is unknown.
inline std::string FileBesideProgram(const char* extension) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string result = kolvareno::Utf8FromWide(std::wstring_view(path, length));
  const std::string::size_type dot = result.find_last_of('.');
  const std::string::size_type slash = result.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) result.erase(dot);
  return result + extension;
}

// The lines of the file beside this program with `extension`, without their
// endings; none when there is no such file.
inline std::vector<std::string> LinesBesideProgram(const char* extension) {
  const std::string path = FileBesideProgram(extension);
  std::string text;
  if (path.empty() || !ReadWhole(path, text, kAtOnce)) return {};
  return SplitLines(text);
}

}  // namespace peers
