/*
 * Stands in for the job's surroundings in tests: calls are counted or noted in journal_, and
 * answers come from fields the test sets. Time is simulated. A wait in the message pump moves
 * clock_ straight to the earliest of timeout, posted message or planned process end, then ends the
 * launcher's processes whose moment has come. Posted messages run only in DispatchPendingMessages,
 * so a wait that reports one must be followed by a dispatch. Delayed DDE replies travel through
 * the same pump and arrive only when it dispatches.
 */
#include "fakes/fake_services.h"

#include <algorithm>

#include "base/strconv.h"

namespace kolvareno::fakes {

void FakeApplication::RequestQuit() {
  ++quitRequests;
  journal_.push_back("quit");
}

void FakeApplication::ShowStateIcon(int index) {
  stateIcon = index;
  journal_.push_back("icon " + std::to_string(index));
}

void FakeApplication::BringUp() {
  ++bringUps;
  journal_.push_back("bring up");
}

void FakeApplication::BlockSessionEnd(const std::string& reason) {
  sessionBlock = reason;
  journal_.push_back("block session end");
}

void FakeApplication::AllowSessionEnd() {
  // Only the lifting of a block that stood is journalled; a call without one leaves no trace.
  if (sessionBlock) journal_.push_back("allow session end");
  sessionBlock.reset();
}

BoxResult FakeMessageBoxes::Show(const std::string& text, const std::string& caption,
                                 BoxButtons buttons, BoxIcon icon) {
  shown.push_back({text, caption, buttons, icon});
  journal_.push_back("box " + caption);
  // Runs before the answer is picked, so the hook can still queue the answer to this very box.
  if (whileShown) whileShown();
  BoxResult answer = otherwise ? *otherwise : buttons == BoxButtons::YesNo ? BoxResult::Yes : BoxResult::Ok;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  return answer;
}

ProcessHandle FakeLauncher::LaunchProgram(const std::string& program,
                                          const std::string& parameters) {
  // The hook comes before the handle is drawn, so a change it makes to failLaunches or lifetimes
  // already counts for this launch.
  if (whileLaunching) whileLaunching(program, parameters);
  journal_.push_back("launch " + program + " | " + parameters);
  ProcessHandle handle = failLaunches ? 0 : next_++;
  launches.push_back({program, parameters, handle});
  if (handle != 0) {
    processes[handle] = ProcessStatus{true, {}, {}};
    startedAtMs[handle] = clock_.monotonicMs;
    // Only a launch that succeeds uses up a lifetime. Launched at 5000 with a lifetime of 2000 ms,
    // the process is due to end at 7000; with no lifetime queued it runs until EndProcess.
    if (!lifetimes.empty()) {
      plannedEnds[handle] = {clock_.monotonicMs + lifetimes.front().ms, lifetimes.front().exitCode};
      lifetimes.pop_front();
    }
  }
  return handle;
}

ProcessStatus FakeLauncher::QueryProcess(ProcessHandle process) {
  ++queries;
  return Peek(process);
}

// An unknown handle reads as not running, without exit code or run time. Unlike QueryProcess, this
// leaves the query count alone.
ProcessStatus FakeLauncher::Peek(ProcessHandle process) const {
  auto found = processes.find(process);
  if (found == processes.end()) return ProcessStatus{false, {}, {}};
  return found->second;
}

void FakeLauncher::ReleaseProcess(ProcessHandle process) {
  journal_.push_back("release " + std::to_string(process));
  released.push_back(process);
}

void FakeLauncher::EndProcess(ProcessHandle process, std::uint32_t exitCode) {
  auto started = startedAtMs.find(process);
  // Stays empty for a handle that was never launched.
  std::optional<std::uint64_t> ran;
  if (started != startedAtMs.end()) ran = clock_.monotonicMs - started->second;
  processes[process] = ProcessStatus{false, exitCode, ran};
}

FileState FakeFileProbe::ReadFileState(const std::string& fileName) {
  ++reads;
  return Peek(fileName);
}

FileState FakeFileProbe::Peek(const std::string& fileName) const {
  FileState state;
  auto date = dates.find(fileName);
  if (date != dates.end()) state.date = date->second;
  auto found = stamps.find(fileName);
  // A stamp set for the file wins over one derived from its date.
  if (found != stamps.end()) {
    state.stamp = found->second;
  } else if (state.date > 0) {
    // Made from the date alone, so tests that only set dates see a change
    // exactly when the date changes.
    state.stamp = FileStamp{true, static_cast<std::uint64_t>(state.date * 86400.0 * 1000.0), 0};
  }
  return state;
}

bool FakeFileProbe::IsHeldForWriting(const std::string& fileName) {
  ++heldChecks;
  return heldForWriting.count(fileName) != 0;
}

void FakeFileProbe::Save(const std::string& fileName, TDateTime date) {
  if (date > 0) dates[fileName] = date;
  // The counter gives every save a new stamp, so a save shows as a change even when the date stays
  // the same.
  stamps[fileName] = FileStamp{true, nextWrite_++, 7};
}

bool FakeFileContents::ReadBlocks(const std::string& fileName, const BlockSink& sink) {
  ++reads;
  auto found = files.find(fileName);
  if (found == files.end() || locked.count(fileName)) return false;
  const std::string& bytes = found->second;
  // blockSize must be above zero or the loop never advances. Ten bytes with a blockSize of 4
  // arrive as 4, 4 and 2; an empty file succeeds without a call to the sink.
  for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
    sink(bytes.data() + at, std::min(blockSize, bytes.size() - at));
    // The sink already holds the first block when the read fails, as in a read that breaks off
    // midway.
    if (breaking.count(fileName)) return false;
  }
  return true;
}

