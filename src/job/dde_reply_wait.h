// Waiting for the reply to a DDE request while the program stays live, as
// the wait for the command runner does: the window, the tray and the
// user's commands keep running, every one of them decided by the job as
// during any FOP, and the wait itself costs no processor time.
#pragma once

#include <cstdint>

#include "job/clock.h"
#include "job/dde_client_conv.h"
#include "job/message_pump.h"

namespace kolvareno {

// How long the ERP may take to answer before the request is given up.
constexpr std::uint32_t kDdeReplyLimitMs = 10000;

enum class DdeReplyOutcome {
  Replied,    // the reply came within the limit: `bytes` holds it
  TimedOut,   // no reply within the limit: the request was abandoned
  Abandoned,  // the run is to end: the wait stopped at once, the request abandoned
};

struct DdeReplyWait {
  DdeReplyOutcome outcome;
  ErpBytes bytes;  // the reply's bytes as the server sent them; empty unless Replied
};

// Waits for the reply to request `id` on `conv`, at most `limitMs` measured
// on the monotonic clock from the call, dispatching every message that
// arrives meanwhile through `pump` (the reply itself comes in through one of
// them). A request that is not under way (id 0) has no reply to wait for:
// Replied with empty bytes, at once. Whenever no reply was taken, the
// request is abandoned before the call returns, so that a late answer finds
// nobody waiting.
DdeReplyWait WaitForDdeReply(DdeClientConv& conv, DdeRequestId id, MessagePump& pump, Clock& clock,
                             std::uint32_t limitMs = kDdeReplyLimitMs);

}  // namespace kolvareno
