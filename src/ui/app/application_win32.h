// The application object: a hidden application window that carries the
// program's task-bar button and title, owns the other top-level windows and
// runs the event loop.
//
// The window is "visible" but has no size, so only its task-bar button shows.
// Owned windows get no task-bar button of their own, which keeps the entry
// reading "Kolvareno" while the main window's caption changes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/unique_handles_win32.h"
#include "job/application.h"
#include "ui/app/window_base_win32.h"

namespace kolvareno {

// A hook on the application window's messages. Returning true means the hook
// has handled the message and `result` is the window procedure's answer.
using MessageHook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
using MessageHookId = int;

class Win32Application : public WindowBase, public Application {
 public:
  // Creates the application window; `title` names the program on the task bar.
  Win32Application(ErrorReport& report, const std::string& title);
  ~Win32Application() override;

  // What the job asks of the application: the end of the run, the state picture.
  void RequestQuit() override;
  void ShowStateIcon(int index) override;
  void BringUp() override;
  void BlockSessionEnd(const std::string& reason) override;
  void AllowSessionEnd() override;

  // The four state pictures at one size, for every icon; the application
  // owns them from now on.
  void SetStateImages(UniqueHimagelist images) { stateImages_ = std::move(images); }
  // Where state picture `index` comes from at any size: the icons are then
  // drawn at the sizes the system asks for (the window's small and large
  // icon at its monitor's scale, the tray's at the system's) instead of
  // being stretched from one size. Each picture is asked for once at each
  // size, when it is first shown: the start-up loads only the one it shows.
  using StateIconSource = std::function<UniqueHicon(int index, int size)>;
  void SetStateIconSource(StateIconSource source) { stateSource_ = std::move(source); }
  // The main window has come onto a monitor at `dpi`: its icons anew.
  void ScaleStateIcons(int dpi);
  // The window that also shows the state icon; it is the one that gets the
  // keyboard's dialog handling first in the loop.
  void SetMainWindow(HWND mainWindow);
  // Another window whose controls take Tab, Enter and accelerators.
  void AddDialogWindow(HWND window);
  // A tooltip control whose tools are windows of this thread. The loop hands
  // it every mouse message, which is how it learns where the mouse is: its
  // tools are not subclassed, which would cost a window-property lookup on
  // every message they get. Removed before the tooltip is destroyed.
  void AddHintWindow(HWND toolTip);
  void RemoveHintWindow(HWND toolTip);
  // Called with each new state icon; the callee copies it if it keeps it.
  // This is where the tray icon takes the picture from.
  void SetStateIconListener(std::function<void(HICON)> listener) { iconListener_ = std::move(listener); }

  MessageHookId AddMessageHook(MessageHook hook);
  void RemoveMessageHook(MessageHookId id);

  // Minimises the application: its window goes to the task bar and the
  // windows it owns are hidden. Restore undoes both and activates the main
  // window; BringToFront puts the main window in front of other programs.
  void Minimize();
  void Restore();
  void BringToFront();

  // Shows the application window and the main window with `mainShowCommand`
  // (SW_SHOWMINIMIZED minimises the whole application), then dispatches
  // messages until the quit request; returns the quit code.
  int Run(int mainShowCommand);
  // Dispatches what is waiting in the queue, with the same dialog handling as
  // the loop, and returns. False when the quit request was taken (it is put
  // back for the loop).
  bool DispatchPendingMessages();

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Dispatch(MSG& msg);
  void HideOwnedWindows();
  void ShowOwnedWindows();

  HWND mainWindow_ = nullptr;
  std::vector<HWND> dialogWindows_;
  std::vector<HWND> hintWindows_;
  std::vector<HWND> hiddenByMinimize_;
  // The state picture `index` at `size` pixels: from the source, or
  // stretched from the one list given.
  UniqueHicon StateIcon(int index, int size);

  UniqueHimagelist stateImages_;
  StateIconSource stateSource_;
  struct SizedIcon {
    int index, size;
    UniqueHicon icon;  // null when the source had none
  };
  std::vector<SizedIcon> sizedIcons_;  // made as asked
  int stateIndex_ = -1;     // the state picture shown, -1 before the first
  int mainWindowDpi_ = 0;   // 0: the system's
  std::vector<UniqueHicon> stateIcons_;  // the icons the windows show
  std::function<void(HICON)> iconListener_;
  std::vector<std::pair<MessageHookId, MessageHook>> hooks_;
  MessageHookId nextHookId_ = 1;
  HWND sessionBlockedOn_ = nullptr;  // the window that holds the block reason
};

}  // namespace kolvareno
