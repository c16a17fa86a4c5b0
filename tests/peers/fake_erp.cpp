// A stand-in for the ERP client's DDE server in the Wine tests: it serves
// requests in CF_TEXT on the topic COMMAND and answers each with a reply
// chosen by its options.
//
//   fake_erp.exe [/name:value ...]      fake_erp.exe COMMAND
//
// Options come first from a file beside the exe named like it with ".cfg"
// (one option per line), then from the command line, so that a program that
// starts the peer with a command line of its own still sets it up. Names are
// case-insensitive.
//   /service:NAME   service to serve; default "KolvarenoFakeErp", or, when
//                   the only argument is COMMAND, the program path exactly as
//                   the command line gave it (a client that started
//                   "PATH\fake_erp.exe COMMAND" looks for that service)
//   /reply:TEXT     reply text, default "ok", sent with a terminating zero
//   /nozero         ... without that zero
//   /replyhex:HEX   the reply as these bytes, nothing added
//   /replysize:N    the reply repeated or cut to exactly N bytes
//   /delay:MS       answer only after MS, serving everything else meanwhile
//   /noanswer       never answer a request
//   /log:FILE       append "CONNECT" per conversation and the item name (raw
//                   bytes) per request, each with CR LF, flushed at once
//   /ready:FILE     write the process id to FILE once the service is there
//   /copy:SRC /store:DST   on each request copy SRC's bytes over DST
//   /exitafter:MS   end by itself after MS (default 120000)
// Other topics are refused, and so are requests in another format than
// CF_TEXT; other transactions are not served.
//
// It speaks the DDE messages itself instead of serving through DDEML: Wine's
// DDEML server follows every reply with a positive acknowledgement as well,
// which the client then takes for the answer to its next request. Servers on
// Windows send the data alone, and so does this one. Names travel as global
// atoms in the ANSI code page, as with CP_WINANSI string handles.
#include <windows.h>
#include <dde.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "peers/beside_program.h"
#include "peers/peer_arguments.h"
#include "peers/peer_files.h"

namespace {

struct Options {
  std::string service = "KolvarenoFakeErp";
  std::string reply = "ok";
  bool replyIsHex = false;
  bool zero = true;
  long long replySize = -1;
  UINT delayMs = 0;
  bool answer = true;
  std::string log;
  std::string ready;
  std::string copyFrom;
  std::string storeTo;
  UINT exitAfterMs = 120000;
};

constexpr const char* kTopic = "COMMAND";
constexpr UINT_PTR kExitTimer = 1;

Options options;
std::string replyBytes;
ATOM serviceAtom = 0;
ATOM topicAtom = 0;

// Requests that wait for their delay, by the id of their timer.
struct Pending {
  HWND client;
  ATOM item;
};
std::map<UINT_PTR, Pending> pending;
UINT_PTR nextTimer = kExitTimer + 1;

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
  }
  return bytes;
}

void TakeOption(const std::string& option) {
  if (option.empty() || option[0] != '/') return;
  const size_t colon = option.find(':');
  const std::string name = peers::Lower(option.substr(1, colon == std::string::npos ? std::string::npos : colon - 1));
  const std::string value = colon == std::string::npos ? std::string() : option.substr(colon + 1);
  auto is = [&name](const char* candidate) { return name == candidate; };
  if (is("service")) {
    options.service = value;
  } else if (is("reply")) {
    options.reply = value;
    options.replyIsHex = false;
  } else if (is("replyhex")) {
    options.reply = FromHex(value);
    options.replyIsHex = true;
  } else if (is("replysize")) {
    options.replySize = std::strtoll(value.c_str(), nullptr, 10);
  } else if (is("nozero")) {
    options.zero = false;
  } else if (is("delay")) {
    options.delayMs = std::strtoul(value.c_str(), nullptr, 10);
  } else if (is("noanswer")) {
    options.answer = false;
  } else if (is("log")) {
    options.log = value;
  } else if (is("ready")) {
    options.ready = value;
  } else if (is("copy")) {
    options.copyFrom = value;
  } else if (is("store")) {
    options.storeTo = value;
  } else if (is("exitafter")) {
    options.exitAfterMs = std::strtoul(value.c_str(), nullptr, 10);
  }
}

void ReadOptionFile() {
  for (const std::string& line : peers::LinesBesideProgram(".cfg")) TakeOption(line);
}

void BuildReply() {
  std::string pattern = options.reply;
  if (!options.replyIsHex && options.zero) pattern += '\0';
  if (options.replySize < 0) {
    replyBytes = pattern;
    return;
  }
  replyBytes.assign(static_cast<size_t>(options.replySize), '\0');
  if (pattern.empty()) return;
  for (size_t i = 0; i < replyBytes.size(); ++i) replyBytes[i] = pattern[i % pattern.size()];
}

void Log(const std::string& line) {
  if (!options.log.empty()) peers::WriteWhole(options.log, line + "\r\n", peers::WriteMode::Append, peers::kAtOnce);
}

