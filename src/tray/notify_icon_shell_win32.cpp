#include "tray/notify_icon_shell_win32.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/strconv_win32.h"

namespace kolvareno {

namespace {

// The tip units that the first record version carries, its zero among them.
constexpr std::size_t kV1TipUnits =
    (NOTIFYICONDATAW_V1_SIZE - offsetof(NOTIFYICONDATAW, szTip)) / sizeof(WCHAR);

// The record's tip up to its zero; the tray component cuts a long hint
// between letters.
std::string_view TipOf(const NotifyIconRecord& record) {
  const char* tip = record.tip.data();
  std::size_t length = 0;
  while (length < record.tip.size() && tip[length] != '\0') ++length;
  return std::string_view(tip, length);
}

}  // namespace

// The shipped 32-bit program passes the 152-byte record that every shell
// knows; the 64-bit build's first version is larger, and the macro gives it.
#if !defined(_WIN64)
static_assert(NOTIFYICONDATAW_V1_SIZE == 152, "the first NOTIFYICONDATAW version is 152 bytes");
#endif
// UTF-8 never takes fewer bytes than UTF-16 takes units, so every tip the
// record holds fits.
static_assert(kV1TipUnits >= kTrayTipBytes, "the first version's tip holds the record's tip");

NOTIFYICONDATAW ToNotifyIconData(const NotifyIconRecord& record) {
  NOTIFYICONDATAW data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = reinterpret_cast<HWND>(record.window);
  data.uID = record.id;
  data.uFlags = record.flags;
  data.uCallbackMessage = record.callbackMessage;
  data.hIcon = ToHicon(record.icon);
  const std::wstring tip = WideFromUtf8(TipOf(record));
  // Stand-ins for ill-formed bytes take one unit each, so this cuts
  // nothing; it only keeps the zero.
  std::copy_n(tip.begin(), std::min(tip.size(), kV1TipUnits - 1), data.szTip);
  return data;
}

void Win32NotifyIconShell::NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) {
  DWORD command = NIM_ADD;
  if (message == NotifyIconMessage::Modify) command = NIM_MODIFY;
  if (message == NotifyIconMessage::Delete) command = NIM_DELETE;
  NOTIFYICONDATAW data = ToNotifyIconData(record);
  call_(command, &data);
}

}  // namespace kolvareno
