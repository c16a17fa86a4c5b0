#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "fakes/editing_job.h"
#include "job/save_in_progress.h"

namespace kolvareno {
namespace {

using fakes::EditingJob;
using fakes::JobFixture;
using fakes::kEditor;
using fakes::kFile;
using fakes::kFinalCommand;
using fakes::kWriteBackCommand;
using fakes::RunnerJob;
using fakes::ShownBox;

// The edit as the settings file's defaults have it: AutoUpdate, SaveExit
// and AutoExit on.
constexpr char kHandOffHint[] = "Kolvareno: Datei überwacht; Fertig nach dem letzten Speichern";

struct WatchJob : EditingJob {
  WatchJob() : EditingJob({}) {}
  int Count(const std::string& logText) const {
    const auto texts = LogTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), logText));
  }
};

TEST(Watch, ATickWithoutASaveStartsNothingAndKeepsTheState) {
  WatchJob f;
  EXPECT_TRUE(f.view.Tick());
  EXPECT_TRUE(f.view.Tick());
  EXPECT_TRUE(f.RunnerCommands().empty());
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
}

// What the job asked of the platform and the window, and what it set in the
// window and the tray, over a few ticks.
struct Asked {
  int processQueries = 0, fileReads = 0, settingsReads = 0, displaySets = 0, icons = 0;
};

Asked OverTicks(WatchJob& f, int ticks) {
  const auto settingsReads = [&f] { return f.view.settingsReads; };
  const auto sets = [&f] {
    const fakes::RecordingJobView& v = f.view;
    return v.fileDateShows + v.lastUpdateShows + v.lastUpdateFailedShows + v.editorHandleShows + v.captionSets +
           v.timerSwitches;
  };
  const auto icons = [&f] {
    return std::count_if(f.journal.begin(), f.journal.end(), [](const std::string& e) { return e.rfind("picture ", 0) == 0; });
  };
  const Asked before{f.launcher.queries, f.files.reads, settingsReads(), sets(), static_cast<int>(icons())};
  for (int i = 0; i < ticks; ++i) EXPECT_TRUE(f.view.Tick());
  return {f.launcher.queries - before.processQueries, f.files.reads - before.fileReads,
          settingsReads() - before.settingsReads, sets() - before.displaySets, static_cast<int>(icons()) - before.icons};
}

TEST(Watch, ATickAsksOnceForTheEditorAndOnceForTheFile) {
  enum Situation { Unsaved, SavedNotWrittenBack, FileGone, HandedOff };
  for (Situation situation : {Unsaved, SavedNotWrittenBack, FileGone, HandedOff}) {
    WatchJob f;
    f.Edit([](JobSettings& s) { s.autoUpdate = false; });
    if (situation == SavedNotWrittenBack) f.files.Save(kFile, EncodeDateTime({2026, 12, 16, 8, 30, 0}));
    if (situation == FileGone) {
      f.files.stamps.erase(kFile);
      f.files.dates.erase(kFile);
    }
    if (situation == HandedOff) {
      f.HandOff();
      ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
    }
    const Asked asked = OverTicks(f, 3);
    // A handed-off editor is not asked about any more; only its file is.
    EXPECT_EQ(asked.processQueries, situation == HandedOff ? 0 : 3) << situation;
    EXPECT_EQ(asked.fileReads, 3) << situation;
    // The settings are read from the window at their use: the file's name
    // on each tick, AutoUpdate with it once a change is found; no more.
    EXPECT_LE(asked.settingsReads, 2 * 3) << situation;
  }
}

TEST(Watch, FollowsTheFileFieldsNewNameFromTheNextTickOn) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  const std::string other = "C:\\Temp\\anderer.txt";
  f.files.Save(other, EncodeDateTime({2026, 12, 16, 8, 30, 0}));
  f.Edit([&](JobSettings& s) { s.file = other; });
  const Asked asked = OverTicks(f, 2);
  EXPECT_EQ(asked.fileReads, 2);
  EXPECT_EQ(f.view.fileDate, "16.12.26 08:30:00");
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed) << "another file than the one opened is a change";
}

TEST(Watch, ATickSetsOnlyWhatHasChanged) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  Asked asked = OverTicks(f, 3);
  EXPECT_EQ(asked.displaySets, 0);
  EXPECT_EQ(asked.icons, 0);

  // A save moves the date shown once and marks the change once, however
  // many ticks find it still pending.
  f.files.Save(kFile, EncodeDateTime({2026, 12, 16, 8, 30, 0}));
  asked = OverTicks(f, 3);
  EXPECT_EQ(f.view.fileDate, "16.12.26 08:30:00");
  EXPECT_EQ(asked.displaySets, 1);
  EXPECT_EQ(asked.icons, 1);
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed);

  // Gone: emptied once.
  f.files.stamps.erase(kFile);
  f.files.dates.erase(kFile);
  asked = OverTicks(f, 3);
  EXPECT_EQ(f.view.fileDate, "");
  EXPECT_EQ(asked.displaySets, 1);
  EXPECT_EQ(asked.icons, 0);
}

TEST(Watch, AChangeIsAnyOtherStampNotOnlyALaterOne) {
  // The stamp as the open found it, then stamps no save of the fake makes:
  // an older write time (a file copied back over it, a clock put back), and
  // another size within the same write time.
  struct Case {
    const char* what;
    std::int64_t timeStep;
    std::int64_t sizeStep;
  } cases[] = {{"older", -10000000, 0}, {"other size, same time", 0, 7}};
  for (const Case& c : cases) {
    WatchJob f;
    FileStamp stamp = f.files.Peek(kFile).stamp;
    stamp.writeTime = static_cast<std::uint64_t>(static_cast<std::int64_t>(stamp.writeTime) + c.timeStep);
    stamp.size = static_cast<std::uint64_t>(static_cast<std::int64_t>(stamp.size) + c.sizeStep);
    f.files.stamps[kFile] = stamp;
    f.NextRunner();
    f.view.Tick();
    EXPECT_EQ(f.RunnerCommands().size(), 1u) << c.what;
  }
}

TEST(Watch, AnEditorEndingWithinTwoSecondsOfItsStartHandsTheFileOver) {
  struct Case {
    std::uint64_t ranMs;
    bool runTimeKnown;
    bool handedOff;
  } cases[] = {{1999, true, true}, {2000, true, false}, {1999, false, true}, {2000, false, false}};
  for (const Case& c : cases) {
    WatchJob f;
    f.clock.monotonicMs -= 5000;  // back to the editor's start
    f.clock.monotonicMs += c.ranMs;
    f.EndEditor();
    // A platform that cannot tell how long it ran: the job's own clock decides.
    if (!c.runTimeKnown) f.launcher.processes[kEditor].ranMs.reset();
    f.clock.monotonicMs += c.runTimeKnown ? 60000 : 0;  // a later tick: the run time counts, not the tick's time
    f.NextRunner();
    f.view.Tick();
    EXPECT_EQ(f.job->Phase(), c.handedOff ? JobPhase::HandedOff : JobPhase::Ending)
        << c.ranMs << (c.runTimeKnown ? " known" : " unknown");
  }
}

