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
#include <optional>
#include <string>

#include "job/erp_code_page.h"

namespace kolvareno {

// A request under way on a conversation; 0 is none.
using DdeRequestId = std::uint32_t;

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
  // Begins one request for `item` in CF_TEXT on the open conversation and
  // returns at once, before any reply: the id of the request under way, or
  // 0 when there is no conversation or the request could not be begun. Its
  // reply comes in through the thread's messages, which the caller has to
  // dispatch while it waits (job/dde_reply_wait.h). At most one request is
  // under way at a time: beginning another abandons the first.
  virtual DdeRequestId BeginRequest(const ErpBytes& item) = 0;
  // Returns at once. Once the reply of request `id` has come in, its bytes
  // exactly as the server sent them, zero bytes included, whatever their
  // number; empty bytes when the server refused the request or the
  // conversation ended without a reply. Nothing (no value) while the reply
  // is still awaited, and for an id that is not the request under way.
  virtual std::optional<ErpBytes> TakeReply(DdeRequestId id) = 0;
  // Gives request `id` up, so that no reply of it is taken any more and the
  // server's late answer is dropped. Returns at once; safe to call for a
  // request that is done or was never begun.
  virtual void AbandonRequest(DdeRequestId id) = 0;
  // Ends the conversation, if any, abandons its request under way and
  // releases everything it held. Safe to call when nothing is open.
  virtual void CloseLink() = 0;
};

}  // namespace kolvareno
