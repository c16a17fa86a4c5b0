// The shell's notify-icon call: each record goes to Shell_NotifyIconW as the
// first, smallest version of NOTIFYICONDATAW, which every shell takes, or
// as the second where it carries a balloon. The texts cross as UTF-16, so
// they show every letter of the record's UTF-8.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "tray/notify_icon_shell.h"

namespace kolvareno {

using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);

// The platform record for `record`: only the first version's members are
// filled (the second's with a balloon), the rest stays zero. A tip that the record's bytes cut off inside
// a letter ends before that letter.
NOTIFYICONDATAW ToNotifyIconData(const NotifyIconRecord& record);

class Win32NotifyIconShell : public NotifyIconShell {
 public:
  // `call` is the shell's function; a test can put a recorder in its place.
  explicit Win32NotifyIconShell(ShellNotifyIconFunction call = &Shell_NotifyIconW) : call_(call) {}
  // True when the shell took the request.
  bool NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) override;

 private:
  ShellNotifyIconFunction call_;
};

inline TrayIconHandle ToTrayIconHandle(HICON icon) { return reinterpret_cast<TrayIconHandle>(icon); }
inline HICON ToHicon(TrayIconHandle icon) { return reinterpret_cast<HICON>(icon); }

}  // namespace kolvareno
