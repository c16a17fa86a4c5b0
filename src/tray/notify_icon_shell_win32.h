// The shell's notify-icon call: each record goes to Shell_NotifyIconA as the
// first, smallest version of NOTIFYICONDATAA, which every shell takes.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "tray/notify_icon_shell.h"

namespace kolvareno {

using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);

// The platform record for `record`: only the first version's members are
// filled, the rest stays zero.
NOTIFYICONDATAA ToNotifyIconData(const NotifyIconRecord& record);

class Win32NotifyIconShell : public NotifyIconShell {
 public:
  // `call` is the shell's function; a test can put a recorder in its place.
  explicit Win32NotifyIconShell(ShellNotifyIconFunction call = &Shell_NotifyIconA) : call_(call) {}
  void NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) override;

 private:
  ShellNotifyIconFunction call_;
};

inline TrayIconHandle ToTrayIconHandle(HICON icon) { return reinterpret_cast<TrayIconHandle>(icon); }
inline HICON ToHicon(TrayIconHandle icon) { return reinterpret_cast<HICON>(icon); }

}  // namespace kolvareno
