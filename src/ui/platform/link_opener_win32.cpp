#include "ui/platform/link_opener_win32.h"

#include <shellapi.h>

namespace kolvareno {

void Win32ShellLinkOpener::OpenLink(const std::string& link) {
  // The shell tells the user itself when there is no mail program.
  ShellExecuteA(owner_, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace kolvareno
