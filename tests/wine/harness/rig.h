// The test rig for everything that runs under Wine: scratch folders, child
// processes, and reading another process's windows from outside, so that a
// test can start kolvareno.exe with switches and look at what it shows.
//
// Waiting for another process's windows to appear has nothing to wait on but
// time, so every wait of the rig polls through a Deadline: how often it looks
// and how long it may take are set in that one place.
//
// Every limit of the rig (how long something may take before the test gives
// up) is stretched by WaitStretch(), which the place running the tests sets
// where programs are emulated; a pause or a span that a test sets itself is
// never stretched.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "base/unique_handles_win32.h"
#include "fakes/text_lines.h"
#include "ui/names/control_ids.h"

namespace kolvareno::rig {

constexpr DWORD kPollMs = 25;
constexpr DWORD kDefaultTimeoutMs = 10000;
// How long a cross-process message may take before the other side counts as
// hung; a hung test target must fail the test, not stall it.
constexpr DWORD kSendTimeoutMs = 5000;

// How many times as long as natively a wait may take here before it gives
// up: KV_WAIT_STRETCH, a whole number from 1 to 20 (scripts/wine_slot.sh sets
// it where the programs run under an emulator, each of them taking many
// times the processor time); 1 when unset or out of range. Read once.
DWORD WaitStretch();
// The limit `timeoutMs` as allowed here: times WaitStretch(). 0 stays 0 (one
// look) and INFINITE stays INFINITE.
DWORD Stretched(DWORD timeoutMs);

// A time limit, counted from when it is made, stretched as above.
class Deadline {
 public:
  explicit Deadline(DWORD timeoutMs) : end_(GetTickCount64() + Stretched(timeoutMs)) {}
  bool Passed() const { return GetTickCount64() >= end_; }
  DWORD LeftMs() const { return Passed() ? 0 : static_cast<DWORD>(end_ - GetTickCount64()); }
  // How long to wait before the next look: one poll, or what is left.
  DWORD NextLookMs() const { return std::min(kPollMs, LeftMs()); }
  // Sleeps until the next look; false, at once, when the time is up.
  bool Pause() const {
    if (Passed()) return false;
    Sleep(NextLookMs());
    return true;
  }

 private:
  ULONGLONG end_;
};

// Whether `condition` holds within `timeoutMs`, polling. It is asked once
// more after the last pause, so a limit of 0 asks once.
template <typename Condition>
bool Within(DWORD timeoutMs, Condition condition) {
  const Deadline deadline(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (!deadline.Pause()) return false;
  }
}

// The folder of the running test program, with a trailing backslash. The
// build puts kolvareno.exe and the test peers there.
std::string ExeDirectory();

// Whole-file helpers; ReadFileBytes gives nullopt for a file it cannot read.
std::optional<std::string> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// `text` (UTF-8) as the bytes of a file that Notepad saves as "Unicode":
// UTF-16LE with its byte-order mark.
std::string Utf16LeFileBytes(const std::string& text);
// Sets the file's last-write time to `local` as read back through the
// current time-zone offset (the offset the file probe applies to its dates).
bool SetFileLocalWriteTime(const std::string& path, const DateTimeParts& local);
// Deletes a folder and everything in it, read-only files included.
bool DeleteTree(const std::string& path);
// The names of the files in a folder (given with or without its trailing
// backslash), sorted; folders in it are left out. None for a missing folder.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Pictures of `size` x `size` pixels, one flat colour each, in an image
// list made as the program makes its state pictures (a test program has no
// icon resources to load them from).
UniqueHimagelist FlatImages(int size, const std::vector<COLORREF>& colours);

// Variables set for a child besides those it inherits, by name.
using Environment = std::map<std::string, std::string>;

// A fresh, empty folder under the temp directory, deleted with its contents
// when the owner goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // With a trailing backslash.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  // Copies a program from beside the test exe, under another name if given.
  // Returns the copy's full path; empty on failure.
  std::string CopyFromExeDirectory(const std::string& name, const std::string& asName = "");

 private:
  std::string path_;
};