bool FakeFileContents::Exists(const std::string& fileName) {
  return files.count(fileName) != 0 || locked.count(fileName) != 0;
}

void FakeHelpWindow::Show() {
  ++shows;
  journal_.push_back("help");
}

void FakeTrayStartup::SetStartMinimized(bool value) {
  startMinimized = value;
  journal_.push_back(std::string("start minimized ") + (value ? "on" : "off"));
}

void FakeTrayStartup::SetHint(const std::string& value) {
  hint = value;
  journal_.push_back("tray hint " + value);
}

void FakeMessagePump::EndPlannedProcessesUpTo(std::uint64_t ms) {
  for (auto& [handle, end] : launcher_.plannedEnds) {
    auto status = launcher_.processes.find(handle);
    // Processes that have ended keep their first exit code and run time. EndProcess measures the
    // run time by the clock, so the waits set the clock before they call this.
    if (end.atMs <= ms && status != launcher_.processes.end() && status->second.running)
      launcher_.EndProcess(handle, end.exitCode);
  }
}

ProcessWait FakeMessagePump::WaitForProcessOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
  ++waits;
  const std::uint64_t start = clock_.monotonicMs;
  std::uint64_t wake = start + timeoutMs;
  ProcessWait why = ProcessWait::TimedOut;
  for (const Posted& p : posted_) {
    // From 1000 with a timeout of 500, a message at 1200 wakes the wait at 1200. One due exactly
    // at 1500 still beats the timeout.
    if (p.atMs < wake || (p.atMs == wake && why == ProcessWait::TimedOut)) {
      wake = std::max(p.atMs, start);
      why = ProcessWait::MessageArrived;
    }
  }
  auto planned = launcher_.plannedEnds.find(process);
  // An end at the same moment as a message wins.
  if (planned != launcher_.plannedEnds.end() && planned->second.atMs <= wake) {
    wake = std::max(planned->second.atMs, start);
    why = ProcessWait::Ended;
  }
  // A process that has already ended, or is unknown, returns at once and no time passes.
  if (!launcher_.Peek(process).running) {
    wake = start;
    why = ProcessWait::Ended;
  }
  clock_.monotonicMs = wake;
  sleptMs += wake - start;
  EndPlannedProcessesUpTo(wake);
  return why;
}

