// The DDE client conversation that the job uses to run a FOP in the running
// ERP client: one service and topic, connected only when asked, at most one
// conversation at a time. The program fills it with the platform's DDE
// management library; the tests fill it with a fake.
//
// Texts are 8-bit ANSI (CP1252) strings; service, topic and item reach the
// peer in that code page.
#pragma once

#include <cstdint>
#include <string>

namespace kolvareno {

class DdeClientConv {
 public:
  virtual ~DdeClientConv() = default;
  // Ends any conversation that is still open and stores the two names for
  // the next OpenLink. Connects to nothing.
  virtual void SetLink(const std::string& service, const std::string& topic) = 0;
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
  virtual std::string RequestData(const std::string& item, std::uint32_t timeoutMs) = 0;
  // Ends the conversation, if any, and releases everything it held. Safe to
  // call when nothing is open.
  virtual void CloseLink() = 0;
};

}  // namespace kolvareno