// A child process that this rig started: move-only owner of its handles.
// It is put into a job object that ends it and everything it started when
// the owner goes (where the platform offers that), and ended by hand too.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `exePath` with the command line `"exePath" tail`, the tail taken
  // exactly as given, in `directory` (the exe's own folder when empty), with
  // this process's environment and `more` set besides (over an inherited
  // variable of the same name).
  bool Start(const std::string& exePath, const std::string& tail, const std::string& directory = "",
             const Environment& more = {});
  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_; }
  bool Running() const;
  // The exit code once the process has ended within the (stretched) time;
  // else nullopt.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs) const;
  // Ends the process (and, through the job, what it started) if it runs.
  void Terminate();

 private:
  void Reset();
  HANDLE process_ = nullptr;
  HANDLE job_ = nullptr;
  DWORD id_ = 0;
};

// The ids of the running processes whose program file is named `exeName`,
// only those started by process `parentId` when given.
std::vector<DWORD> ProcessesNamed(const std::string& exeName, std::optional<DWORD> parentId = std::nullopt);
// Whether a process whose program file is named `exeName` runs now.
bool ProcessRuns(const std::string& exeName);
// Whether the system has let go of the process object `id` within
// `timeoutMs`: an ended process lives on while anybody holds a handle of it
// or of its thread, and Wine takes a moment even when nobody does.
bool ProcessObjectGone(DWORD id, DWORD timeoutMs = 5000);
// A name that no other test and no earlier run uses.
std::string UniqueName(const std::string& stem);

// --- Windows of other processes --------------------------------------------

// The first top-level window of process `processId` with the class name (and
// the caption, when given), waiting up to `timeoutMs`; null if none came.
HWND WaitForWindow(DWORD processId, const std::string& className, const std::optional<std::string>& caption,
                   DWORD timeoutMs = kDefaultTimeoutMs);
// The same, for a window that is also visible (a menu while it is open).
HWND WaitForVisibleWindow(DWORD processId, const std::string& className, DWORD timeoutMs = kDefaultTimeoutMs);
// Calls `visit` for each top-level window of process `processId` until it
// gives false.
void ForEachWindowOf(DWORD processId, const std::function<bool(HWND)>& visit);
// The top-level windows of process `processId` with the class name.
int CountWindows(DWORD processId, const std::string& className);
// Every window of the process, message-only ones and all children included.
int CountAllWindows(DWORD processId);
int CountChildren(HWND window);
// The place of control `controlId` in the client area of `parent`.
RECT PlaceInClient(HWND parent, int controlId);
// Sends a message to a window of another process, giving up after
// `timeoutMs` or when that process hangs; whether it was answered.
bool SendWithTimeout(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                     DWORD timeoutMs = kSendTimeoutMs, DWORD_PTR* result = nullptr);
// A window's text through WM_GETTEXT, which works across processes.
// A long text may take longer than the usual `timeoutMs` to copy.
std::string WindowText(HWND window, UINT timeoutMs = kSendTimeoutMs);
// The keyboard focus of the thread that owns `window`, from outside.
HWND FocusOf(HWND window);
// Where the keyboard is, for the failure message of a focus test.
std::string DescribeFocus(HWND window);
// Whether the focus comes to control `controlId` of `window` within 5 s.
bool WaitForFocus(HWND window, int controlId);
// Presses Tab in control `fromId` of `window` and tells whether the focus
// lands in `toId` (inside it, for a combo box, whose focus is its edit
// part). Under Wine on a bare X server the activation settles late: the
// focus may vanish for a moment and a posted key may be dropped, so this
// waits for the focus to be back in `fromId` and presses again when nothing
// moved. A Tab that moves the focus anywhere else is a failure.
bool TabFromTo(HWND window, int fromId, int toId);
// The message box class of the system dialogs.
constexpr const char* kDialogClass = "#32770";
// A message box's text: its static control has the id 0xFFFF.
std::string MessageBoxText(HWND box);
// Clicks the box's button IDOK, IDYES, IDNO, ..., waits until the box has
// gone and its program waits for input again. False when the box has no
// such button or did not close within kDefaultTimeoutMs.
bool PressButton(HWND box, int buttonId);
using fakes::SplitLines;
// A log line's text: what follows its time stamp "dd.mm.yy hh:mm:ss : ";
// the whole line when it has none.
std::string WithoutTimeStamp(const std::string& line);

// Closes message boxes that this process itself shows, from a thread of its
// own, while the test thread is blocked in the call that showed them. It
// keeps what each box said.
class OwnBoxCloser {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  explicit OwnBoxCloser(int buttonId = IDOK);
  ~OwnBoxCloser();
  OwnBoxCloser(const OwnBoxCloser&) = delete;
  OwnBoxCloser& operator=(const OwnBoxCloser&) = delete;
  // Stops watching and gives the boxes that were closed.
  std::vector<Box> Stop();

