// The ERP's code page on Windows: the system's ANSI code page, in which an
// ERP client and its command runner of the ANSI kind read their command line
// and their DDE conversation.
#pragma once

#include "job/erp_code_page.h"

namespace kolvareno {

class Win32ErpCodePage : public ErpCodePage {
 public:
  std::optional<ErpBytes> FromUtf8(const std::string& utf8) const override;
  std::string ToUtf8(const ErpBytes& bytes) const override;
};

}  // namespace kolvareno
