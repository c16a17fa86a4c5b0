// Win32DdeClientConv against the fake ERP peer over real DDE: replies of
// every shape and size, the refused and the missing server, starting the
// server once, time-outs and abandoned requests, relinking, item names byte
// for byte, and that nothing piles up over many conversations. Every reply
// is waited for as the program does, in a pump of the thread's own.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "job/dde_reply_wait.h"
#include "ui/platform/clock_win32.h"
#include "ui/platform/dde_client_conv_win32.h"
#include "wine/harness/fake_peers.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::FakeErp;
using rig::ScratchFolder;
using rig::UniqueName;

constexpr const char* kTopic = "COMMAND";
constexpr DWORD kReplyTimeoutMs = 10000;

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// The bytes first..last in order.
std::string ByteRun(int first, int last) {
  std::string bytes;
  for (int value = first; value <= last; ++value) bytes += static_cast<char>(value);
  return bytes;
}

std::string Repeated(const std::string& pattern, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = pattern[i % pattern.size()];
  return bytes;
}

// The thread's plain message loop: the reply comes in through the DDEML's
// own window messages, dispatched here as the program's loop does.
class ThreadPump : public MessagePump {
 public:
  ProcessWait WaitForProcessOrMessage(ProcessHandle, std::uint32_t timeoutMs) override {
    return WaitForMessage(timeoutMs);
  }
  ProcessWait WaitForMessage(std::uint32_t timeoutMs) override {
    ++waits;
    const DWORD result = MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0) return ProcessWait::MessageArrived;
    return result == WAIT_TIMEOUT ? ProcessWait::TimedOut : ProcessWait::Failed;
  }
  bool DispatchPendingMessages() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return !endRun;
  }
  bool endRun = false;  // as after Verwerfen
  int waits = 0;
};

// One request and the wait for its reply, as the write-back makes them.
DdeReplyWait Ask(Win32DdeClientConv& conv, const std::string& item, std::uint32_t limitMs, ThreadPump& pump) {
  Win32Clock clock;
  return WaitForDdeReply(conv, conv.BeginRequest(item), pump, clock, limitMs);
}

// The reply's bytes; empty when none came in time.
std::string Request(Win32DdeClientConv& conv, const std::string& item, std::uint32_t limitMs) {
  ThreadPump pump;
  return Ask(conv, item, limitMs, pump).bytes;
}

// --- Replies ---------------------------------------------------------------

struct ReplyCase {
  const char* name;
  std::string peerOptions;
  std::uint32_t timeoutMs;
  std::string expected;
};

const std::string kPrimePattern = ByteRun(1, 251);  // no period that lines up with any block size

const ReplyCase kReplyCases[] = {
    {"TextWithItsTerminatingZero", "/reply:ok", kReplyTimeoutMs, std::string("ok\0", 3)},
    {"BytesAfterAnEmbeddedZero", "/replyhex:" + Hex(std::string("ok\0rest\0", 8)), kReplyTimeoutMs,
     std::string("ok\0rest\0", 8)},
    {"NoTerminatingZero", "/reply:ok /nozero", kReplyTimeoutMs, "ok"},
    {"EveryByteValueButZero", "/replyhex:" + Hex(ByteRun(1, 255)), kReplyTimeoutMs, ByteRun(1, 255)},
    // Wine drops DDE data of more than about 2 MB on the way (the server's
    // post succeeds, nothing arrives); two million bytes still pass.
    {"TwoMillionBytes", "/replyhex:" + Hex(kPrimePattern) + " /replysize:2000000", 30000,
     Repeated(kPrimePattern, 2000000)},
    {"AnswerThatComesLateButInTime", "/reply:late /delay:500", kReplyTimeoutMs, std::string("late\0", 5)},
};

class DdeReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(DdeReplyTest, ReturnsTheRepliesBytesExactly) {
  const ReplyCase& c = GetParam();
  FakeErp erp;
  ASSERT_TRUE(erp.Start(c.peerOptions));
  Win32DdeClientConv conv;
  conv.SetLink(erp.Service(), kTopic);
  ASSERT_TRUE(conv.OpenLink());
  const std::string reply = Request(conv, "item", c.timeoutMs);
  conv.CloseLink();
  ASSERT_EQ(reply.size(), c.expected.size());
  EXPECT_TRUE(reply == c.expected) << "first difference at byte "
                                   << std::mismatch(reply.begin(), reply.end(), c.expected.begin()).first -
                                          reply.begin();
}

INSTANTIATE_TEST_SUITE_P(Dde, DdeReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// --- Links that give no conversation ---------------------------------------

TEST(DdeClientConvTest, NoConversationUnlessServiceAndTopicBothMatch) {
  FakeErp erp;
  ASSERT_TRUE(erp.Start());
  struct Link {
    std::string service;
    std::string topic;
  };
  const Link links[] = {
      {UniqueName("KvNobodyServes"), kTopic},  // also no program of that name to start
      {erp.Service(), "OTHER"},
      // Empty names must not turn into DDE's "any service" or "any topic".
      {"", kTopic},
      {erp.Service(), ""},
  };
  for (const Link& link : links) {
    SCOPED_TRACE("service [" + link.service + "] topic [" + link.topic + "]");
    Win32DdeClientConv conv;
    conv.SetLink(link.service, link.topic);
    EXPECT_FALSE(conv.OpenLink());
    EXPECT_EQ(conv.BeginRequest("item"), 0u);
    conv.CloseLink();
    conv.CloseLink();
  }
  EXPECT_TRUE(erp.LogLines().empty());
}

TEST(DdeClientConvTest, CloseLinkIsSafeOnAFreshObject) {
  Win32DdeClientConv conv;
  conv.CloseLink();
  EXPECT_EQ(conv.BeginRequest("item"), 0u);
  EXPECT_FALSE(conv.TakeReply(1).has_value());
  conv.AbandonRequest(1);
}

// --- Starting the server ---------------------------------------------------

// The programs named `exeName` that this process started, found by their
// parent; ended when the owner goes, if not before.
class StartedPeers {
 public:
  explicit StartedPeers(std::string exeName) : exeName_(std::move(exeName)) {}
  ~StartedPeers() { EndAll(); }
  // Ends them and waits until they have; gives their ids.
  std::vector<DWORD> EndAll() const {
    const std::vector<DWORD> ids = Ids();
    for (DWORD id : ids) {
      if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, rig::kDefaultTimeoutMs);
        CloseHandle(process);
      }
    }
    return ids;
  }
  std::vector<DWORD> Ids() const { return rig::ProcessesNamed(exeName_, GetCurrentProcessId()); }

 private:
  std::string exeName_;
};

