// The code page in which the ERP and its peers read and write text: the
// system's ANSI code page. Every text the job sends the ERP (the runner's
// argument line, the DDE service and item) is checked or turned into it
// here first, and what the ERP sends back (a DDE reply) comes back through
// it, so that the ERP gets the very bytes it always got and the core keeps
// UTF-8.
#pragma once

#include <optional>
#include <string>

namespace kolvareno {

// Bytes in the ERP's code page: not UTF-8, unless the system's ANSI code
// page is UTF-8 itself.
using ErpBytes = std::string;

class ErpCodePage {
 public:
  virtual ~ErpCodePage() = default;
  // `utf8` in the ERP's code page; nullopt when that code page lacks one of
  // its letters, or `utf8` is not well formed. Never a stand-in letter: a
  // text the ERP would read otherwise than the user wrote it is not sent.
  virtual std::optional<ErpBytes> FromUtf8(const std::string& utf8) const = 0;
  // Bytes the ERP sent, as UTF-8 for the log; always well formed.
  virtual std::string ToUtf8(const ErpBytes& bytes) const = 0;
};

}  // namespace kolvareno
