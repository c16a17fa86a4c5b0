#include "job/dde_reply_wait.h"

#include <optional>
#include <utility>

namespace kolvareno {
namespace {

DdeReplyWait GiveUp(DdeClientConv& conv, DdeRequestId id, DdeReplyOutcome outcome) {
  conv.AbandonRequest(id);
  return {outcome, ErpBytes()};
}

}  // namespace

DdeReplyWait WaitForDdeReply(DdeClientConv& conv, DdeRequestId id, MessagePump& pump, Clock& clock,
                             std::uint32_t limitMs) {
  // A request the server refused at once is answered as one it refused
  // later: with nothing.
  if (id == 0) return {DdeReplyOutcome::Replied, ErpBytes()};
  const std::uint64_t start = clock.MonotonicMs();
  for (;;) {
    // Whether the limit had passed is taken before the messages, so a reply
    // dispatched in a pass that began in time counts, and one that came
    // only later does not.
    const std::uint64_t elapsed = clock.MonotonicMs() - start;
    const bool over = elapsed > limitMs;
    if (!pump.DispatchPendingMessages()) return GiveUp(conv, id, DdeReplyOutcome::Abandoned);
    if (over) return GiveUp(conv, id, DdeReplyOutcome::TimedOut);
    if (std::optional<ErpBytes> reply = conv.TakeReply(id)) return {DdeReplyOutcome::Replied, std::move(*reply)};
    // Sleep until a message comes (the reply is one); one millisecond past
    // the limit, so that the next pass sees it as passed.
    const auto remaining = static_cast<std::uint32_t>(limitMs - elapsed + 1);
    // With nothing to sleep on, waiting on would spin: the request is given
    // up as one that was not answered.
    if (pump.WaitForMessage(remaining) == ProcessWait::Failed) return GiveUp(conv, id, DdeReplyOutcome::TimedOut);
  }
}

}  // namespace kolvareno