TEST(Watch, TheEditorsHandleIsGivenBackAtItsEndAtAHandOffAndAtFertig) {
  enum How { End, HandOff, Fertig };
  for (How how : {End, HandOff, Fertig}) {
    WatchJob f;
    if (how == HandOff) f.clock.monotonicMs -= 4000;
    if (how != Fertig) f.EndEditor();
    f.NextRunner();
    f.NextRunner();
    if (how == Fertig)
      f.job->FinishJob();
    else
      f.view.Tick();
    EXPECT_EQ(std::count(f.launcher.released.begin(), f.launcher.released.end(), kEditor), 1) << how;
    EXPECT_EQ(f.job->EditorProcess(), 0u) << how;
    EXPECT_EQ(f.view.editorHandle, "0") << how;
  }
}

TEST(Watch, EverySaveIsWrittenBackEvenWithinOneDateStep) {
  WatchJob f;
  // Three saves within the same second: the file's date does not move.
  for (int save = 1; save <= 3; ++save) {
    f.files.Save(kFile);
    f.NextRunner();
    f.view.Tick();
    EXPECT_EQ(f.RunnerCommands().size(), static_cast<std::size_t>(save));
    EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
  }
  f.view.Tick();  // nothing new
  EXPECT_EQ(f.RunnerCommands().size(), 3u);
}

TEST(Watch, AChangeShowsItsStateFirstAndWithoutAutoUpdateOnlyThat) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.files.Save(kFile);
  f.view.Tick();
  f.view.Tick();
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed);
  EXPECT_TRUE(f.RunnerCommands().empty());
  // The user's command writes it back; the watch then sees no change.
  f.NextRunner();
  f.job->WriteBack();
  f.view.Tick();
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
}

TEST(Watch, ASaveDuringAWriteBackIsWrittenBackByTheNext) {
  WatchJob f;
  f.files.Save(kFile);
  f.NextRunner(0, 3000);
  f.pump.PostAfter(1000, [&] { f.files.Save(kFile); });  // saved while the runner works
  f.view.Tick();
  ASSERT_EQ(f.RunnerCommands().size(), 1u);
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands().size(), 2u);
}

TEST(Watch, AFailedWriteBackIsNotRetriedByTheWatchButStaysPending) {
  WatchJob f;
  f.files.Save(kFile);
  f.NextRunner(1);
  f.view.Tick();
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  f.view.Tick();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands().size(), 1u) << "no retry on every tick";
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed);

  // The editor ends: the pending change is written back, then the final FOP.
  f.EndEditor();
  f.NextRunner();
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand, kFinalCommand}));
}

TEST(Watch, AFailedWriteBackIsTriedAgainAtTheNextSave) {
  WatchJob f;
  f.files.Save(kFile);
  f.NextRunner(1);
  f.view.Tick();
  f.files.Save(kFile);
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands().size(), 2u);
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
}

TEST(Watch, AFileThatVanishesIsNoChangeUntilItComesBackChanged) {
  WatchJob f;
  const FileStamp before = f.files.Peek(kFile).stamp;
  f.files.stamps[kFile] = FileStamp{};  // deleted, or a folder now
  f.files.dates[kFile] = 0;
  f.view.Tick();
  EXPECT_TRUE(f.RunnerCommands().empty());
  f.files.stamps[kFile] = before;  // renamed back as it was
  f.view.Tick();
  EXPECT_TRUE(f.RunnerCommands().empty());
  f.files.Save(kFile);  // replaced by a new one
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands().size(), 1u);
}

// --- A save still being written ----------------------------------------------

const std::string kStillWriting = "Datei " + kFile + " wird noch geschrieben, Aktualisierung wartet.";
const std::string kLeftOpen = "Datei " + kFile + " bleibt geöffnet, Aktualisierung ohne Warten.";

TEST(SaveInProgress, WaitsWhileHeldAndChangingAndGivesUpOnAFileLeftOpenUnchanged) {
  struct LookCase {
    bool held;
    std::uint64_t write;  // the stamp's last-write time
    std::uint64_t atMs;
    SaveProgress progress;
    bool tell;
  };
  const std::vector<std::vector<LookCase>> sequences = {
      // Nobody writes: whole at once, nothing to tell.
      {{false, 1, 0, SaveProgress::Whole, false}},
      // Held: told once, then waited for quietly until released.
      {{true, 1, 0, SaveProgress::Writing, true},
       {true, 2, 500, SaveProgress::Writing, false},
       {true, 3, 9999, SaveProgress::Writing, false},
       {false, 3, 10500, SaveProgress::Whole, false}},
      // Held and unchanged for ten seconds: left open, goes all the same.
      {{true, 1, 0, SaveProgress::Writing, true},
       {true, 1, 9999, SaveProgress::Writing, false},
       {true, 1, 10000, SaveProgress::LeftOpen, true}},
      // Each change while held counts the ten seconds afresh.
      {{true, 1, 0, SaveProgress::Writing, true},
       {true, 2, 6000, SaveProgress::Writing, false},
       {true, 2, 15999, SaveProgress::Writing, false},
       {true, 2, 16000, SaveProgress::LeftOpen, true}},
      // The next save waits afresh, and is told of again.
      {{true, 1, 0, SaveProgress::Writing, true},
       {false, 1, 500, SaveProgress::Whole, false},
       {true, 2, 20000, SaveProgress::Writing, true},
       {true, 2, 29999, SaveProgress::Writing, false}},
      // A save let go as left open stays so; the next one waits afresh.
      {{true, 1, 0, SaveProgress::Writing, true},
       {true, 1, 10000, SaveProgress::LeftOpen, true},
       {true, 1, 10001, SaveProgress::LeftOpen, false},
       {true, 2, 10500, SaveProgress::Writing, true}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    SaveInProgress save;
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      const LookCase& c = sequences[s][i];
      const SaveLook look = save.Look(c.held, FileStamp{true, c.write, 7}, c.atMs);
      EXPECT_EQ(look.progress, c.progress) << "sequence " << s << ", look " << i;
      EXPECT_EQ(look.tell, c.tell) << "sequence " << s << ", look " << i;
    }
  }
}