ProcessWait FakeMessagePump::WaitForMessage(std::uint32_t timeoutMs) {
  ++waits;
  const std::uint64_t start = clock_.monotonicMs;
  std::uint64_t wake = start + timeoutMs;
  ProcessWait why = ProcessWait::TimedOut;
  for (const Posted& p : posted_) {
    if (p.atMs <= wake) {
      // An overdue message wakes at the start, so the clock never runs backwards.
      wake = std::max(p.atMs, start);
      why = ProcessWait::MessageArrived;
    }
  }
  clock_.monotonicMs = wake;
  sleptMs += wake - start;
  EndPlannedProcessesUpTo(wake);
  return why;
}

bool FakeMessagePump::DispatchPendingMessages() {
  EndPlannedProcessesUpTo(clock_.monotonicMs);
  for (;;) {
    // Checked before each message, so those behind a quit stay queued.
    if (app_.quitRequests > 0) return false;
    auto due = posted_.end();
    // The earliest goes first; the strict comparison keeps posting order among equal times.
    for (auto it = posted_.begin(); it != posted_.end(); ++it)
      if (it->atMs <= clock_.monotonicMs && (due == posted_.end() || it->atMs < due->atMs)) due = it;
    if (due == posted_.end()) return true;
    // Taken out of the queue before it runs, because the message may itself post others and change
    // posted_.
    std::function<void()> message = std::move(due->message);
    posted_.erase(due);
    journal_.push_back("dispatch");
    message();
  }
}

void FakeMessagePump::PostAt(std::uint64_t atMs, std::function<void()> message) {
  posted_.push_back({atMs, std::move(message)});
}

std::optional<ErpBytes> Latin1ErpCodePage::FromUtf8(const std::string& utf8) const {
  const std::optional<std::u16string> wide = StrictUtf16FromUtf8(utf8);
  if (!wide) return std::nullopt;
  ErpBytes bytes;
  for (char16_t unit : *wide) {
    // U+00E4 becomes the byte E4, while the euro sign, U+20AC, makes the whole text fail.
    if (unit > 0xFF) return std::nullopt;
    bytes += static_cast<char>(unit);
  }
  return bytes;
}

std::string Latin1ErpCodePage::ToUtf8(const ErpBytes& bytes) const {
  std::u16string wide;
  // Without the step through unsigned char, a byte such as E4 would be sign-extended to FFE4 where
  // char is signed.
  for (char byte : bytes) wide += static_cast<char16_t>(static_cast<unsigned char>(byte));
  return Utf8FromUtf16(wide);
}

void FakeDdeClientConv::SetLink(const ErpBytes& service, const ErpBytes& topic) {
  journal_.push_back("dde set " + service + "|" + topic);
  open = false;
}

bool FakeDdeClientConv::OpenLink() {
  journal_.push_back("dde open");
  open = serverAnswers;
  return open;
}

DdeRequestId FakeDdeClientConv::BeginRequest(const ErpBytes& item) {
  journal_.push_back("dde request " + item);
  // One request is pending at a time; the older is given up even if the new one is then refused.
  if (pending != 0) AbandonRequest(pending);
  if (!open || !takesRequests) return 0;
  const DdeRequestId id = ++lastId_;
  pending = id;
  replied = false;
  // Posted first, so that it runs before a reply due at the same moment.
  if (duringRequest) pump_.PostAfter(0, [hook = duringRequest] { hook(); });
  if (replyAfterMs && *replyAfterMs == 0) {
    replied = true;
  } else if (replyAfterMs) {
    pump_.PostAfter(*replyAfterMs, [this, id] {
      // By then the request may have been abandoned or replaced, and a late reply must not count
      // for its successor.
      if (pending == id) replied = true;
    });
  }
  return id;
}

std::optional<ErpBytes> FakeDdeClientConv::TakeReply(DdeRequestId id) {
  if (id == 0 || id != pending || !replied) return std::nullopt;
  pending = 0;
  // If the link was reset by SetLink meanwhile, the reply comes back empty rather than missing.
  return open ? reply : std::string();
}

void FakeDdeClientConv::AbandonRequest(DdeRequestId id) {
  if (id == 0 || id != pending) return;
  journal_.push_back("dde abandon");
  ++abandoned;
  pending = 0;
}

void FakeDdeClientConv::CloseLink() {
  if (pending != 0) AbandonRequest(pending);
  journal_.push_back("dde close");
  open = false;
}

}  // namespace kolvareno::fakes
