// Fakes of everything outside the window that the job talks to. Each one
// writes what it was asked into a shared journal, in order, so that a test
// can check what the job did and in which order across services.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/profile_store.h"
#include "job/application.h"
#include "job/clock.h"
#include "job/dde_client_conv.h"
#include "job/erp_code_page.h"
#include "job/help_window.h"
#include "job/message_boxes.h"
#include "job/message_pump.h"
#include "launch/file_content_reader.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"
#include "tray/tray_icon.h"

namespace kolvareno::fakes {

using Journal = std::vector<std::string>;

class FakeApplication : public Application {
 public:
  explicit FakeApplication(Journal& journal) : journal_(journal) {}
  void RequestQuit() override;
  void ShowStateIcon(int index) override;
  void BringUp() override;
  void BlockSessionEnd(const std::string& reason) override;
  void AllowSessionEnd() override;
  int quitRequests = 0;
  // The reason the session's end is held up with now; none when it is not.
  std::optional<std::string> sessionBlock;
  int stateIcon = -1;  // none shown yet
  int bringUps = 0;

 private:
  Journal& journal_;
};

struct ShownBox {
  std::string text, caption;
  BoxButtons buttons;
  BoxIcon icon;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  explicit FakeMessageBoxes(Journal& journal) : journal_(journal) {}
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;
  std::vector<ShownBox> shown;
  // Answers for the coming boxes, in order; when empty, `otherwise`, or
  // else Ok or Yes.
  std::deque<BoxResult> answers;
  std::optional<BoxResult> otherwise;
  // Runs while a box is open, as the timer's ticks do inside a real one.
  std::function<void()> whileShown;

 private:
  Journal& journal_;
};

class FakeClock : public Clock {
 public:
  TDateTime Now() override { return now; }
  std::uint64_t MonotonicMs() override { return monotonicMs; }
  char TimeSeparator() override { return timeSeparator; }
  char DecimalSeparator() override { return decimalSeparator; }
  TDateTime now = 0;
  std::uint64_t monotonicMs = 1000000;
  char timeSeparator = ':';
  char decimalSeparator = ',';
};

// Processes are numbered from 100 on. A test decides when they end: by hand
// with EndProcess, or ahead with `lifetimes`, which the message pump's fake
// time then plays out.
class FakeLauncher : public ProcessLauncher {
 public:
  FakeLauncher(Journal& journal, FakeClock& clock) : journal_(journal), clock_(clock) {}
  ProcessHandle LaunchProgram(const std::string& program, const std::string& parameters) override;
  ProcessStatus QueryProcess(ProcessHandle process) override;
  void ReleaseProcess(ProcessHandle process) override;
  void EndProcess(ProcessHandle process, std::uint32_t exitCode);
  // The process as QueryProcess would give it now, without counting as a query.
  ProcessStatus Peek(ProcessHandle process) const;

  struct Launch {
    std::string program, parameters;
    ProcessHandle handle;
  };
  std::vector<Launch> launches;
  bool failLaunches = false;  // LaunchProgram gives 0
  // Runs inside LaunchProgram before the start, as the messages dispatched
  // under the shell's own error box do, or as a program that touches files
  // at its start.
  std::function<void(const std::string& program, const std::string& parameters)> whileLaunching;
  std::map<ProcessHandle, ProcessStatus> processes;
  std::vector<ProcessHandle> released;
  int queries = 0;  // calls of QueryProcess

  // How long each of the next started processes runs, on the monotonic
  // clock, and the status it ends with.
  struct Lifetime {
    std::uint64_t ms;
    std::uint32_t exitCode;
  };
  std::deque<Lifetime> lifetimes;
  struct PlannedEnd {
    std::uint64_t atMs;
    std::uint32_t exitCode;
  };
  std::map<ProcessHandle, PlannedEnd> plannedEnds;
  std::map<ProcessHandle, std::uint64_t> startedAtMs;

 private:
  Journal& journal_;
  FakeClock& clock_;
  ProcessHandle next_ = 100;
};

class FakeFileProbe : public FileProbe {
 public:
  FileState ReadFileState(const std::string& fileName) override;
  bool IsDirectory(const std::string& name) override { return directories.count(name) != 0; }
  bool IsHeldForWriting(const std::string& fileName) override;
  std::set<std::string> directories;
  // Files another program holds open for writing.
  std::set<std::string> heldForWriting;
  int heldChecks = 0;  // calls of IsHeldForWriting
  std::map<std::string, TDateTime> dates;  // missing name: 0
  // Missing name: no file. A test that only sets a date gets a stamp made
  // from it; saves within one date step need stamps of their own.
  std::map<std::string, FileStamp> stamps;
  // A save: a new stamp (and, when given, a new date) for the file.
  void Save(const std::string& fileName, TDateTime date = 0);
  // The file as the probe would give it now, without counting as a read.
  FileState Peek(const std::string& fileName) const;
  int reads = 0;  // calls of ReadFileState