TEST(WholeSave, TheWatchWritesBackASaveOnlyOnceNoWriterHoldsTheFile) {
  WatchJob f;
  // Quiet ticks, and a change that no write-back follows, never look for a writer.
  f.view.Tick();
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.files.Save(kFile);
  f.view.Tick();
  EXPECT_EQ(f.files.heldChecks, 0);
  f.Edit([](JobSettings& s) { s.autoUpdate = true; });

  f.files.heldForWriting.insert(kFile);
  f.files.Save(kFile);  // truncated and written in part
  f.view.Tick();
  f.clock.monotonicMs += 500;
  f.files.Save(kFile);  // the next part
  f.view.Tick();
  f.clock.monotonicMs += 500;
  f.view.Tick();
  EXPECT_TRUE(f.RunnerCommands().empty());
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_EQ(f.Count(kStillWriting), 1) << "one line per save";
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed);
  EXPECT_TRUE(f.view.timerRunning);

  f.files.heldForWriting.clear();
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kWriteBackCommand});
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands().size(), 1u) << "once";
}

TEST(WholeSave, AnEditorThatKeepsItsFileOpenHasEverySaveWrittenBackAfterTenQuietSeconds) {
  WatchJob f;
  f.files.heldForWriting.insert(kFile);
  for (int save = 1; save <= 2; ++save) {
    f.files.Save(kFile);
    for (int tick = 0; tick < 20; ++tick) {
      f.view.Tick();
      f.clock.monotonicMs += 500;
    }
    EXPECT_EQ(f.RunnerCommands().size(), static_cast<std::size_t>(save - 1)) << "save " << save;
    f.NextRunner();
    f.view.Tick();  // ten seconds without a change
    EXPECT_EQ(f.RunnerCommands().size(), static_cast<std::size_t>(save)) << "save " << save;
    EXPECT_EQ(f.Count(kLeftOpen), save);
    EXPECT_EQ(f.Count(kStillWriting), save);
  }
}

// Where a write-back cannot be left to a later tick, it waits for the save
// in the tick's rhythm, the window live: the end handling, Fertig,
// Aktualisieren.
TEST(WholeSave, TheEndHandlingFertigAndAktualisierenWaitForTheSaveThenWriteItBack) {
  enum class By { EditorEnd, Fertig, Aktualisieren };
  for (By by : {By::EditorEnd, By::Fertig, By::Aktualisieren}) {
    WatchJob f;
    f.Edit([](JobSettings& s) { s.autoUpdate = false; });
    f.files.heldForWriting.insert(kFile);
    f.files.Save(kFile);
    const std::uint64_t released = f.clock.monotonicMs + 3200;
    f.pump.PostAt(released, [&] { f.files.heldForWriting.clear(); });
    for (int i = 0; i < 2; ++i) f.NextRunner();
    std::uint64_t askedAt = 0;
    if (by == By::EditorEnd) {
      // Asked about the whole save only.
      f.Edit([](JobSettings& s) { s.saveExit = false; });
      f.boxes.whileShown = [&] { askedAt = f.clock.monotonicMs; };
      f.EndEditor();
      f.view.Tick();
      EXPECT_GE(askedAt, released);
    } else if (by == By::Fertig) {
      f.job->FinishJob();
    } else {
      f.job->WriteBack();
      EXPECT_TRUE(f.view.timerRunning) << "the watch goes on after the wait";
    }
    const auto& launches = f.launcher.launches;
    ASSERT_GE(launches.size(), 2u);
    EXPECT_EQ(launches[1].parameters, kWriteBackCommand);
    const std::uint64_t startedAt = f.launcher.startedAtMs.at(launches[1].handle);
    EXPECT_GE(startedAt, released);
    EXPECT_LE(startedAt, released + 500) << "within one interval of the release";
    EXPECT_EQ(f.Count(kStillWriting), 1);
    if (by == By::EditorEnd) {
      EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kFinalCommand}));
      EXPECT_EQ(f.boxes.shown.size(), 1u);
    }
    if (by != By::Aktualisieren) {
      EXPECT_EQ(f.app.quitRequests, 1);
    }
  }
}

TEST(WholeSave, TheEndHandlingWritesBackAFileLeftOpenAfterTenQuietSeconds) {
  WatchJob f;
  f.files.heldForWriting.insert(kFile);
  f.files.Save(kFile);
  f.EndEditor();
  f.NextRunner();
  f.NextRunner();
  const std::uint64_t ended = f.clock.monotonicMs;
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kFinalCommand}));
  EXPECT_GE(f.clock.monotonicMs - ended, kHeldOpenStillMs);
  EXPECT_LT(f.clock.monotonicMs - ended, kHeldOpenStillMs + 1000);
  EXPECT_EQ(f.Count(kLeftOpen), 1);
  EXPECT_EQ(f.app.quitRequests, 1);
}

TEST(WholeSave, VerwerfenWhileTheEndHandlingWaitsEndsTheRunWithNoFop) {
  WatchJob f;
  f.files.heldForWriting.insert(kFile);
  f.files.Save(kFile);
  f.EndEditor();
  f.pump.PostAfter(1200, [&] { f.job->Handle(JobEvent::Discard); });
  f.view.Tick();
  EXPECT_TRUE(f.RunnerCommands().empty());
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_EQ(f.job->Phase(), JobPhase::Ending);
}

TEST(EditorEnd, TheEndHandlingRunsOnceWithTheFinalFopAndAutoExit) {
  WatchJob f;
  f.EndEditor();
  f.NextRunner();
  EXPECT_TRUE(f.view.Tick());
  EXPECT_EQ(f.LogTexts().back(), "editor.exe geschlossen");
  EXPECT_EQ(f.view.editorHandle, "0");
  EXPECT_EQ(f.view.caption, "Kolvareno");
  EXPECT_FALSE(f.view.timerRunning);
  EXPECT_EQ(f.view.statePicture, StatePicture::NoEditor);
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kFinalCommand}) << "no change: no write-back";
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_FALSE(f.view.Tick());
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 1);
}

