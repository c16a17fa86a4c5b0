#include "tray/notify_icon_shell_win32.h"

#include <algorithm>
#include <array>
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

// A member of the record up to its zero; the tray component cuts a long
// text between letters.
template <std::size_t N>
std::string_view TextOf(const std::array<char, N>& member) {
  std::size_t length = 0;
  while (length < N && member[length] != '\0') ++length;
  return std::string_view(member.data(), length);
}

// `text` into a wide member of `units`, its zero kept. UTF-8 never takes
// fewer bytes than UTF-16 takes units, and stand-ins for ill-formed bytes
// take one unit each, so this cuts nothing.
void CopyWide(std::string_view text, WCHAR* member, std::size_t units) {
  const std::wstring wide = WideFromUtf8(text);
  std::copy_n(wide.begin(), std::min(wide.size(), units - 1), member);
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
static_assert(sizeof(NOTIFYICONDATAW{}.szInfo) / sizeof(WCHAR) >= kBalloonTextBytes, "the balloon's text fits");
static_assert(sizeof(NOTIFYICONDATAW{}.szInfoTitle) / sizeof(WCHAR) >= kBalloonTitleBytes, "its title fits");
static_assert(kNifInfo == NIF_INFO && kBalloonInfo == NIIF_INFO && kBalloonWarning == NIIF_WARNING &&
                  kBalloonError == NIIF_ERROR,
              "the record's balloon values are the shell's");

NOTIFYICONDATAW ToNotifyIconData(const NotifyIconRecord& record) {
  NOTIFYICONDATAW data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = reinterpret_cast<HWND>(record.window);
  data.uID = record.id;
  data.uFlags = record.flags;
  data.uCallbackMessage = record.callbackMessage;
  data.hIcon = ToHicon(record.icon);
  CopyWide(TextOf(record.tip), data.szTip, kV1TipUnits);
  if (record.flags & kNifInfo) {
    // The balloon's members exist from the second version on; a shell
    // given the first one ignores them.
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    CopyWide(TextOf(record.balloon), data.szInfo, sizeof data.szInfo / sizeof(WCHAR));
    CopyWide(TextOf(record.balloonTitle), data.szInfoTitle, sizeof data.szInfoTitle / sizeof(WCHAR));
    data.dwInfoFlags = record.balloonIcon;
    // Older shells take the time; newer ones follow the user's settings.
    data.uTimeout = 10000;
  }
  return data;
}

bool Win32NotifyIconShell::NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) {
  DWORD command = NIM_ADD;
  if (message == NotifyIconMessage::Modify) command = NIM_MODIFY;
  if (message == NotifyIconMessage::Delete) command = NIM_DELETE;
  NOTIFYICONDATAW data = ToNotifyIconData(record);
  return call_(command, &data) != FALSE;
}

}  // namespace kolvareno
