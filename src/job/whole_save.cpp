// Waiting for a save to be whole before it is written back: while another
// program holds the file open for writing, the save is still under way.
#include "job/fm_kolvareno.h"
#include "job/scope_exit.h"

namespace kolvareno {
namespace {

// The watch's interval when the timer has none: the default one.
constexpr std::uint32_t kDefaultIntervalMs = 500;

}  // namespace

bool TFmKolvareno::AwaitWholeSave(FileStamp& save, WhileWritten whileWritten) {
  // Paused only once there is something to wait for: the common case, a
  // file nobody holds, touches nothing.
  bool paused = false;
  const ScopeExit resumed([this, &paused] {
    if (paused) ResumeWatch();
  });
  for (;;) {
    const SaveLook look = FSaveInProgress.Look(S.Files.IsHeldForWriting(FSettings.file), save, S.Time.MonotonicMs());
    if (look.tell) {
      const bool leftOpen = look.progress == SaveProgress::LeftOpen;
      AddLog("Datei " + FSettings.file +
             (leftOpen ? " bleibt geöffnet, Aktualisierung ohne Warten." : " wird noch geschrieben, Aktualisierung wartet."));
    }
    if (look.progress != SaveProgress::Writing) return true;
    if (whileWritten == WhileWritten::NextTickSees) return false;
    if (!paused) {
      PauseWatch();
      paused = true;
    }
    switch (WaitOneWatchInterval()) {
      case WatchIntervalWait::Passed: break;
      case WatchIntervalWait::RunEnds: return false;
      // Looking again at once would spin: the save goes as it is.
      case WatchIntervalWait::Impossible: return true;
    }
    save = S.Files.ReadFileState(FSettings.file).stamp;
  }
}

TFmKolvareno::WatchIntervalWait TFmKolvareno::WaitOneWatchInterval() {
  const std::int32_t interval = FSettings.interval;
  const std::uint64_t due =
      S.Time.MonotonicMs() + (interval > 0 ? static_cast<std::uint32_t>(interval) : kDefaultIntervalMs);
  for (;;) {
    const std::uint64_t now = S.Time.MonotonicMs();
    if (now >= due) return WatchIntervalWait::Passed;
    const ProcessWait woke = S.Pump.WaitForMessage(static_cast<std::uint32_t>(due - now));
    // Verwerfen or the close box: the request is on its way already.
    if (!S.Pump.DispatchPendingMessages()) {
      MarkEnding();
      return WatchIntervalWait::RunEnds;
    }
    if (FPhase == JobPhase::Ending) return WatchIntervalWait::RunEnds;
    if (woke == ProcessWait::Failed) return WatchIntervalWait::Impossible;
  }
}

}  // namespace kolvareno