TEST(EditorEnd, WritesBackOrAsksAsTheSettingsSay) {
  struct Case {
    bool autoUpdate, saveExit, changed;
    BoxResult answer;
    bool asks, writesBack;
  } cases[] = {
      {true, false, true, BoxResult::Yes, false, true},  {false, true, true, BoxResult::Yes, false, true},
      {false, false, true, BoxResult::Yes, true, true},  {false, false, true, BoxResult::No, true, false},
      {false, false, false, BoxResult::Yes, false, false},
  };
  for (const Case& c : cases) {
    WatchJob f;
    f.Edit([&](JobSettings& s) { s.autoUpdate = c.autoUpdate; });
    f.Edit([&](JobSettings& s) { s.saveExit = c.saveExit; });
    f.Edit([](JobSettings& s) { s.autoExit = false; });
    if (c.changed) f.files.Save(kFile);
    f.boxes.answers.push_back(c.answer);
    std::optional<StatePicture> iconWhileAsked;
    f.boxes.whileShown = [&] { iconWhileAsked = f.view.statePicture; };
    f.EndEditor();
    f.NextRunner();
    f.NextRunner();
    f.view.Tick();
    const std::string trace = std::to_string(c.autoUpdate) + std::to_string(c.saveExit) + std::to_string(c.changed);
    ASSERT_EQ(f.boxes.shown.size(), c.asks ? 1u : 0u) << trace;
    if (c.asks) {
      EXPECT_EQ(f.boxes.shown[0].text, kFile + "\rnicht aktualisiert !\r\rJetzt aktualisieren ?");
      EXPECT_EQ(f.boxes.shown[0].caption, "Warnung");
      EXPECT_EQ(f.boxes.shown[0].buttons, BoxButtons::YesNo);
      EXPECT_EQ(f.boxes.shown[0].icon, BoxIcon::Question);
      EXPECT_EQ(iconWhileAsked, StatePicture::Changed);
    }
    std::vector<std::string> expected;
    if (c.writesBack) expected.push_back(kWriteBackCommand);
    expected.push_back(kFinalCommand);  // always
    EXPECT_EQ(f.RunnerCommands(), expected) << trace;
    EXPECT_EQ(f.app.quitRequests, 0) << trace;
    EXPECT_EQ(f.view.statePicture, StatePicture::Ready) << trace;
  }
}

TEST(EditorEnd, TicksInsideItsBoxesStartNothing) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.Edit([](JobSettings& s) { s.saveExit = false; });
  f.files.Save(kFile);
  f.boxes.whileShown = [&] {
    f.view.timerRunning = true;  // however a tick might still come
    f.view.Tick();
  };
  f.EndEditor();
  f.NextRunner();
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 1);
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kFinalCommand}));
}

TEST(EditorEnd, ATickInsideTheFailureBoxDoesNotEndTheJobTwice) {
  WatchJob f;
  f.files.Save(kFile);
  f.NextRunner(1);
  int ticksInside = 0;
  f.boxes.whileShown = [&] {
    // The editor ends while the box of a failed write-back is open.
    f.EndEditor();
    if (f.view.Tick()) ++ticksInside;
  };
  f.view.Tick();
  EXPECT_EQ(ticksInside, 1);
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 0) << "not inside the box";
  f.boxes.whileShown = nullptr;
  f.NextRunner();
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 1);
  EXPECT_EQ(f.app.quitRequests, 1);
}

TEST(EditorEnd, AnEditorThatHandsTheFileOnIsWatchedUntilFertig) {
  WatchJob f;
  f.clock.monotonicMs -= 5000;  // back to the editor's start
  f.clock.monotonicMs += 300;
  f.EndEditor();  // handed the file to a running instance of itself
  f.view.Tick();
  const auto texts = f.LogTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "editor.exe sofort beendet, Datei wird weiter überwacht.");
  EXPECT_EQ(texts.back(),
            "Die Datei bleibt überwacht; Fertig beendet die Bearbeitung nach dem letzten Speichern.");
  // The window that waits for Fertig comes up from the tray, and the tray
  // icon says the same while it waits.
  EXPECT_EQ(f.app.bringUps, 1);
  EXPECT_EQ(f.tray.hint, kHandOffHint);
  EXPECT_EQ(f.app.quitRequests, 0);
  EXPECT_TRUE(f.view.timerRunning);
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 0);

  f.clock.monotonicMs += 60000;
  f.files.Save(kFile);
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kWriteBackCommand});

  // Fertig: a write-back, the final FOP the editor's end would have run, the end.
  f.NextRunner();
  f.NextRunner();
  f.job->FinishJob();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand, kFinalCommand}));
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_EQ(f.tray.hint, "Kolvareno");
  EXPECT_EQ(f.app.bringUps, 1) << "only the hand-off brings the window up";
}

// The tray's hint explains the hand-off only while the job waits for Fertig:
// a failed Fertig or Öffnen goes on waiting, an editor started again or the
// run's end give the usual hint back.
TEST(EditorEnd, TheTrayHintExplainsTheHandOffWhileTheJobWaitsForFertig) {
  enum After { FailedFertig, FailedOeffnen, Oeffnen, Verwerfen };
  for (After after : {FailedFertig, FailedOeffnen, Oeffnen, Verwerfen}) {
    WatchJob f;
    f.HandOff();
    ASSERT_EQ(f.tray.hint, kHandOffHint) << after;
    switch (after) {
      case FailedFertig:  // an error in its box gives the job back as it was
        f.NextRunner(1);
        f.boxes.whileShown = [] { throw std::runtime_error("platform error"); };
        EXPECT_THROW(f.job->FinishJob(), std::runtime_error);
        ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
        break;
      case FailedOeffnen:
        f.launcher.failLaunches = true;
        f.job->OpenEditor();
        break;
      case Oeffnen:
        f.NextEditor();
        f.job->OpenEditor();
        ASSERT_EQ(f.job->Phase(), JobPhase::Watching);
        break;
      case Verwerfen:
        f.job->Handle(JobEvent::Discard);
        break;
    }
    const bool waits = after == FailedFertig || after == FailedOeffnen;
    EXPECT_EQ(f.tray.hint, waits ? std::string(kHandOffHint) : "Kolvareno") << after;
    EXPECT_EQ(f.app.bringUps, 1) << after;
  }
}

TEST(Finish, WritesBackEvenUnchangedLeavesTheEditorAndEnds) {
  WatchJob f;
  f.NextRunner();
  f.job->FinishJob();
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kWriteBackCommand});
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_EQ(f.view.editorHandle, "0");
  EXPECT_FALSE(f.view.timerRunning);
  EXPECT_TRUE(f.launcher.processes.at(kEditor).running);
  EXPECT_EQ(f.view.caption, "Kolvareno - " + kFile);
  EXPECT_EQ(f.Count("editor.exe geschlossen"), 0);
}

TEST(Finish, FertigDuringAWriteBackGetsItsOwnWriteBackAfterIt) {
  WatchJob f;
  f.files.Save(kFile);
  f.NextRunner(0, 3000);
  f.NextRunner();
  f.pump.PostAfter(1000, [&] { f.job->FinishJob(); });
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand}));
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_FALSE(f.view.timerRunning) << "the wait must not switch the forgotten editor's watch back on";
}

TEST(Finish, VerwerfenDuringTheEndHandlingsWriteBackSkipsTheFinalFop) {
  WatchJob f;
  f.files.Save(kFile);
  f.EndEditor();
  f.NextRunner(0, 3000);
  f.NextRunner();
  f.pump.PostAfter(1000, [&] { f.app.RequestQuit(); });
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kWriteBackCommand});
  EXPECT_TRUE(f.boxes.shown.empty());
}

