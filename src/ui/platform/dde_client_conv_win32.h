// DdeClientConv on the platform's DDE management library (DDEML), as a pure
// client. The DDEML instance belongs to the thread that first uses the
// object: call it, and destroy it, on that one thread (the UI thread).
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <cstdint>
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
  ErpBytes RequestData(const ErpBytes& item, std::uint32_t timeoutMs) override;
  void CloseLink() override;

 private:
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
};

}  // namespace kolvareno
