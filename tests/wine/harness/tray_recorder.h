// A stand-in for the notification area. Shell_NotifyIconW finds the shell's
// tray window by its class, "Shell_TrayWnd", and sends it each icon request
// as WM_COPYDATA; the window found is the one created last. The recorder
// makes such a window on a thread of its own and keeps every request, from
// this process or any other on the desktop. It can also send a message to
// another program from that thread and tell which requests the program made
// before it answered.
//
// Under Wine the request is Wine's own record (found by experiment; the
// member names follow NOTIFYICONDATA): dwData is the NIM_ command, and the
// data starts with hWnd as 32 bits, uID, uFlags, uCallbackMessage, then
// the tip as 128 UTF-16 units; at byte 280 the balloon's text as 256 units,
// at 796 its title as 64 units, at 924 its icon flags (all zero when the
// request carried no balloon); at byte 944 come the icon's width, height,
// planes and bits per pixel, and from byte 960 its mask bits followed by its
// colour bits. The record size that the program passed is not forwarded.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "wine/harness/rig.h"

namespace kolvareno::rig {

struct TrayRequest {
  DWORD command = 0;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
  HWND window = nullptr;
  UINT id = 0;
  UINT flags = 0;
  UINT callbackMessage = 0;
  std::string tip;  // as UTF-8
  // The balloon (NIF_INFO): its text, title and NIIF_ icon.
  std::string balloon;
  std::string balloonTitle;
  UINT balloonIcon = 0;
  // The recorder answered that it did not take it (Refuse).
  bool refused = false;
  // The icon's picture: empty when the request carried none.
  UINT iconWidth = 0;
  UINT iconHeight = 0;
  UINT iconBitsPerPixel = 0;
  std::string iconColourBits;
  // It came while the recorder waited for the answer to a message of its
  // own Send: the sender made it before it answered.
  bool beforeAnswer = false;
};

class TrayRecorder {
 public:
  TrayRecorder();
  ~TrayRecorder();
  TrayRecorder(const TrayRecorder&) = delete;
  TrayRecorder& operator=(const TrayRecorder&) = delete;

  // Whether the shell's requests come here: ours is the tray window found.
  bool Receives() const;
  // The requests so far, once there are at least `count` of them or the
  // time is up.
  std::vector<TrayRequest> WaitFor(std::size_t count, DWORD timeoutMs = 10000);
  std::vector<TrayRequest> Requests();
  // From now on answers each request that it was not taken, as a busy or
  // restarting shell does; the requests are still recorded.
  void Refuse(bool refuse) { refusing_ = refuse; }
  // Sends a message to a window of another process from the recorder's own
  // thread, which goes on taking icon requests while it waits, and marks
  // those that come before the answer; gives the answer, or nullopt when
  // none came within the (stretched) time.
  std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              DWORD timeoutMs = kSendTimeoutMs);

 private:
  struct Sending {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD timeoutMs;
    std::optional<LRESULT> answer;
    bool done = false;
  };
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Run();
  void Record(DWORD command, const void* data, DWORD size);
  void SendNow(Sending& sending);

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  HWND window_ = nullptr;
  std::vector<TrayRequest> requests_;
  bool awaitingAnswer_ = false;  // the recorder's thread alone uses it
  std::atomic<bool> refusing_{false};
};

// The colour bits of an icon as the shell reads them for its request.
std::string IconColourBits(HICON icon);

}  // namespace kolvareno::rig