TEST(DdeClientConvTest, StartsTheServerOnceWhenNoneAnswers) {
  struct Case {
    const char* name;
    std::string cfgExtra;
    bool connects;
  };
  const Case cases[] = {
      // Started as "PATH\started_erp.exe COMMAND", it serves under PATH.
      {"ServesOnceStarted", "", true},
      // A program that starts but never serves the name is not started again.
      {"NeverServes", "/service:" + UniqueName("KvSomethingElse") + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string exe = folder.CopyFromExeDirectory("fake_erp.exe", "started_erp.exe");
    ASSERT_FALSE(exe.empty());
    ASSERT_EQ(exe.find(' '), std::string::npos) << "the start needs a path without blanks: " << exe;
    const std::string log = folder.File("log.txt");
    ASSERT_TRUE(rig::WriteFileBytes(folder.File("started_erp.cfg"),
                                    "/reply:started\r\n/exitafter:30000\r\n/log:" + log + "\r\n" + c.cfgExtra));
    StartedPeers started("started_erp.exe");

    Win32DdeClientConv conv;
    conv.SetLink(exe, kTopic);
    ASSERT_EQ(conv.OpenLink(), c.connects);
    EXPECT_EQ(started.Ids().size(), 1u);
    if (c.connects) {
      EXPECT_EQ(Request(conv, "item", kReplyTimeoutMs), std::string("started\0", 8));
      EXPECT_EQ(rig::SplitLines(rig::ReadFileBytes(log).value_or("")),
                (std::vector<std::string>{"CONNECT", "item"}));
    }
    conv.CloseLink();
    for (DWORD id : started.EndAll()) {
      EXPECT_TRUE(rig::ProcessObjectGone(id)) << "a handle of the started program was kept";
    }
  }
}

// --- Time-out, relinking, item names ---------------------------------------

TEST(DdeClientConvTest, UnansweredRequestGivesNothingAfterItsTimeOut) {
  FakeErp erp;
  ASSERT_TRUE(erp.Start("/noanswer"));
  Win32DdeClientConv conv;
  conv.SetLink(erp.Service(), kTopic);
  ASSERT_TRUE(conv.OpenLink());
  ThreadPump pump;
  const ULONGLONG start = GetTickCount64();
  const DdeReplyWait answer = Ask(conv, "item", 1000, pump);
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_EQ(answer.outcome, DdeReplyOutcome::TimedOut);
  EXPECT_EQ(answer.bytes, "");
  EXPECT_GE(took, 1000u);
  EXPECT_LT(took, 8000u) << "the request did not keep to its time-out";
  EXPECT_LT(pump.waits, 20) << "the wait polled instead of sleeping";
  conv.CloseLink();
  EXPECT_EQ(erp.LogLines(), (std::vector<std::string>{"CONNECT", "item"}));
}

// A request given up (at the limit or as the run ends) takes no reply any
// more, even when the server answers afterwards, and the conversation
// serves the next request with that one's own reply.
TEST(DdeClientConvTest, AnAbandonedRequestsLateReplyIsDropped) {
  for (bool endOfRun : {false, true}) {
    SCOPED_TRACE(endOfRun ? "the run ends" : "the limit passes");
    FakeErp erp;
    ASSERT_TRUE(erp.Start("/reply:late /delay:1500"));
    Win32DdeClientConv conv;
    conv.SetLink(erp.Service(), kTopic);
    ASSERT_TRUE(conv.OpenLink());
    ThreadPump pump;
    pump.endRun = endOfRun;
    const ULONGLONG start = GetTickCount64();
    const DdeRequestId first = conv.BeginRequest("first");
    ASSERT_NE(first, 0u);
    Win32Clock clock;
    const DdeReplyWait answer = WaitForDdeReply(conv, first, pump, clock, 300);
    EXPECT_EQ(answer.outcome, endOfRun ? DdeReplyOutcome::Abandoned : DdeReplyOutcome::TimedOut);
    EXPECT_LT(GetTickCount64() - start, 1200u) << "the wait did not stop before the reply";
    // The server's answer to the first comes at 1500 ms and is nobody's:
    // the messages are dispatched until well after it.
    pump.endRun = false;
    for (ULONGLONG now = GetTickCount64(); now < start + 2500; now = GetTickCount64()) {
      pump.WaitForMessage(static_cast<std::uint32_t>(start + 2500 - now));
      pump.DispatchPendingMessages();
    }
    EXPECT_FALSE(conv.TakeReply(first).has_value());
    const DdeReplyWait second = Ask(conv, "second", kReplyTimeoutMs, pump);
    EXPECT_EQ(second.outcome, DdeReplyOutcome::Replied);
    EXPECT_EQ(second.bytes, std::string("late\0", 5));
    conv.CloseLink();
    EXPECT_EQ(erp.LogLines(), (std::vector<std::string>{"CONNECT", "first", "second"}));
  }
}

TEST(DdeClientConvTest, SetLinkEndsTheConversationAndTheNextOpenLinkFollowsTheNewNames) {
  FakeErp first, second;
  ASSERT_TRUE(first.Start("/reply:first"));
  ASSERT_TRUE(second.Start("/reply:second"));
  Win32DdeClientConv conv;
  const struct {
    FakeErp* erp;
    std::string reply;
  } steps[] = {{&first, std::string("first\0", 6)}, {&second, std::string("second\0", 7)},
               {&first, std::string("first\0", 6)}};
  for (const auto& step : steps) {
    conv.SetLink(step.erp->Service(), kTopic);
    EXPECT_EQ(conv.BeginRequest("before"), 0u) << "SetLink left the conversation open";
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_EQ(Request(conv, "after", kReplyTimeoutMs), step.reply);
  }
  EXPECT_EQ(first.LogLines(), (std::vector<std::string>{"CONNECT", "after", "CONNECT", "after"}));
  EXPECT_EQ(second.LogLines(), (std::vector<std::string>{"CONNECT", "after"}));
}

TEST(DdeClientConvTest, ItemNamesReachTheServerByteForByte) {
  FakeErp erp;
  ASSERT_TRUE(erp.Start());
  const std::vector<std::string> items = {
      "\xD6\x66\x66nen \xC4rger \xDC\x62\x65r \xE4\xF6\xFC\xDF",  // Öffnen Ärger Über äöüß
      "  two  blanks  and a trailing one ",
      "say \"quoted words\" and \"\"",
      "<(KOLVARENO)> C:\\Temp\\Text 1.txt;\xE9\x80\xA7",
  };
  Win32DdeClientConv conv;
  conv.SetLink(erp.Service(), kTopic);
  ASSERT_TRUE(conv.OpenLink());
  for (const std::string& item : items) EXPECT_EQ(Request(conv, item, kReplyTimeoutMs), std::string("ok\0", 3));
  conv.CloseLink();
  std::vector<std::string> expected = {"CONNECT"};
  expected.insert(expected.end(), items.begin(), items.end());
  EXPECT_EQ(erp.LogLines(), expected);
}

// --- Nothing piles up ------------------------------------------------------

// All of this process's windows, message-only ones included: DDEML keeps one
// per instance and one per conversation.
int OwnWindows() { return rig::CountAllWindows(GetCurrentProcessId()); }

// The process's committed private memory.
SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  return GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) ? memory.PagefileUsage : 0;
}

