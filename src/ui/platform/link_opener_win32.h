// LinkOpener through the Windows shell.
#pragma once

#include <windows.h>

#include "ui/widgets/link_opener.h"

namespace kolvareno {

class Win32ShellLinkOpener : public LinkOpener {
 public:
  // `owner` owns the shell's messages (no mail program, say).
  explicit Win32ShellLinkOpener(HWND owner) : owner_(owner) {}
  void OpenLink(const std::string& link) override;

 private:
  HWND owner_;
};

}  // namespace kolvareno
