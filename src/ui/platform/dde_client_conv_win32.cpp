#include "ui/platform/dde_client_conv_win32.h"

#include <utility>
#include <vector>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"

namespace kolvareno {

namespace {

// How long a server program that was just started gets to reach its message
// loop (where it has registered its service) before the one further connect.
constexpr DWORD kServerStartWaitMs = 5000;

// What a completed transaction without data hands the callback.
const HDDEDATA kNoData = reinterpret_cast<HDDEDATA>(TRUE);

// Windows frees the data of a completed asynchronous transaction when the
// callback returns, and the client must not; Wine leaves it to the client,
// where it would pile up with every request.
bool DataOfACompletionIsOurs() {
  static const bool wine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

// The conversations open at this moment and the object each belongs to, for
// the callback. Every object keeps to its own thread, but several threads
// may each hold one.
struct OpenConversation {
  HCONV conversation;
  Win32DdeClientConv* owner;
};
SRWLOCK gOpenLock = SRWLOCK_INIT;
std::vector<OpenConversation>& OpenConversations() {
  static std::vector<OpenConversation> open;
  return open;
}

void Register(HCONV conversation, Win32DdeClientConv* owner) {
  AcquireSRWLockExclusive(&gOpenLock);
  try {
    OpenConversations().push_back({conversation, owner});
  } catch (...) {
    ReleaseSRWLockExclusive(&gOpenLock);
    throw;
  }
  ReleaseSRWLockExclusive(&gOpenLock);
}

void Unregister(HCONV conversation) {
  AcquireSRWLockExclusive(&gOpenLock);
  std::vector<OpenConversation>& open = OpenConversations();
  for (auto it = open.begin(); it != open.end(); ++it) {
    if (it->conversation == conversation) {
      open.erase(it);
      break;
    }
  }
  ReleaseSRWLockExclusive(&gOpenLock);
}

Win32DdeClientConv* OwnerOf(HCONV conversation) {
  Win32DdeClientConv* owner = nullptr;
  AcquireSRWLockShared(&gOpenLock);
  for (const OpenConversation& open : OpenConversations())
    if (open.conversation == conversation) owner = open.owner;
  ReleaseSRWLockShared(&gOpenLock);
  return owner;
}

}  // namespace

Win32DdeClientConv::~Win32DdeClientConv() {
  CloseLink();
  if (instance_ != 0) DdeUninitialize(instance_);
}

HDDEDATA CALLBACK Win32DdeClientConv::OnDdeEvent(UINT type, UINT, HCONV conversation, HSZ, HSZ, HDDEDATA data,
                                                 ULONG_PTR data1, ULONG_PTR) {
  // Neither of these expects an answer; nothing else is asked of a client.
  if (type != XTYP_XACT_COMPLETE && type != XTYP_DISCONNECT) return nullptr;
  Win32DdeClientConv* owner = OwnerOf(conversation);
  if (owner == nullptr) return nullptr;
  if (type == XTYP_XACT_COMPLETE)
    owner->ReplyCame(static_cast<DWORD>(data1), data);
  else
    owner->ServerLeft();
  return nullptr;
}

void Win32DdeClientConv::ReplyCame(DWORD transaction, HDDEDATA data) {
  struct GivenBack {
    HDDEDATA data;
    ~GivenBack() {
      if (data != nullptr && data != kNoData && DataOfACompletionIsOurs()) DdeFreeDataHandle(data);
    }
  } givenBack{data};
  // An answer to a request given up, or to one before it, is nobody's.
  if (request_ == 0 || reply_ || transaction != transaction_) return;
  // The data go when the callback returns: they are read now. Nothing may
  // leave the callback by an exception, which would cross the
  // system's dispatch; a reply too large for memory is handed on at TakeReply.
  try {
    ErpBytes bytes;
    if (data != nullptr && data != kNoData) {
      // Asked for its size first, so a reply of any length is read whole
      // and nothing is written past the buffer.
      const DWORD size = DdeGetData(data, nullptr, 0, 0);
      bytes.assign(size, '\0');
      if (size > 0) bytes.resize(DdeGetData(data, reinterpret_cast<LPBYTE>(&bytes[0]), size, 0));
    }
    reply_ = std::move(bytes);
  } catch (...) {
    replyError_ = std::current_exception();
    reply_ = ErpBytes();
  }
}

void Win32DdeClientConv::ServerLeft() {
  if (request_ != 0 && !reply_) reply_ = ErpBytes();
}

bool Win32DdeClientConv::Initialize() {
  if (instance_ != 0) return true;
  DWORD instance = 0;
  // An ANSI instance: the conversation is in the ERP's code page
  // (CP_WINANSI), which the server reads, and its texts come in those bytes.
  // The server's leaving is the one notification asked for: a request it
  // can no longer answer ends then, not at the limit.
  if (DdeInitializeA(&instance, OnDdeEvent,
                     APPCMD_CLIENTONLY | CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_REGISTRATIONS |
                         CBF_SKIP_UNREGISTRATIONS,
                     0) != DMLERR_NO_ERROR) {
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
  // Registered before any request, so that no reply can come unclaimed.
  if (conversation_ != nullptr) {
    try {
      Register(conversation_, this);
    } catch (...) {
      DdeDisconnect(conversation_);
      conversation_ = nullptr;
      throw;
    }
  }
  if (conversation_ == nullptr) CloseLink();
  return conversation_ != nullptr;
}

DdeRequestId Win32DdeClientConv::BeginRequest(const ErpBytes& item) {
  if (request_ != 0) AbandonRequest(request_);
  if (conversation_ == nullptr) return 0;
  HSZ itemHandle = MakeStringHandle(item);
  if (itemHandle == nullptr) return 0;
  // TIMEOUT_ASYNC: the call returns at once with the transaction's id, and
  // the reply comes as XTYP_XACT_COMPLETE; no modal loop of the system's
  // runs meanwhile, only the caller's own dispatch.
  DWORD transaction = 0;
  if (DdeClientTransaction(nullptr, 0, conversation_, itemHandle, CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC,
                           &transaction) == nullptr) {
    DdeFreeStringHandle(instance_, itemHandle);
    return 0;
  }
  // The item stays ours until the request ends.
  requestItem_ = itemHandle;
  transaction_ = transaction;
  reply_.reset();
  replyError_ = nullptr;
  // Our own ids, never 0, since the system's transaction id may be.
  if (++lastRequest_ == 0) ++lastRequest_;
  request_ = lastRequest_;
  return request_;
}

std::optional<ErpBytes> Win32DdeClientConv::TakeReply(DdeRequestId id) {
  if (id == 0 || id != request_ || !reply_) return std::nullopt;
  std::optional<ErpBytes> reply = std::move(reply_);
  const std::exception_ptr error = replyError_;
  EndRequest();
  if (error) std::rethrow_exception(error);
  return reply;
}

void Win32DdeClientConv::AbandonRequest(DdeRequestId id) {
  if (id == 0 || id != request_) return;
  EndRequest();
}

void Win32DdeClientConv::EndRequest() {
  // Once given up, a reply that comes all the same is not delivered. A
  // completed transaction is given up too: Wine keeps it queued after its
  // completion and would hand the next request's reply to it. All of the
  // conversation's (0), as it never has more than this one, whatever form
  // the system's id takes.
  if (conversation_ != nullptr) DdeAbandonTransaction(instance_, conversation_, 0);
  if (requestItem_ != nullptr) {
    DdeFreeStringHandle(instance_, requestItem_);
    requestItem_ = nullptr;
  }
  request_ = 0;
  transaction_ = 0;
  reply_.reset();
  replyError_ = nullptr;
}

void Win32DdeClientConv::CloseLink() {
  if (request_ != 0) AbandonRequest(request_);
  if (conversation_ != nullptr) {
    Unregister(conversation_);
    // The disconnect waits for the server's goodbye in a loop of its own,
    // which under Wine takes the thread's quit request as well: one that was
    // waiting (Verwerfen during the request) is put back for the main loop.
    MSG quit;
    const bool quitWaiting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    DdeDisconnect(conversation_);
    if (quitWaiting && !PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      PostQuitMessage(static_cast<int>(quit.wParam));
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