TEST(Open, AnEditorOpenedAfterAnEndIsWatchedAndOpenIsRefusedWhileTheEndRuns) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoExit = false; });
  f.files.Save(kFile);
  f.EndEditor();
  f.NextRunner(0, 3000);
  f.NextRunner();
  // "Öffnen" while the end handling's write-back waits: this job is ending.
  f.pump.PostAfter(1000, [&] { f.job->OpenEditor(); });
  f.view.Tick();
  EXPECT_EQ(f.launcher.launches.size(), 3u) << "editor, write-back, final FOP: no second editor";
  EXPECT_EQ(f.view.statePicture, StatePicture::Ready);
  // Once idle, Open starts a new editor, which is watched.
  f.job->OpenEditor();
  EXPECT_NE(f.job->EditorProcess(), 0u);
  EXPECT_TRUE(f.view.timerRunning);
}

TEST(Open, AnEditorOpenedDuringAWriteBackCommandsWaitIsWatched) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoExit = false; });
  f.NextRunner();
  f.EndEditor();
  f.view.Tick();  // the end, with its final FOP: idle now
  ASSERT_FALSE(f.view.timerRunning);
  // The user writes back, and opens the editor while the runner works.
  f.NextRunner(0, 3000);
  f.NextEditor();
  f.pump.PostAfter(1000, [&] { f.job->OpenEditor(); });
  f.job->WriteBack();
  EXPECT_NE(f.job->EditorProcess(), 0u);
  EXPECT_TRUE(f.view.timerRunning) << "the new editor is watched";
}

// --- Commands at every moment -------------------------------------------

// Everything the job asked of the DDE conversation, in order.
fakes::Journal DdeCalls(const fakes::Journal& journal) {
  fakes::Journal calls;
  for (const std::string& entry : journal)
    if (entry.rfind("dde ", 0) == 0) calls.push_back(entry);
  return calls;
}

TEST(Discard, EndsTheJobWhereverItComesAndNothingStartsAfterIt) {
  enum Where { WatchFailureBox, EndQuestion, EndFailureBox };
  for (Where where : {WatchFailureBox, EndQuestion, EndFailureBox}) {
    WatchJob f;
    f.files.Save(kFile);
    int boxes = 0;
    // Verwerfen from the tray menu inside the box that is open.
    f.boxes.whileShown = [&] {
      if (++boxes == 1) f.job->Handle(JobEvent::Discard);
    };
    std::vector<std::string> expected;
    if (where == WatchFailureBox) {
      f.NextRunner(1);
      f.view.Tick();
      expected = {kWriteBackCommand};
    } else {
      f.Edit([&](JobSettings& s) { s.autoUpdate = where == EndFailureBox; });
      f.Edit([](JobSettings& s) { s.saveExit = false; });
      f.EndEditor();
      if (where == EndFailureBox) {
        f.NextRunner(1);
        expected = {kWriteBackCommand};
      }
      f.NextRunner();
      f.view.Tick();  // the question's Yes would write back; the retry question would follow
    }
    // Whatever comes later starts nothing either.
    f.EndEditor();
    f.NextRunner();
    f.job->Timer1Timer();
    f.job->WriteBack();
    f.job->FinishJob();
    EXPECT_EQ(f.RunnerCommands(), expected) << where;
    EXPECT_EQ(boxes, 1) << where;
    EXPECT_EQ(f.app.quitRequests, 1) << where;
    EXPECT_FALSE(f.view.timerRunning) << where;
  }
}

TEST(Finish, FertigDuringTheEndHandlingLeavesItsFinalFopToRunOnceThenEnds) {
  enum Where { InItsWriteBack, InItsQuestion, TwiceAfterAHandOff };
  for (Where where : {InItsWriteBack, InItsQuestion, TwiceAfterAHandOff}) {
    WatchJob f;
    f.Edit([](JobSettings& s) { s.autoExit = false; });
    f.files.Save(kFile);
    f.NextRunner(0, 3000);
    f.NextRunner();
    if (where == InItsWriteBack) {
      f.EndEditor();
      f.pump.PostAfter(1000, [&] { f.job->FinishJob(); });
      f.view.Tick();
    } else if (where == InItsQuestion) {
      f.Edit([](JobSettings& s) { s.autoUpdate = false; });
      f.Edit([](JobSettings& s) { s.saveExit = false; });
      f.boxes.whileShown = [&] { f.job->FinishJob(); };  // from the tray menu
      f.EndEditor();
      f.view.Tick();
    } else {
      f.Edit([](JobSettings& s) { s.autoUpdate = false; });
      f.HandOff();
      ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
      f.pump.PostAfter(1000, [&] { f.job->FinishJob(); });  // pressed again during its write-back
      f.job->FinishJob();
    }
    EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kFinalCommand})) << where;
    EXPECT_EQ(f.app.quitRequests, 1) << where;
  }
}

TEST(Finish, FertigWritesBackOnlyOnceAFopIsDoneAndOpenStartsNothingMeanwhile) {
  WatchJob f;
  f.NextRunner(0, 3000);
  f.pump.PostAfter(1000, [&] {
    f.job->OpenEditor();
    f.job->Handle(JobEvent::Open);
  });
  f.job->FinishJob();
  EXPECT_EQ(f.launcher.launches.size(), 2u) << "the editor and Fertig's write-back, no second editor";
  EXPECT_EQ(f.app.quitRequests, 1);
}

TEST(FinalFop, NoWriteBackRunsBesideItOrAfterIt) {
  {
    WatchJob f;  // through the runner
    f.EndEditor();
    f.NextRunner(0, 3000);
    f.NextRunner();
    f.pump.PostAfter(1000, [&] { f.job->WriteBack(); });
    f.view.Tick();
    EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kFinalCommand});
  }
  {
    WatchJob f;  // over DDE: a second request would cut the final FOP's conversation
    f.Edit([](JobSettings& s) { s.ddeMode = "ddesrvname"; });
    f.Edit([](JobSettings& s) { s.ddeServer = "abasdde"; });
    f.dde.duringRequest = [&] { f.job->WriteBack(); };
    f.EndEditor();
    f.view.Tick();
    EXPECT_EQ(DdeCalls(f.journal), (fakes::Journal{"dde set abasdde|COMMAND", "dde open",
                                                    "dde request " + kFinalCommand, "dde close"}));
  }
}

TEST(Finish, AnErrorInsideTheWriteBackBeforeAQueuedFertigLeavesFertigWorking) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.ddeMode = "ddesrvname"; });
  f.Edit([](JobSettings& s) { s.ddeServer = "abasdde"; });
  int requests = 0;
  f.dde.duringRequest = [&] {
    ++requests;
    if (requests == 1) f.job->FinishJob();  // Fertig inside the watch's write-back
    if (requests == 2) throw std::runtime_error("platform error");  // in Fertig's own
  };
  f.files.Save(kFile);
  EXPECT_THROW(f.view.Tick(), std::runtime_error);
  EXPECT_EQ(f.job->Phase(), JobPhase::Watching);
  EXPECT_TRUE(f.view.timerRunning);
  EXPECT_EQ(f.app.quitRequests, 0);
  f.dde.duringRequest = nullptr;
  f.job->FinishJob();
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_EQ(f.LogTexts().back(), "Datei " + kFile + " aktualisiert.");
}

