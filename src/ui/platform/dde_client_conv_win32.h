// DdeClientConv on the platform's DDE management library (DDEML), as a pure
// client. The DDEML instance belongs to the thread that first uses the
// object: call it, and destroy it, on that one thread (the UI thread).
// A request is an asynchronous transaction: its reply reaches the object
// through the DDEML callback, which runs inside the dispatch of the thread's
// messages, so whoever waits for it has to keep dispatching.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "job/dde_client_conv.h"

namespace kolvareno {

class Win32DdeClientConv : public DdeClientConv {
 public:
  Win32DdeClientConv() = default;
  ~Win32DdeClientConv() override;
  Win32DdeClientConv(const Win32DdeClientConv&) = delete;
  Win32DdeClientConv& operator=(const Win32DdeClientConv&) = delete;

  void SetLink(const ErpBytes& service, const ErpBytes& topic) override;
  // A conversation that is still open is ended first: each call connects
  // anew.
  bool OpenLink() override;
  DdeRequestId BeginRequest(const ErpBytes& item) override;
  std::optional<ErpBytes> TakeReply(DdeRequestId id) override;
  void AbandonRequest(DdeRequestId id) override;
  void CloseLink() override;

 private:
  // The one callback of every instance. DDEML hands it no pointer of ours:
  // it finds the object by the conversation, which each object registers
  // while it is open.
  static HDDEDATA CALLBACK OnDdeEvent(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                                      HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);
  // The reply of transaction `transaction`, null data when the server
  // refused it.
  void ReplyCame(DWORD transaction, HDDEDATA data);
  // The server ended the conversation: no reply is coming.
  void ServerLeft();
  // Forgets the request under way and frees its item.
  void EndRequest();
  // Registers with DDEML on first use; false when the library refused.
  bool Initialize();
  // A CP_WINANSI string handle, null for an empty text or on failure.
  HSZ MakeStringHandle(const std::string& text);
  HCONV Connect();
  // Runs "service topic" minimised and unactivated and gives it a bounded
  // time to get ready; true when the system started a process.
  bool StartServer();

  DWORD instance_ = 0;
  ErpBytes service_;
  ErpBytes topic_;
  HSZ serviceHandle_ = nullptr;
  HSZ topicHandle_ = nullptr;
  HCONV conversation_ = nullptr;
  // The request under way: our id (0: none), the DDEML's, its item, and its
  // reply once it has come (or what went wrong reading it).
  DdeRequestId request_ = 0;
  DdeRequestId lastRequest_ = 0;
  DWORD transaction_ = 0;
  HSZ requestItem_ = nullptr;
  std::optional<ErpBytes> reply_;
  std::exception_ptr replyError_;
};

}  // namespace kolvareno
