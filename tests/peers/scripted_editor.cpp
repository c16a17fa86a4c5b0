// A stand-in for the user's editor in the Wine tests: it saves the file at
// chosen moments and ends in chosen ways, as a script tells it.
//
//   scripted_editor.exe [/script:SCRIPTFILE] [/log:LOGFILE] [/qpc] FILE
//
// FILE is the last argument, as Kolvareno passes it. Without /script the
// script is the file beside this exe with its name and the extension
// ".script" (scripted_editor.exe reads scripted_editor.script), so a test may
// copy the exe under another name and give it a script of its own.
//
// The script has one command per line, CR/LF or LF endings; blank lines and
// lines starting with '#' are ignored. Command names are case-insensitive.
// The commands run in order:
//
//   sleep MS         waits MS milliseconds
//   save TEXT        writes TEXT (the rest of the line) over FILE's whole
//                    content, as an editor saves: created or truncated, then
//                    written and closed. "\n" in TEXT stands for CR LF,
//                    "\\" for one backslash and "\xHH" (two hex digits) for
//                    the byte HH, so that a save may be in any encoding;
//                    other backslashes stay as they are.
//                    A save starts at least 20 ms after the date of the one
//                    before, so each gets a last-write time of its own
//   saverename TEXT  saves TEXT the way some editors do: into FILE + ".tmp",
//                    which then replaces FILE (MoveFileEx)
//   saveutf16 TEXT   saves TEXT as an editor that writes UTF-16 does: the
//                    byte-order mark FF FE, then each character of TEXT's
//                    bytes (read in the ANSI code page) as two bytes, low
//                    byte first
//   openfile         begins a save that takes a while, as editors do that
//                    write a large text in blocks: creates or truncates FILE
//                    and keeps it open for writing, sharing reading only,
//                    until "closefile" or the end
//   write TEXT       writes TEXT (escaped as for "save") at the end of the
//                    file that "openfile" holds open
//   closefile        closes it: the save is whole
//   waitfile PATH    waits until PATH exists (polled every 20 ms); goes on
//                    after 30 s without it
//   delete           deletes FILE
//   mkdir            deletes FILE and makes a directory of that name
//   exit CODE        ends at once with exit status CODE
//   handoff          acts like an editor that passes the file to an instance
//                    of itself already running and ends: starts a copy of
//                    this exe on the lines after "handoff" (written to a new
//                    temporary file beside the script, left there), with the
//                    same /log and FILE, and ends with status 0 at once; the
//                    copy starts running once this one has logged its end
//
// A save, and the log, wait up to 2 s for a file that another process holds
// open. When the script runs out it ends with status 0. It ends with status
// 99 when it cannot do what it was asked: no FILE, no script, an unknown
// command, a number that is not one, or a copy that could not be started.
//
// With /log it appends one line per command done, "<ms> <command line>" (ms
// since this process started), with " (failed: error N)" or " (timed out)"
// added when the command did not succeed, and at the very end the line
// "exit <code>". A handoff copy appends to the same log with its own clock.
// With /qpc the ms are QueryPerformanceCounter in milliseconds instead, the
// clock fake_runner logs by, so a save and the write-back it caused can be
// set side by side; a handoff copy gets /qpc too.
#include <windows.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "peers/beside_program.h"
#include "peers/peer_arguments.h"
#include "peers/peer_files.h"

namespace {

constexpr int kScriptError = 99;
constexpr DWORD kPollMs = 20;
constexpr DWORD kWaitFileMs = 30000;
// How long a file held by someone else (Kolvareno reading it, another writer
// of the log) is waited for before the command counts as failed.
constexpr DWORD kBusyWaitMs = 2000;
// A save, the log and a hand-off's script let others read while they are
// written; the script is read letting others read and write.
constexpr peers::Sharing kWriting{FILE_SHARE_READ, kBusyWaitMs};
constexpr peers::Sharing kReading{FILE_SHARE_READ | FILE_SHARE_WRITE, kBusyWaitMs};

struct Editor {
  std::string file, script, log;
  // The log's times are the counter's own milliseconds, not since our start.
  bool counterClock = false;
  LARGE_INTEGER start = {}, frequency = {};
  // FILE's last-write time after our latest save, 0 before the first.
  ULONGLONG lastSaveStamp = 0;
  // FILE while "openfile" holds it open for writing.
  HANDLE held = INVALID_HANDLE_VALUE;
};

bool TakeValue(const std::string& word, const char* prefix, std::string& value) {
  const std::string head = prefix;
  if (word.size() < head.size() || peers::Lower(word.substr(0, head.size())) != head) return false;
  value = word.substr(head.size());
  return true;
}

unsigned long long LogClockMs(const Editor& editor) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const LONGLONG origin = editor.counterClock ? 0 : editor.start.QuadPart;
  const auto ticks = static_cast<unsigned long long>(now.QuadPart - origin);
  const auto f = static_cast<unsigned long long>(editor.frequency.QuadPart);
  return ticks / f * 1000 + ticks % f * 1000 / f;
}