 private:
  std::uint64_t nextWrite_ = 1;
};

// Files' bytes for the encoding guard and the help text, handed over in
// small blocks so that sequences fall across them as in a real read.
class FakeFileContents : public FileContentReader {
 public:
  bool ReadBlocks(const std::string& fileName, const BlockSink& sink) override;
  bool Exists(const std::string& fileName) override;
  std::map<std::string, std::string> files;  // missing name: no file
  std::set<std::string> locked;               // there, but cannot be read
  std::set<std::string> breaking;             // the read fails after the first block
  std::size_t blockSize = 3;
  int reads = 0;  // calls of ReadBlocks
};

class FakeHelpWindow : public HelpWindow {
 public:
  explicit FakeHelpWindow(Journal& journal) : journal_(journal) {}
  void Show() override;
  int shows = 0;

 private:
  Journal& journal_;
};

class FakeTrayStartup : public TrayStartup {
 public:
  explicit FakeTrayStartup(Journal& journal) : journal_(journal) {}
  void SetStartMinimized(bool startMinimized) override;
  const std::string& Hint() const override { return hint; }
  void SetHint(const std::string& value) override;
  bool startMinimized = true;  // the value the window's design stores
  std::string hint = "Kolvareno";  // as the program sets it

 private:
  Journal& journal_;
};

// The event loop in fake time. Messages are actions posted for a moment on
// the monotonic clock; waiting moves the clock on to the next thing that
// happens (a posted message, a planned end of a process) or by the time-out.
// A request to end the run (FakeApplication::RequestQuit) is met by the next
// dispatch.
class FakeMessagePump : public MessagePump {
 public:
  FakeMessagePump(Journal& journal, FakeClock& clock, FakeLauncher& launcher, FakeApplication& app)
      : journal_(journal), clock_(clock), launcher_(launcher), app_(app) {}
  ProcessWait WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override;
  ProcessWait WaitForMessage(std::uint32_t timeoutMs) override;
  bool DispatchPendingMessages() override;

  void PostAt(std::uint64_t atMs, std::function<void()> message);
  void PostAfter(std::uint64_t delayMs, std::function<void()> message) {
    PostAt(clock_.monotonicMs + delayMs, std::move(message));
  }
  int waits = 0;
  std::uint64_t sleptMs = 0;  // fake time spent asleep in waits

 private:
  void EndPlannedProcessesUpTo(std::uint64_t ms);
  struct Posted {
    std::uint64_t atMs;
    std::function<void()> message;
  };
  Journal& journal_;
  FakeClock& clock_;
  FakeLauncher& launcher_;
  FakeApplication& app_;
  std::vector<Posted> posted_;
};

// The ERP's code page as ISO 8859-1: one byte for each letter below U+0100,
// none for any other, so that a Turkish or Polish letter is one the ERP
// cannot read, as on a Western European Windows.
class Latin1ErpCodePage : public ErpCodePage {
 public:
  std::optional<ErpBytes> FromUtf8(const std::string& utf8) const override;
  std::string ToUtf8(const ErpBytes& bytes) const override;
};

// The DDE conversation, recording each call into the journal ("dde set
// SERVICE|TOPIC", "dde open", "dde request ITEM", "dde abandon", "dde
// close"). A request's reply comes in as the platform's does: through a
// message dispatched by `pump`, `replyAfterMs` after the request began, or
// never; one due at once is there before any dispatch, so that a request
// answered at once leaves no dispatch in the journal.
class FakeDdeClientConv : public DdeClientConv {
 public:
  FakeDdeClientConv(Journal& journal, FakeMessagePump& pump) : journal_(journal), pump_(pump) {}
  void SetLink(const ErpBytes& service, const ErpBytes& topic) override;
  bool OpenLink() override;
  DdeRequestId BeginRequest(const ErpBytes& item) override;
  std::optional<ErpBytes> TakeReply(DdeRequestId id) override;
  void AbandonRequest(DdeRequestId id) override;
  void CloseLink() override;

  bool serverAnswers = true;   // OpenLink finds a server
  bool takesRequests = true;   // BeginRequest is accepted
  std::string reply = "ok";    // the bytes the server sends back
  // When the reply comes, counted from the request's start; none: never.
  std::optional<std::uint64_t> replyAfterMs = 0;
  // Runs inside a request, as the first message dispatched while its reply
  // is awaited.
  std::function<void()> duringRequest;
  bool open = false;
  // The request under way (0: none) and whether its reply has come.
  DdeRequestId pending = 0;
  bool replied = false;
  int abandoned = 0;  // requests given up while under way

 private:
  Journal& journal_;
  FakeMessagePump& pump_;
  DdeRequestId lastId_ = 0;
};

}  // namespace kolvareno::fakes