TEST(Finish, AnErrorInTheFinalFopOfAQueuedFertigLeavesFertigWorking) {
  WatchJob f;
  f.HandOff();  // Fertig owes the final FOP
  ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
  f.Edit([](JobSettings& s) { s.ddeMode = "ddesrvname"; });
  f.Edit([](JobSettings& s) { s.ddeServer = "abasdde"; });
  f.files.Save(kFile);
  int requests = 0;
  f.dde.duringRequest = [&] {
    ++requests;
    if (requests == 1) f.job->FinishJob();  // inside the watch's write-back
    if (requests == 3) throw std::runtime_error("platform error");  // the final FOP
  };
  EXPECT_THROW(f.view.Tick(), std::runtime_error);
  EXPECT_EQ(f.job->Phase(), JobPhase::HandedOff);
  f.dde.duringRequest = nullptr;
  f.job->FinishJob();
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_EQ(DdeCalls(f.journal).back(), "dde close");
  EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "dde request " + kFinalCommand), 2);
}

// Wherever a failed write-back is followed by the final FOP or the end of
// the run, the user may try again, and again while it fails; No goes on as
// before.
TEST(LastWriteBack, AFailureAsksWhetherToTryAgainBeforeTheFinalFopOrTheEnd) {
  const std::string retry = kFile + "\rwurde NICHT aktualisiert !\r\rNochmal versuchen ?";
  enum Where { EditorEnd, FertigWhileTheEditorRuns, FertigAfterAHandOff, FertigDuringAWatchWriteBack,
               FertigDuringTheEndHandling };
  struct Case {
    std::vector<std::uint32_t> runnerStatuses;  // the last write-backs' in turn
    std::vector<BoxResult> retryAnswers;
  } cases[] = {
      {{0}, {}},                                  // written back: no question
      {{1}, {BoxResult::No}},                     // No: on as before
      {{1, 0}, {BoxResult::Yes}},                 // Yes: once more, written back
      {{1, 1}, {BoxResult::Yes, BoxResult::No}},  // failed again: asked again
  };
  for (Where where : {EditorEnd, FertigWhileTheEditorRuns, FertigAfterAHandOff, FertigDuringAWatchWriteBack,
                      FertigDuringTheEndHandling}) {
    for (const Case& c : cases) {
      WatchJob f;
      f.Edit([](JobSettings& s) { s.autoExit = false; });
      std::vector<std::string> expected;
      if (where == FertigAfterAHandOff) {
        f.HandOff();
        ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
      }
      if (where == FertigDuringAWatchWriteBack) {
        f.NextRunner(0, 3000);
        expected.push_back(kWriteBackCommand);
      }
      // Fertig during the end handling comes while its first write-back waits.
      for (std::size_t i = 0; i < c.runnerStatuses.size(); ++i)
        f.NextRunner(c.runnerStatuses[i], where == FertigDuringTheEndHandling && i == 0 ? 3000 : 100);
      f.NextRunner();  // the final FOP
      for (BoxResult answer : c.retryAnswers) {
        f.boxes.answers.push_back(BoxResult::Ok);  // "Fehler beim Aktualisieren" first
        f.boxes.answers.push_back(answer);
      }
      if (where == FertigDuringAWatchWriteBack || where == FertigDuringTheEndHandling)
        f.pump.PostAfter(1000, [&] { f.job->FinishJob(); });
      f.files.Save(kFile);
      if (where == EditorEnd || where == FertigDuringTheEndHandling) f.EndEditor();
      if (where == FertigWhileTheEditorRuns || where == FertigAfterAHandOff)
        f.job->FinishJob();
      else
        f.view.Tick();
      expected.insert(expected.end(), c.runnerStatuses.size(), kWriteBackCommand);
      if (where != FertigWhileTheEditorRuns && where != FertigDuringAWatchWriteBack) expected.push_back(kFinalCommand);
      const std::string trace = std::to_string(where) + "/" + std::to_string(c.runnerStatuses.size());
      EXPECT_EQ(f.RunnerCommands(), expected) << trace;
      std::vector<ShownBox> questions;
      for (const ShownBox& box : f.boxes.shown)
        if (box.buttons == BoxButtons::YesNo) questions.push_back(box);
      ASSERT_EQ(questions.size(), c.retryAnswers.size()) << trace;
      for (const ShownBox& question : questions) {
        EXPECT_EQ(question.text, retry);
        EXPECT_EQ(question.caption, "Warnung");
        EXPECT_EQ(question.icon, BoxIcon::Question);
      }
      EXPECT_EQ(f.app.quitRequests, where == EditorEnd ? 0 : 1) << trace;
    }
  }
}

// After a hand-off the job holds no editor: Öffnen starts one, which is
// watched from then on, and a save not yet written back stays pending.
TEST(Open, OeffnenAfterAHandOffStartsTheEditorAgainAndKeepsAPendingSave) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.HandOff();
  ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
  f.files.Save(kFile);
  f.view.Tick();
  ASSERT_EQ(f.view.statePicture, StatePicture::Changed);

  f.NextEditor();
  f.job->OpenEditor();
  ASSERT_EQ(f.launcher.launches.size(), 2u);
  const ProcessHandle second = f.launcher.launches[1].handle;
  EXPECT_EQ(f.job->EditorProcess(), second);
  EXPECT_EQ(f.job->Phase(), JobPhase::Watching);
  EXPECT_TRUE(f.view.timerRunning);

  // Its end is the end handling's, with the save still to be written back.
  f.clock.monotonicMs += 5000;
  f.launcher.EndProcess(second, 0);
  f.NextRunner();
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kFinalCommand}));
  EXPECT_EQ(f.app.quitRequests, 1);
}