// What the system itself counts for this process. Wine counts none of these
// (all stay zero there); Windows does.
struct SystemCounts {
  DWORD handles = 0;
  DWORD userObjects = 0;
  DWORD gdiObjects = 0;
};

SystemCounts SystemCountsNow() {
  SystemCounts counts;
  GetProcessHandleCount(GetCurrentProcess(), &counts.handles);
  counts.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  counts.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  return counts;
}

TEST(DdeClientConvTest, ManyConversationsLeaveNothingBehind) {
  constexpr size_t kReplySize = 65536;
  constexpr int kCycles = 200;
  FakeErp erp;
  ASSERT_TRUE(erp.Start("/replyhex:" + Hex(kPrimePattern) + " /replysize:" + std::to_string(kReplySize)));
  const int windowsOutside = OwnWindows();
  {
    Win32DdeClientConv conv;
    auto cycle = [&] {
      conv.SetLink(erp.Service(), kTopic);
      const bool ok = conv.OpenLink() && Request(conv, "item", kReplyTimeoutMs).size() == kReplySize;
      conv.CloseLink();
      return ok;
    };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(cycle());  // the library's own first-use allocations
    const int windowsBefore = OwnWindows();
    const SIZE_T bytesBefore = PrivateBytes();
    const SystemCounts countsBefore = SystemCountsNow();
    for (int i = 0; i < kCycles; ++i) ASSERT_TRUE(cycle()) << "cycle " << i;
    const SystemCounts countsAfter = SystemCountsNow();
    EXPECT_LE(countsAfter.handles, countsBefore.handles + 5);
    EXPECT_LE(countsAfter.userObjects, countsBefore.userObjects + 5);
    EXPECT_LE(countsAfter.gdiObjects, countsBefore.gdiObjects + 5);
    EXPECT_EQ(OwnWindows(), windowsBefore) << "conversations were left open";
    // Replies that were not given back would add kCycles * kReplySize, 12.5 MB.
    EXPECT_LT(PrivateBytes(), bytesBefore + 4 * 1024 * 1024);
  }
  EXPECT_EQ(OwnWindows(), windowsOutside) << "the DDEML instance was not given back";
}

}  // namespace
}  // namespace kolvareno
