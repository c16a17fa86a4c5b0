#include "tray/notify_icon_shell_win32.h"

#include <cstring>

namespace kolvareno {

// The shipped 32-bit program passes the 88-byte record that every shell
// knows; the 64-bit build's first version is larger, and the macro gives it.
#if !defined(_WIN64)
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the first NOTIFYICONDATAA version is 88 bytes");
#endif
static_assert(sizeof(NOTIFYICONDATAA{}.szTip) >= kTrayTipBytes, "the tip member holds the record's tip");

NOTIFYICONDATAA ToNotifyIconData(const NotifyIconRecord& record) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = reinterpret_cast<HWND>(record.window);
  data.uID = record.id;
  data.uFlags = record.flags;
  data.uCallbackMessage = record.callbackMessage;
  data.hIcon = ToHicon(record.icon);
  std::memcpy(data.szTip, record.tip.data(), kTrayTipBytes);
  return data;
}

void Win32NotifyIconShell::NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) {
  DWORD command = NIM_ADD;
  if (message == NotifyIconMessage::Modify) command = NIM_MODIFY;
  if (message == NotifyIconMessage::Delete) command = NIM_DELETE;
  NOTIFYICONDATAA data = ToNotifyIconData(record);
  call_(command, &data);
}

}  // namespace kolvareno