// The other instance of the editor still holds the file when the editor
// cannot be started again: the file stays watched, its pending save stays
// pending, and Fertig still owes the final FOP.
TEST(Open, AFailedOeffnenAfterAHandOffKeepsWatchingTheFile) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.HandOff();
  ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
  f.files.Save(kFile);
  f.view.Tick();
  ASSERT_EQ(f.view.statePicture, StatePicture::Changed);

  f.launcher.failLaunches = true;
  f.job->OpenEditor();
  f.launcher.failLaunches = false;
  EXPECT_EQ(f.LogTexts().back(), "Öffnen editor.exe gescheitert.");
  EXPECT_EQ(f.view.statePicture, StatePicture::NoEditor);
  EXPECT_EQ(f.job->Phase(), JobPhase::HandedOff);
  EXPECT_TRUE(f.view.timerRunning);
  EXPECT_EQ(f.view.caption, "Kolvareno - " + kFile) << "its file is still watched";

  // The save made before is still a change: the watch writes it back, and a later save too.
  f.Edit([](JobSettings& s) { s.autoUpdate = true; });
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
  f.files.Save(kFile);
  f.NextRunner();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand}));

  // Fertig: its write-back, the final FOP, the end.
  f.NextRunner();
  f.NextRunner();
  f.job->FinishJob();
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand, kWriteBackCommand,
                                                          kFinalCommand}));
  EXPECT_EQ(f.app.quitRequests, 1);
}

// --- A save the ERP never took --------------------------------------------

std::string KeptLine(const JobFixture& f) {
  return "Datei " + kFile + " nicht im ERP, gesichert als " + f.backups.answer.copy + ".";
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Each way a run can end, played on a job whose editor runs: a copy is kept
// exactly when the file then holds a save that the ERP does not have.
TEST(UnsentSave, IsKeptExactlyWhenTheRunEndsWithASaveTheErpNeverTook) {
  const struct Case {
    const char* what;
    std::function<void(WatchJob&)> play;
    bool kept;
  } cases[] = {
      {"a failed write-back at the editor's end, its retry declined, then AutoExit",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.EndEditor();
         f.NextRunner(1);
         f.NextRunner();
         f.boxes.answers = {BoxResult::Ok, BoxResult::No};
         f.view.Tick();
       },
       true},
      {"Fertig whose write-back failed, its retry declined",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.NextRunner(1);
         f.boxes.answers = {BoxResult::Ok, BoxResult::No};
         f.job->FinishJob();
       },
       true},
      {"No at the end handling's question, then AutoExit",
       [](WatchJob& f) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.Edit([](JobSettings& s) { s.saveExit = false; });
         f.files.Save(kFile);
         f.EndEditor();
         f.NextRunner();
         f.boxes.answers = {BoxResult::No};
         f.view.Tick();
       },
       true},
      {"a change pending at Verwerfen",
       [](WatchJob& f) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.files.Save(kFile);
         f.view.Tick();
         f.job->Handle(JobEvent::Discard);
       },
       true},
      {"Verwerfen while the runner of the save's write-back still works",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.NextRunner(0, 3000);
         f.pump.PostAfter(1000, [&f] { f.job->Handle(JobEvent::Discard); });
         f.view.Tick();
       },
       true},
      {"the end of the run met inside the runner's wait",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.NextRunner(0, 3000);
         f.pump.PostAfter(1000, [&f] { f.app.RequestQuit(); });
         f.view.Tick();
       },
       true},
      // The editor's end left the save out; Öffnen after it starts a new
      // editor on the same edit, and the ERP still lacks that save.
      {"a save declined at an editor's end, the editor opened again, then Verwerfen",
       [](WatchJob& f) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.Edit([](JobSettings& s) { s.saveExit = false; });
         f.Edit([](JobSettings& s) { s.autoExit = false; });
         f.files.Save(kFile);
         f.EndEditor();
         f.NextRunner();
         f.boxes.answers = {BoxResult::No};
         f.view.Tick();
         f.NextEditor();
         f.job->OpenEditor();
         f.job->Handle(JobEvent::Discard);
       },
       true},
      {"a save pending after a hand-off and a new Öffnen, then Verwerfen",
       [](WatchJob& f) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.HandOff();
         f.files.Save(kFile);
         f.NextEditor();
         f.job->OpenEditor();
         f.job->Handle(JobEvent::Discard);
       },
       true},
      {"the editor's end without a change",
       [](WatchJob& f) {
         f.EndEditor();
         f.NextRunner();
         f.view.Tick();
       },
       false},
      {"the editor's end writing the last save back",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.EndEditor();
         f.NextRunner();
         f.NextRunner();
         f.view.Tick();
       },
       false},
      {"a failed write-back at the editor's end that its retry wrote back",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.EndEditor();
         f.NextRunner(1);
         f.NextRunner();
         f.NextRunner();
         f.boxes.answers = {BoxResult::Ok, BoxResult::Yes};
         f.view.Tick();
       },
       false},
      {"a save written back by the watch, then Fertig",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.NextRunner();
         f.view.Tick();
         f.NextRunner();
         f.job->FinishJob();
       },
       false},
      {"a save written back by the watch, then Verwerfen",
       [](WatchJob& f) {
         f.files.Save(kFile);
         f.NextRunner();
         f.view.Tick();
         f.job->Handle(JobEvent::Discard);
       },
       false},
      {"Verwerfen with the file gone",
       [](WatchJob& f) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.files.Save(kFile);
         f.view.Tick();
         f.files.stamps.erase(kFile);
         f.files.dates.erase(kFile);
         f.job->Handle(JobEvent::Discard);
       },
       false},
  };
  for (const Case& c : cases) {
    WatchJob f;
    c.play(f);
    ASSERT_EQ(f.job->Phase(), JobPhase::Ending) << c.what;
    EXPECT_EQ(f.app.quitRequests, 1) << c.what;
    ASSERT_EQ(f.backups.requests.size(), c.kept ? 1u : 0u) << c.what;
    const std::vector<std::string> log = f.LogTexts();
    EXPECT_EQ(CountContaining(log, "nicht im ERP"), c.kept ? 1 : 0) << c.what;
    if (!c.kept) continue;
    EXPECT_EQ(f.backups.requests[0].fileName, kFile) << c.what;
    EXPECT_EQ(std::count(log.begin(), log.end(), KeptLine(f)), 1) << c.what;
  }
}