void CopyToStore() {
  if (options.copyFrom.empty() || options.storeTo.empty()) return;
  std::string bytes;
  if (peers::ReadWhole(options.copyFrom, bytes, peers::kAtOnce))
    peers::WriteWhole(options.storeTo, bytes, peers::WriteMode::Replace, peers::kAtOnce);
}

std::string AtomText(ATOM atom) {
  char text[256] = {};
  const UINT length = GlobalGetAtomNameA(atom, text, sizeof text);
  return std::string(text, length);
}

// WM_DDE_INITIATE: a null atom asks for any service or topic.
void Initiate(HWND server, HWND client, ATOM service, ATOM topic) {
  if ((service != 0 && service != serviceAtom) || (topic != 0 && topic != topicAtom)) return;
  Log("CONNECT");
  // The client deletes the atoms of the acknowledgement, so they are its own.
  SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server),
               MAKELPARAM(GlobalAddAtomA(options.service.c_str()), GlobalAddAtomA(kTopic)));
}

// The item atom goes back with the answer, which hands it to the client.
void Answer(HWND server, HWND client, ATOM item) {
  const size_t header = offsetof(DDEDATA, Value);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, header + replyBytes.size());
  if (memory) {
    auto* data = static_cast<DDEDATA*>(GlobalLock(memory));
    ZeroMemory(data, header);
    data->fResponse = 1;
    data->fRelease = 1;
    data->cfFormat = CF_TEXT;
    if (!replyBytes.empty()) std::memcpy(data->Value, replyBytes.data(), replyBytes.size());
    GlobalUnlock(memory);
    const LPARAM lParam = PackDDElParam(WM_DDE_DATA, reinterpret_cast<UINT_PTR>(memory), item);
    if (PostMessageA(client, WM_DDE_DATA, reinterpret_cast<WPARAM>(server), lParam)) return;
    FreeDDElParam(WM_DDE_DATA, lParam);
    GlobalFree(memory);
  }
  GlobalDeleteAtom(item);
}

void Refuse(HWND server, HWND client, ATOM item) {
  const LPARAM lParam = PackDDElParam(WM_DDE_ACK, 0, item);
  if (!PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server), lParam)) {
    FreeDDElParam(WM_DDE_ACK, lParam);
    GlobalDeleteAtom(item);
  }
}

void Request(HWND server, HWND client, UINT format, ATOM item) {
  Log(AtomText(item));
  if (format != CF_TEXT) {
    Refuse(server, client, item);
    return;
  }
  CopyToStore();
  if (!options.answer) {
    GlobalDeleteAtom(item);
  } else if (options.delayMs > 0) {
    pending[nextTimer] = Pending{client, item};
    SetTimer(server, nextTimer++, options.delayMs, nullptr);
  } else {
    Answer(server, client, item);
  }
}

void Terminate(HWND server, HWND client) {
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->second.client != client) {
      ++it;
      continue;
    }
    KillTimer(server, it->first);
    GlobalDeleteAtom(it->second.item);
    it = pending.erase(it);
  }
  PostMessageA(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(server), 0);
}

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND client = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_DDE_INITIATE:
      Initiate(window, client, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DDE_REQUEST:
      Request(window, client, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DDE_TERMINATE:
      Terminate(window, client);
      return 0;
    case WM_TIMER:
      if (wParam == kExitTimer) {
        PostQuitMessage(0);
      } else if (auto it = pending.find(wParam); it != pending.end()) {
        KillTimer(window, wParam);
        Answer(window, it->second.client, it->second.item);
        pending.erase(it);
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> words = peers::Words();
  if (words.size() == 2 && _stricmp(words[1].c_str(), kTopic) == 0) options.service = words[0];
  ReadOptionFile();
  for (std::size_t i = 1; i < words.size(); ++i) TakeOption(words[i]);
  BuildReply();

  // An ERP of the ANSI kind: its service's name is in the system's ANSI
  // code page, as its client conversations are.
  serviceAtom = GlobalAddAtomA(kolvareno::CodePageFromUtf8(options.service, CP_ACP).value_or("").c_str());
  topicAtom = GlobalAddAtomA(kTopic);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = ServerProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "KolvarenoFakeErp";
  // A top-level window, never shown: WM_DDE_INITIATE is broadcast to those.
  const HWND server = serviceAtom && topicAtom && RegisterClassA(&windowClass)
                          ? CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                            nullptr, instance, nullptr)
                          : nullptr;
  if (!server) return 2;
  SetTimer(server, kExitTimer, options.exitAfterMs, nullptr);
  if (!options.ready.empty()) {
    // Written aside and renamed, so that whoever sees the file reads it whole.
    const std::string aside = options.ready + ".tmp";
    const std::string id = std::to_string(GetCurrentProcessId());
    if (peers::WriteWhole(aside, id, peers::WriteMode::Replace, peers::kAtOnce) == 0)
      MoveFileExW(kolvareno::WideFromUtf8(aside).c_str(), kolvareno::WideFromUtf8(options.ready).c_str(),
                  MOVEFILE_REPLACE_EXISTING);
  }

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
