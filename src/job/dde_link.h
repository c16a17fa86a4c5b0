// The DDE conversation of one FOP: opened on the service and topic given and
// closed on every way out, so that no conversation outlives its request.
#pragma once

#include <string>

#include "job/dde_client_conv.h"
#include "job/dde_reply_wait.h"

namespace kolvareno {

class DdeLink {
 public:
  // Sets the link; Open connects.
  DdeLink(DdeClientConv& conv, const ErpBytes& service, const ErpBytes& topic) : conv_(&conv) {
    conv_->SetLink(service, topic);
  }
  ~DdeLink() {
    if (conv_) conv_->CloseLink();
  }
  DdeLink(DdeLink&& other) noexcept : conv_(other.conv_) { other.conv_ = nullptr; }
  DdeLink& operator=(DdeLink&&) = delete;
  DdeLink(const DdeLink&) = delete;
  DdeLink& operator=(const DdeLink&) = delete;

  bool Open() { return conv_->OpenLink(); }
  // One request, its reply waited for in `pump` (job/dde_reply_wait.h).
  DdeReplyWait Request(const ErpBytes& item, MessagePump& pump, Clock& clock, std::uint32_t limitMs) {
    return WaitForDdeReply(*conv_, conv_->BeginRequest(item), pump, clock, limitMs);
  }

 private:
  DdeClientConv* conv_;
};

}  // namespace kolvareno