// The copy is named after the moment the run ends, in local time; one that
// cannot be made is logged, with the reason where there is one, and the run
// ends all the same.
TEST(UnsentSave, TheCopyTakesTheEndsLocalTimeAndAFailedCopyOnlyLogs) {
  const struct Case {
    BackupOutcome outcome;
    std::string line;
  } cases[] = {
      {{"C:\\Lokal\\Kolvareno\\Sicherung\\2027-01-02 03-04-05 auftrag.txt", ""},
       "Datei " + kFile + " nicht im ERP, gesichert als C:\\Lokal\\Kolvareno\\Sicherung\\2027-01-02 03-04-05 auftrag.txt."},
      {{"", "Ordner C:\\Lokal\\Kolvareno\\Sicherung\\ kann nicht angelegt werden"},
       "Datei " + kFile + " nicht im ERP, Sicherung gescheitert: Ordner C:\\Lokal\\Kolvareno\\Sicherung\\ kann nicht "
                          "angelegt werden."},
      {{"", ""}, "Datei " + kFile + " nicht im ERP, Sicherung gescheitert."},
  };
  for (const Case& c : cases) {
    WatchJob f;
    f.Edit([](JobSettings& s) { s.autoUpdate = false; });
    f.files.Save(kFile);
    f.clock.now = EncodeDateTime({2027, 1, 2, 3, 4, 5, 678});
    f.backups.answer = c.outcome;
    f.job->Handle(JobEvent::Discard);
    ASSERT_EQ(f.backups.requests.size(), 1u);
    const DateTimeParts& time = f.backups.requests[0].time;
    EXPECT_EQ(std::vector<int>({time.year, time.month, time.day, time.hour, time.minute, time.second}),
              std::vector<int>({2027, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.LogTexts().back(), c.line);
    EXPECT_EQ(f.job->Phase(), JobPhase::Ending);
    EXPECT_EQ(f.app.quitRequests, 1);
    // Nothing more is asked for however the end is met again.
    f.job->Handle(JobEvent::Discard);
    f.job->FinishJob();
    EXPECT_EQ(f.backups.requests.size(), 1u);
  }
}

// The final FOP closes the edit in the ERP, when the ERP client may delete
// its file: a save the ERP never took is copied before it starts, with
// AutoExit on or off, at the editor's end and at Fertig after a hand-off.
TEST(UnsentSave, IsKeptBeforeTheFinalFopThatMayDeleteTheFile) {
  enum class By { EditorEnd, EditorEndWithoutAutoExit, FertigAfterAHandOff };
  for (By by : {By::EditorEnd, By::EditorEndWithoutAutoExit, By::FertigAfterAHandOff}) {
    WatchJob f;
    f.Edit([&](JobSettings& s) { s.autoExit = by != By::EditorEndWithoutAutoExit; });
    std::size_t copiesAtTheFinalFop = 99;
    f.launcher.whileLaunching = [&](const std::string&, const std::string& parameters) {
      if (parameters != kFinalCommand) return;
      copiesAtTheFinalFop = f.backups.requests.size();
      f.files.stamps.erase(kFile);
      f.files.dates.erase(kFile);
    };
    if (by == By::FertigAfterAHandOff) f.HandOff();
    f.files.Save(kFile);
    f.NextRunner(1);  // the write-back fails
    f.NextRunner();
    f.boxes.answers = {BoxResult::Ok, BoxResult::No};  // and is not tried again
    if (by == By::FertigAfterAHandOff) {
      f.job->FinishJob();
    } else {
      f.EndEditor();
      f.view.Tick();
    }
    EXPECT_EQ(copiesAtTheFinalFop, 1u) << static_cast<int>(by);
    EXPECT_EQ(f.backups.requests.size(), 1u) << static_cast<int>(by);
    EXPECT_EQ(CountContaining(f.LogTexts(), "nicht im ERP, gesichert als"), 1) << static_cast<int>(by);
    // Without AutoExit the end handling is done and the job idle: nothing
    // is left for the program's end to copy.
    EXPECT_EQ(f.job->Phase(), by == By::EditorEndWithoutAutoExit ? JobPhase::Idle : JobPhase::Ending);
    f.job->Handle(JobEvent::Discard);
    EXPECT_EQ(f.backups.requests.size(), 1u) << static_cast<int>(by);
  }
}

// Verwerfen while the end handling's final FOP runs ends the run there: the
// job neither goes back to idle nor starts an editor for Öffnen after it.
TEST(EditorEnd, VerwerfenDuringTheFinalFopWithoutAutoExitEndsTheRun) {
  WatchJob f;
  f.Edit([](JobSettings& s) { s.autoExit = false; });
  f.NextRunner(0, 3000);
  f.pump.PostAfter(1000, [&f] { f.job->Handle(JobEvent::Discard); });
  f.EndEditor();
  f.view.Tick();
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kFinalCommand});
  EXPECT_EQ(f.job->Phase(), JobPhase::Ending);
  const std::size_t launches = f.launcher.launches.size();
  f.NextEditor();
  f.job->OpenEditor();
  EXPECT_EQ(f.launcher.launches.size(), launches);
  EXPECT_EQ(f.app.quitRequests, 1);
}

// Verwerfen, the close box and the session's end copy only a whole save: one
// still being written is waited for, the window live, for as long as a
// write-back would wait for a file left open.
TEST(UnsentSave, ASaveStillBeingWrittenIsWaitedForBeforeItIsCopied) {
  const struct Case {
    const char* what;
    std::uint64_t writtenForMs;  // how long the editor keeps writing
    bool wholeAtTheCopy;
  } cases[] = {
      {"a save that ends after 2.5 s", 2500, true},
      {"a save that goes on for a minute is copied after ten seconds", 60000, false},
  };
  for (const Case& c : cases) {
    WatchJob f;
    f.Edit([](JobSettings& s) { s.autoUpdate = false; });
    f.Edit([](JobSettings& s) { s.interval = 60000; });
    f.files.heldForWriting.insert(kFile);
    f.files.Save(kFile);
    const std::uint64_t start = f.clock.monotonicMs;
    // The editor goes on writing parts of the save, every 300 ms.
    std::function<void()> writePart = [&] {
      if (f.clock.monotonicMs - start >= c.writtenForMs) {
        f.files.heldForWriting.clear();
        f.files.Save(kFile);
        return;
      }
      f.files.Save(kFile);
      f.pump.PostAfter(300, writePart);
    };
    f.pump.PostAfter(300, writePart);
    bool wholeAtTheCopy = false;
    std::uint64_t copiedAfter = 0;
    f.backups.whileKeeping = [&] {
      wholeAtTheCopy = f.files.heldForWriting.empty();
      copiedAfter = f.clock.monotonicMs - start;
    };
    f.job->Handle(JobEvent::Discard);
    ASSERT_EQ(f.backups.requests.size(), 1u) << c.what;
    EXPECT_EQ(wholeAtTheCopy, c.wholeAtTheCopy) << c.what;
    EXPECT_LE(copiedAfter, c.wholeAtTheCopy ? c.writtenForMs + 500 : 10000u) << c.what;
    EXPECT_EQ(f.app.quitRequests, 1) << c.what;
    EXPECT_EQ(f.Count("Datei " + kFile + " wird noch geschrieben, Sicherung wartet."), 1) << c.what;
  }
}

// A run that never opened the editor has no export to go by: whatever
// Aktualisieren did, its end keeps nothing.
TEST(UnsentSave, NothingIsKeptWithoutAnOpen) {
  RunnerJob f(kFile);
  f.files.Save(kFile);
  f.NextRunner();
  f.job->WriteBack();
  f.files.Save(kFile);
  f.job->Handle(JobEvent::Discard);
  EXPECT_TRUE(f.backups.requests.empty());
}

}  // namespace
}  // namespace kolvareno
