#include "ui/platform/erp_code_page_win32.h"

#include <windows.h>

#include "base/platform_error.h"
#include "base/strconv_win32.h"

namespace kolvareno {

std::optional<ErpBytes> Win32ErpCodePage::FromUtf8(const std::string& utf8) const {
  return CodePageFromUtf8(utf8, CP_ACP);
}

std::string Win32ErpCodePage::ToUtf8(const ErpBytes& bytes) const {
  // Only a reply of more than 2 GB could fail; the log then says so rather
  // than the program ending.
  try {
    return Utf8FromCodePage(bytes, CP_ACP);
  } catch (const PlatformError&) {
    return "(nicht lesbar)";
  }
}

}  // namespace kolvareno
