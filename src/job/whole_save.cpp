// Waiting for a save to be whole before it is written back or copied: while
// another program holds the file open for writing, the save is still under
// way.
#include <algorithm>

#include "job/scope_exit.h"
#include "job/write_back.h"

namespace kolvareno {
namespace {

// However long the watch's interval, a wait for a save looks this often: a
// save that ends is written back or copied soon after, not an interval later.
constexpr std::uint32_t kMostMsBetweenLooks = 500;

}  // namespace

std::uint32_t WriteBackPipeline::LookIntervalMs() const {
  const std::int32_t interval = host_.Settings().interval;
  return interval > 0 ? std::min(static_cast<std::uint32_t>(interval), kMostMsBetweenLooks) : kMostMsBetweenLooks;
}

WholeSave WriteBackPipeline::AwaitWholeSave(FileStamp& save, WhileWritten whileWritten) {
  return AwaitWholeSaveFor(WaitPurpose::WriteBack, save, whileWritten);
}

WholeSave WriteBackPipeline::AwaitWholeSaveFor(WaitPurpose purpose, FileStamp& save, WhileWritten whileWritten) {
  const bool forCopy = purpose == WaitPurpose::Copy;
  const std::uint64_t start = S.Time.MonotonicMs();
  // Paused only once there is something to wait for: the common case, a
  // file nobody holds, touches nothing.
  bool paused = false;
  const ScopeExit resumed([this, &paused] {
    if (paused) host_.ResumeWatch();
  });
  for (;;) {
    const std::uint64_t now = S.Time.MonotonicMs();
    const SaveLook look = saveInProgress_.Look(S.Files.IsHeldForWriting(File()), save, now);
    if (look.tell) {
      const bool leftOpen = look.progress == SaveProgress::LeftOpen;
      const char* what = forCopy ? "Sicherung" : "Aktualisierung";
      host_.AddLog("Datei " + File() +
                   (leftOpen ? std::string(" bleibt geöffnet, ") + what + " ohne Warten."
                             : std::string(" wird noch geschrieben, ") + what + " wartet."));
    }
    if (look.progress != SaveProgress::Writing) return WholeSave::Whole;
    if (whileWritten == WhileWritten::NextTickSees) return WholeSave::NextTick;
    // The run is on its way out: a copy waits no longer than a write-back
    // would for a file left open, however often it changes meanwhile.
    std::uint32_t waitMs = LookIntervalMs();
    if (forCopy) {
      const std::uint64_t spent = now - start;
      if (spent >= kHeldOpenStillMs) return WholeSave::Whole;
      waitMs = static_cast<std::uint32_t>(std::min<std::uint64_t>(waitMs, kHeldOpenStillMs - spent));
    }
    if (!paused) {
      host_.PauseWatch();
      paused = true;
    }
    switch (WaitAWhile(waitMs, !forCopy)) {
      case ShortWait::Passed: break;
      // A copy is made of what is there once nothing can be waited for.
      case ShortWait::RunEnds: return forCopy ? WholeSave::Whole : WholeSave::RunEnds;
      // Looking again at once would spin: the save goes as it is.
      case ShortWait::Impossible: return WholeSave::Whole;
    }
    save = Stamp();
  }
}

WriteBackPipeline::ShortWait WriteBackPipeline::WaitAWhile(std::uint32_t ms, bool untilRunEnds) {
  const std::uint64_t due = S.Time.MonotonicMs() + ms;
  for (;;) {
    const std::uint64_t now = S.Time.MonotonicMs();
    if (now >= due) return ShortWait::Passed;
    const ProcessWait woke = S.Pump.WaitForMessage(static_cast<std::uint32_t>(due - now));
    // The request to end the run was met: it is on its way already.
    if (!S.Pump.DispatchPendingMessages()) {
      runEndsMet_ = true;
      return ShortWait::RunEnds;
    }
    if (untilRunEnds && host_.RunEnding()) return ShortWait::RunEnds;
    if (woke == ProcessWait::Failed) return ShortWait::Impossible;
  }
}

}  // namespace kolvareno
