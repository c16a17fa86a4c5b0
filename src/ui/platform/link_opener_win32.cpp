#include "ui/platform/link_opener_win32.h"

#include <shellapi.h>

#include <optional>
#include <string>

#include "base/strconv_win32.h"

namespace kolvareno {

void Win32ShellLinkOpener::OpenLink(const std::string& link) {
  // A link that does not convert whole would open another address: it is
  // not opened, as if the shell had refused it. The shell tells the user
  // itself when there is no mail program.
  const std::optional<std::wstring> wide = StrictWideFromUtf8(link);
  if (!wide) return;
  ShellExecuteW(owner_, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace kolvareno