 private:
  void Watch();
  int buttonId_;
  std::atomic<bool> stop_{false};
  std::vector<Box> boxes_;
  std::thread thread_;
};

// --- kolvareno.exe ---------------------------------------------------------

// One run of the program in a scratch folder of its own: the program is
// copied there (so its settings file is Folder().File("Kolvareno.Ini")) and
// started there. On destruction the process is ended if it still runs and
// the folder is deleted.
class ProgramRun {
 public:
  // The program is copied as `asName` when given.
  explicit ProgramRun(const std::string& exeName = "kolvareno.exe", const std::string& asName = "");
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  ScratchFolder& Folder() { return folder_; }
  const std::string& ProgramPath() const { return programPath_; }
  // Sets a variable in the environment of the program's next starts.
  void SetEnvironment(const std::string& name, const std::string& value) { environment_[name] = value; }

  // The switches joined with single blanks, exactly as given (nothing is
  // quoted: write "\"/F:a b.txt\"" for a switch with blanks).
  bool Start(const std::vector<std::string>& switches);
  // The whole command-line tail after the program's quoted path.
  bool StartRaw(const std::string& tail);
  ChildProcess& Process() { return process_; }

  // The main window (class kMainWindowClass) once it exists. Waits only
  // while the process runs, and only until the window was first found: a
  // main window that is gone gives null at once.
  HWND MainWindow(DWORD timeoutMs = kDefaultTimeoutMs);
  // Text of a main-window control (edit fields, labels, buttons, the combo
  // box's text); empty when there is no main window or no such control.
  std::string ControlText(ControlId id);
  bool IsChecked(ControlId id);
  // Starts the program and waits until its start-up is over: the main window
  // is there and the program waits for input.
  bool StartSettled(const std::vector<std::string>& switches);
  // The main window once the event loop has shown it and it answers; null
  // when it did not come to that within the time.
  HWND ShownMainWindow(DWORD timeoutMs = kDefaultTimeoutMs);
  // The log box's lines.
  std::vector<std::string> LogLines();
  // The log box's lines without their time stamps.
  std::vector<std::string> LogTexts();
  // The log's lines without their time stamps, once one of them is `text`
  // (or contains it, with `partly`); empty when none came in the time. A
  // line that is there already counts.
  std::vector<std::string> WaitForLogText(const std::string& text, bool partly = false,
                                          DWORD timeoutMs = kDefaultTimeoutMs);
  // Clicks a button of the main window as the mouse would, without waiting
  // for what the click sets off.
  bool ClickButton(ControlId id);
  // Chooses an item of the main menu, as the menu reports it to its window.
  bool ChooseMenuItem(MenuId id);
  // Opens the tray icon's menu as the right mouse button on the icon does
  // (the shell sends the icon's message to the application window) and
  // picks the item with the accelerator `key`, as the keyboard does in an
  // open menu, and waits until the menu has closed. It works while a box of
  // the program is open.
  bool ChooseTrayMenuItem(char key);
  // The help window (class kHelpWindowClass) once it exists; null when none
  // came while the process ran.
  HWND HelpWindow(DWORD timeoutMs = kDefaultTimeoutMs);
  // The application window (class kAppWindowClass), the one the task bar
  // and the tray icon speak to, hidden or not; null as for HelpWindow.
  HWND AppWindow(DWORD timeoutMs = kDefaultTimeoutMs);
  // Whether the main window answers a message within `timeoutMs`.
  bool Responds(DWORD timeoutMs = 1000);
  // A message box of this run with the caption, once it is there; null at
  // once when the process has ended.
  HWND WaitForMessageBox(const std::string& caption, DWORD timeoutMs = kDefaultTimeoutMs);
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs) { return process_.WaitForExit(timeoutMs); }

 private:
  HWND Control(ControlId id);
  HWND WaitForOwnWindow(const std::string& className, const std::optional<std::string>& caption,
                        DWORD timeoutMs);
  ScratchFolder folder_;
  std::string programPath_;
  Environment environment_;
  ChildProcess process_;
  HWND mainWindow_ = nullptr;
};

}  // namespace kolvareno::rig
