// The DDE client conversation that the job uses to run a FOP in the running
// ERP client: one service and topic, connected only when asked, at most one
// conversation at a time. The program fills it with the platform's DDE
// management library; the tests fill it with a fake.
//
// Service, topic, item and reply are bytes in the ERP's code page
// (CP_WINANSI, the system's ANSI code page): the job turns its UTF-8 into
// them before, and the reply back after (job/erp_code_page.h).
#pragma once

#include <cstdint>
#include <string>

#include "job/erp_code_page.h"

namespace kolvareno {

class DdeClientConv {
 public:
  virtual ~DdeClientConv() = default;
  // Ends any conversation that is still open and stores the two names for
  // the next OpenLink. Connects to nothing.
  virtual void SetLink(const ErpBytes& service, const ErpBytes& topic) = 0;
  // Connects to the stored service and topic. When no server answers, makes
  // one attempt to start the program named by "service topic" (shown
  // minimised, not activated) and, if the system started it, connects once
  // more. True when a conversation is open afterwards.
  virtual bool OpenLink() = 0;
  // One synchronous request for `item` in CF_TEXT on the open conversation,
  // waiting at most `timeoutMs`. Returns the reply's bytes exactly as the
  // server sent them, zero bytes included, whatever their number; empty when
  // there is no conversation, the request was refused or failed, or no reply
  // came in time.
  virtual ErpBytes RequestData(const ErpBytes& item, std::uint32_t timeoutMs) = 0;
  // Ends the conversation, if any, and releases everything it held. Safe to
  // call when nothing is open.
  virtual void CloseLink() = 0;
};

}  // namespace kolvareno
