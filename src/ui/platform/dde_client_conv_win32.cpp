#include "ui/platform/dde_client_conv_win32.h"

#include <vector>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"

namespace kolvareno {

namespace {

// How long a server program that was just started gets to reach its message
// loop (where it has registered its service) before the one further connect.
constexpr DWORD kServerStartWaitMs = 5000;

// The all-ones time-out would turn the request into an asynchronous one,
// whose result is a transaction id rather than data.
constexpr DWORD kLongestSyncTimeoutMs = TIMEOUT_ASYNC - 1;

// A client that neither serves nor asks for notifications gets no callback
// that needs an answer.
HDDEDATA CALLBACK IgnoreDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// The handles of one request, given back however the request ends (a reply
// too large for memory ends it with an exception).
struct RequestHandles {
  DWORD instance;
  HSZ item;
  HDDEDATA data = nullptr;
  ~RequestHandles() {
    if (data != nullptr) DdeFreeDataHandle(data);
    if (item != nullptr) DdeFreeStringHandle(instance, item);
  }
};

}  // namespace

Win32DdeClientConv::~Win32DdeClientConv() {
  CloseLink();
  if (instance_ != 0) DdeUninitialize(instance_);
}

bool Win32DdeClientConv::Initialize() {
  if (instance_ != 0) return true;
  DWORD instance = 0;
  // An ANSI instance: the conversation is in the ERP's code page
  // (CP_WINANSI), which the server reads, and its texts come in those bytes.
  if (DdeInitializeA(&instance, IgnoreDdeCallback, APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS, 0) !=
      DMLERR_NO_ERROR) {
    return false;
  }
  instance_ = instance;
  return true;
}

HSZ Win32DdeClientConv::MakeStringHandle(const std::string& text) {
  if (text.empty()) return nullptr;
  // The bytes are the ERP's code page already: converting them to wide
  // and back would only risk them.
  return DdeCreateStringHandleA(instance_, text.c_str(), CP_WINANSI);
}

void Win32DdeClientConv::SetLink(const ErpBytes& service, const ErpBytes& topic) {
  CloseLink();
  service_ = service;
  topic_ = topic;
}

HCONV Win32DdeClientConv::Connect() {
  CONVCONTEXT context;
  ZeroMemory(&context, sizeof context);
  context.cb = sizeof context;
  context.iCodePage = CP_WINANSI;
  return DdeConnect(instance_, serviceHandle_, topicHandle_, &context);
}

bool Win32DdeClientConv::StartServer() {
  // The names are the ERP's code page; the program that serves them is
  // started by its true name.
  const std::optional<std::wstring> commandLine =
      StrictWideFromUtf8(Utf8FromCodePage(service_ + " " + topic_, CP_ACP));
  if (!commandLine) return false;
  // CreateProcessW may write into the command line it is given.
  std::vector<wchar_t> mutableLine(commandLine->begin(), commandLine->end());
  mutableLine.push_back(L'\0');

  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINNOACTIVE;
  PROCESS_INFORMATION started;
  ZeroMemory(&started, sizeof started);
  if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return false;
  }
  // A connect straight after the start would come before the program has
  // registered its service. A program that never waits for input (a console
  // program) makes this return at once; one that hangs costs the bound.
  const UniqueKernelHandle thread(started.hThread);
  const UniqueKernelHandle process(started.hProcess);
  WaitForInputIdle(process.Get(), kServerStartWaitMs);
  return true;
}

bool Win32DdeClientConv::OpenLink() {
  CloseLink();
  if (!Initialize()) return false;
  serviceHandle_ = MakeStringHandle(service_);
  topicHandle_ = MakeStringHandle(topic_);
  // A null handle would ask for any service or any topic: without both names
  // there is nobody to connect to.
  if (serviceHandle_ != nullptr && topicHandle_ != nullptr) {
    conversation_ = Connect();
    if (conversation_ == nullptr && StartServer()) conversation_ = Connect();
  }
  if (conversation_ == nullptr) CloseLink();
  return conversation_ != nullptr;
}

ErpBytes Win32DdeClientConv::RequestData(const ErpBytes& item, std::uint32_t timeoutMs) {
  if (conversation_ == nullptr) return std::string();
  RequestHandles handles{instance_, MakeStringHandle(item)};
  if (handles.item == nullptr) return std::string();

  // A synchronous request that runs out of time is over: unlike an
  // asynchronous one it leaves no transaction to abandon.
  const DWORD timeout = timeoutMs < kLongestSyncTimeoutMs ? timeoutMs : kLongestSyncTimeoutMs;
  DWORD result = 0;
  handles.data =
      DdeClientTransaction(nullptr, 0, conversation_, handles.item, CF_TEXT, XTYP_REQUEST, timeout, &result);
  if (handles.data == nullptr) return std::string();

  // Asked for its size first, so a reply of any length is read whole and
  // nothing is written past the buffer.
  const DWORD size = DdeGetData(handles.data, nullptr, 0, 0);
  std::string reply(size, '\0');
  if (size > 0) reply.resize(DdeGetData(handles.data, reinterpret_cast<LPBYTE>(&reply[0]), size, 0));
  return reply;
}

void Win32DdeClientConv::CloseLink() {
  if (conversation_ != nullptr) {
    DdeDisconnect(conversation_);
    conversation_ = nullptr;
  }
  if (serviceHandle_ != nullptr) {
    DdeFreeStringHandle(instance_, serviceHandle_);
    serviceHandle_ = nullptr;
  }
  if (topicHandle_ != nullptr) {
    DdeFreeStringHandle(instance_, topicHandle_);
    topicHandle_ = nullptr;
  }
}

}  // namespace kolvareno