std::string ErrorNote(DWORD error) { return " (failed: error " + std::to_string(error) + ")"; }

void Log(const Editor& editor, const std::string& line) {
  if (!editor.log.empty()) peers::WriteWhole(editor.log, line + "\r\n", peers::WriteMode::Append, kWriting);
}

void LogDone(const Editor& editor, const std::string& command, const std::string& note = std::string()) {
  Log(editor, std::to_string(LogClockMs(editor)) + " " + command + note);
}

std::string Unescape(const std::string& text) {
  std::string bytes;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      bytes += "\r\n";
      ++i;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

ULONGLONG SystemTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

ULONGLONG LastWriteStamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(kolvareno::WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// File systems date a write by a coarse clock that moves in ticks (up to
// 16 ms on Windows, a few ms on Linux under Wine), so two saves straight
// after each other could carry the same last-write time and the second would
// not show. A person never saves twice within one tick; starting a save only
// once our finer clock is a full tick past the previous save keeps that true
// here, while two saves still fall well within one second. Bounded, in case
// FILE lives on a machine whose clock runs ahead of ours.
void WaitForNextClockTick(const Editor& editor) {
  constexpr ULONGLONG kTick = 20 * 10000;  // 20 ms in FILETIME units
  if (editor.lastSaveStamp == 0) return;
  for (int waited = 0; waited < 100 && SystemTimeNow() <= editor.lastSaveStamp + kTick; ++waited) Sleep(1);
}

// Writes the bytes over FILE as a save.
DWORD Save(Editor& editor, const std::string& bytes) {
  WaitForNextClockTick(editor);
  const DWORD error = peers::WriteWhole(editor.file, bytes, peers::WriteMode::Replace, kWriting);
  if (error == 0) editor.lastSaveStamp = LastWriteStamp(editor.file);
  return error;
}

// TEXT as UTF-16 with its byte-order mark, little-endian as Windows writes it.
std::string Utf16Bytes(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  const std::wstring wide = kolvareno::WideFromUtf8(kolvareno::Utf8FromCodePage(text, CP_ACP));
  for (wchar_t c : wide) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

DWORD SaveRename(Editor& editor, const std::string& bytes) {
  WaitForNextClockTick(editor);
  const std::string temporary = editor.file + ".tmp";
  const DWORD error = peers::WriteWhole(temporary, bytes, peers::WriteMode::Replace, kWriting);
  if (error != 0) return error;
  // Replacing a file that someone holds open is denied, and worth waiting
  // out; a directory in its place is denied too, but for good.
  const std::wstring file = kolvareno::WideFromUtf8(editor.file);
  const std::wstring temporaryFile = kolvareno::WideFromUtf8(temporary);
  const DWORD attributes = GetFileAttributesW(file.c_str());
  const bool mayBeHeld = attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  DWORD waited = 0;
  while (!MoveFileExW(temporaryFile.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (!peers::StillBusy(waited, kBusyWaitMs, mayBeHeld)) {
      const DWORD moveError = GetLastError();
      DeleteFileW(temporaryFile.c_str());
      return moveError;
    }
  }
  editor.lastSaveStamp = LastWriteStamp(editor.file);
  return 0;
}

bool WaitForFile(const std::string& path) {
  for (DWORD waited = 0;; waited += kPollMs) {
    if (GetFileAttributesW(kolvareno::WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    if (waited >= kWaitFileMs) return false;
    Sleep(kPollMs);
  }
}

std::string Quoted(const std::string& word) {
  return word.find_first_of(" \t") == std::string::npos ? word : "\"" + word + "\"";
}

// Starts a copy of this exe on `rest` of the script, suspended so that our
// last log lines come before its first; gives its main thread to resume, or
// null. The copy is left in whatever job we run in: a test that contains the
// editor in a job gets the copy ended along with it.
HANDLE HandOff(const Editor& editor, const std::vector<std::string>& rest) {
  wchar_t exe[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;

  const std::string::size_type slash = editor.script.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : editor.script.substr(0, slash);
  wchar_t scriptName[MAX_PATH] = {};
  if (!GetTempFileNameW(kolvareno::WideFromUtf8(folder).c_str(), L"kvh", 0, scriptName)) return nullptr;
  const std::string script = kolvareno::Utf8FromWide(scriptName);
  std::string lines;
  for (const std::string& line : rest) lines += line + "\r\n";
  const DWORD writeError = peers::WriteWhole(script, lines, peers::WriteMode::Replace, kWriting);
  if (writeError != 0) {
    SetLastError(writeError);
    return nullptr;
  }

  std::string commandLine = "\"" + kolvareno::Utf8FromWide(exe) + "\" " + Quoted("/script:" + script);
  if (!editor.log.empty()) commandLine += " " + Quoted("/log:" + editor.log);
  if (editor.counterClock) commandLine += " /qpc";
  commandLine += " \"" + editor.file + "\"";
  const std::wstring wideLine = kolvareno::WideFromUtf8(commandLine);
  std::vector<wchar_t> mutableLine(wideLine.begin(), wideLine.end());
  mutableLine.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(exe, mutableLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started)) {
    const DWORD error = GetLastError();
    DeleteFileW(scriptName);
    SetLastError(error);
    return nullptr;
  }
  CloseHandle(started.hProcess);
  return started.hThread;
}

bool ParseNumber(const std::string& text, unsigned long& number) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  number = std::strtoul(text.c_str(), &end, 10);
  return *end == '\0';
}

DWORD CloseHeld(Editor& editor) {
  if (editor.held == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  CloseHandle(editor.held);
  editor.held = INVALID_HANDLE_VALUE;
  editor.lastSaveStamp = LastWriteStamp(editor.file);
  return 0;
}

DWORD WriteHeld(const Editor& editor, const std::string& bytes) {
  if (editor.held == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  DWORD written = 0;
  if (!WriteFile(editor.held, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
    return GetLastError();
  return 0;
}

int Finish(Editor& editor, int code) {
  if (editor.held != INVALID_HANDLE_VALUE) CloseHeld(editor);
  Log(editor, "exit " + std::to_string(code));
  return code;
}

// Runs the script and gives the exit status.
int Run(Editor& editor, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string::size_type first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string::size_type blank = line.find_first_of(" \t", first);
    const std::string name =
        peers::Lower(line.substr(first, blank == std::string::npos ? std::string::npos : blank - first));
    // The text of a save keeps its own blanks: only the one separator goes.
    const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const std::string command = line.substr(first);
    unsigned long number = 0;

    if (name == "sleep" && ParseNumber(argument, number)) {
      Sleep(number);
      LogDone(editor, command);
    } else if (name == "save" || name == "saverename" || name == "saveutf16") {
      const std::string bytes = Unescape(argument);
      const DWORD error = name == "saverename" ? SaveRename(editor, bytes)
                          : name == "saveutf16" ? Save(editor, Utf16Bytes(bytes))
                                                : Save(editor, bytes);
      LogDone(editor, command, error ? ErrorNote(error) : std::string());
    } else if (name == "openfile") {
      WaitForNextClockTick(editor);
      if (editor.held != INVALID_HANDLE_VALUE) CloseHeld(editor);
      editor.held = peers::OpenPatiently(editor.file, GENERIC_WRITE, CREATE_ALWAYS, kWriting);
      LogDone(editor, command, editor.held == INVALID_HANDLE_VALUE ? ErrorNote(GetLastError()) : std::string());
    } else if (name == "write") {
      const DWORD error = WriteHeld(editor, Unescape(argument));
      LogDone(editor, command, error ? ErrorNote(error) : std::string());
    } else if (name == "closefile") {
      const DWORD error = CloseHeld(editor);
      LogDone(editor, command, error ? ErrorNote(error) : std::string());
    } else if (name == "waitfile" && !argument.empty()) {
      LogDone(editor, command, WaitForFile(argument) ? std::string() : " (timed out)");
    } else if (name == "delete" || name == "mkdir") {
      const std::wstring file = kolvareno::WideFromUtf8(editor.file);
      DWORD error = DeleteFileW(file.c_str()) ? 0 : GetLastError();
      if (name == "mkdir") error = CreateDirectoryW(file.c_str(), nullptr) ? 0 : GetLastError();
      LogDone(editor, command, error ? ErrorNote(error) : std::string());
    } else if (name == "exit" && ParseNumber(argument, number)) {
      LogDone(editor, command);
      return Finish(editor, static_cast<int>(number));
    } else if (name == "handoff") {
      const std::vector<std::string> rest(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
      const HANDLE copy = HandOff(editor, rest);
      if (!copy) {
        LogDone(editor, command, ErrorNote(GetLastError()));
        return Finish(editor, kScriptError);
      }
      LogDone(editor, command);
      const int code = Finish(editor, 0);
      ResumeThread(copy);
      CloseHandle(copy);
      return code;
    } else {
      LogDone(editor, command, " (not understood)");
      return Finish(editor, kScriptError);
    }
  }
  return Finish(editor, 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Editor editor;
  QueryPerformanceFrequency(&editor.frequency);
  QueryPerformanceCounter(&editor.start);

  const std::vector<std::string> arguments = peers::Arguments();
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (peers::Lower(arguments[i]) == "/qpc")
      editor.counterClock = true;
    else if (!TakeValue(arguments[i], "/script:", editor.script))
      TakeValue(arguments[i], "/log:", editor.log);
  }
  if (!arguments.empty()) editor.file = arguments.back();
  if (editor.script.empty()) editor.script = peers::FileBesideProgram(".script");

  std::string script;
  if (editor.file.empty() || !peers::ReadWhole(editor.script, script, kReading)) return Finish(editor, kScriptError);
  return Run(editor, peers::SplitLines(script));
}
