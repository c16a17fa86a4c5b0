// The end of the Windows session as the job takes it: the question whether
// the session may end, then its end or its calling off, at each moment of an
// edit that matters for a save the ERP may lack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "fakes/editing_job.h"

namespace kolvareno {
namespace {

using fakes::EditingJob;
using fakes::kFile;
using fakes::kWriteBackCommand;

struct SessionJob : EditingJob {
  SessionJob() : EditingJob({}) {}
  int Logged(const std::string& text) const {
    const auto texts = LogTexts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }
};

// The session's end with no FOP under way: the question keeps the copy, its
// end ends the run, and neither asks for anything twice.
TEST(SessionEnd, KeepsASaveTheErpNeverTookAndEndsTheRun) {
  const struct Case {
    const char* what;
    std::function<void(SessionJob&, const std::function<void()>& end)> play;
    bool kept;
  } cases[] = {
      {"a save not written back",
       [](SessionJob& f, const std::function<void()>& end) {
         f.Edit([](JobSettings& s) { s.autoUpdate = false; });
         f.files.Save(kFile);
         f.view.Tick();
         end();
       },
       true},
      {"a failed write-back whose box stands",
       [](SessionJob& f, const std::function<void()>& end) {
         f.files.Save(kFile);
         f.NextRunner(1);
         f.boxes.whileShown = [end, fired = false]() mutable {
           if (!std::exchange(fired, true)) end();
         };
         f.view.Tick();
       },
       true},
      {"every save in the ERP",
       [](SessionJob& f, const std::function<void()>& end) {
         f.files.Save(kFile);
         f.NextRunner();
         f.view.Tick();
         end();
       },
       false},
  };
  for (const Case& c : cases) {
    SessionJob f;
    bool mayEnd = false;
    std::size_t copiesAtTheQuestion = 0;
    c.play(f, [&] {
      mayEnd = f.job->QueryEndSession();
      copiesAtTheQuestion = f.backups.requests.size();
      f.job->EndSession(true);
    });
    EXPECT_TRUE(mayEnd) << c.what;
    EXPECT_EQ(copiesAtTheQuestion, c.kept ? 1u : 0u) << c.what << ": the text is safe before the answer";
    EXPECT_EQ(f.backups.requests.size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(f.Logged("nicht im ERP, gesichert als"), c.kept ? 1 : 0) << c.what;
    EXPECT_EQ(f.job->Phase(), JobPhase::Ending) << c.what;
    EXPECT_EQ(f.app.quitRequests, 1) << c.what;
    EXPECT_FALSE(f.view.timerRunning) << c.what;
    // Nothing starts after it, whatever comes.
    const std::size_t launches = f.launcher.launches.size();
    f.files.Save(kFile);
    f.job->WriteBack();
    f.job->FinishJob();
    f.job->OpenEditor();
    EXPECT_EQ(f.launcher.launches.size(), launches) << c.what;
  }
}

// While a FOP's runner works the session's end waits for it, held up with a
// reason; once it has ended the run ends by itself, with a copy when the
// save did not reach the ERP. Called off meanwhile, the run goes on.
TEST(SessionEnd, WaitsForTheFopInFlightAndThenEndsTheRun) {
  const struct Case {
    const char* what;
    std::uint32_t runnerExit;
    bool calledOff;
    bool kept;
    int quits;
  } cases[] = {
      {"the write-back succeeds", 0, false, false, 1},
      {"the write-back fails", 1, false, true, 1},
      {"the session's end is called off", 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SessionJob f;
    f.files.Save(kFile);
    f.NextRunner(c.runnerExit, 3000);
    bool mayEnd = true;
    std::optional<std::string> block;
    f.pump.PostAfter(1000, [&] {
      mayEnd = f.job->QueryEndSession();
      block = f.app.sessionBlock;
      if (c.calledOff) f.job->EndSession(false);
    });
    f.view.Tick();
    EXPECT_FALSE(mayEnd) << c.what;
    ASSERT_TRUE(block.has_value()) << c.what;
    EXPECT_FALSE(block->empty()) << c.what;
    EXPECT_FALSE(f.app.sessionBlock.has_value()) << c.what << ": the block goes with the FOP";
    EXPECT_EQ(f.backups.requests.size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(f.app.quitRequests, c.quits) << c.what;
    // A failed write-back is not shown to a session on its way out.
    EXPECT_TRUE(f.boxes.shown.empty()) << c.what;
    EXPECT_EQ(f.job->Phase(), c.quits ? JobPhase::Ending : JobPhase::Watching) << c.what;
  }
}

// The session ends for good while the runner still works: there is no time
// left to wait, so the save counts as not in the ERP.
TEST(SessionEnd, ItsEndDuringAFopCopiesTheSaveOnItsWay) {
  SessionJob f;
  f.files.Save(kFile);
  f.NextRunner(0, 3000);
  f.pump.PostAfter(1000, [&] {
    EXPECT_FALSE(f.job->QueryEndSession());
    f.job->EndSession(true);
  });
  f.view.Tick();
  EXPECT_EQ(f.backups.requests.size(), 1u);
  EXPECT_EQ(f.app.quitRequests, 1);
  EXPECT_FALSE(f.app.sessionBlock.has_value());
  EXPECT_TRUE(f.boxes.shown.empty());
}

// Verwerfen under the shell's own box of a failed editor start ends the run;
// the start's outcome, coming after it, does not bring the job back.
TEST(SessionEnd, AndVerwerfenDuringTheEditorsStartAreNotUndoneByIt) {
  for (bool bySession : {false, true}) {
    EditingJob f({});
    f.EndEditor();
    f.NextRunner();
    f.Edit([](JobSettings& s) { s.autoExit = false; });
    f.view.Tick();
    ASSERT_EQ(f.job->Phase(), JobPhase::Idle);
    f.launcher.failLaunches = true;
    f.launcher.whileLaunching = [&](const std::string&, const std::string&) {
      f.launcher.whileLaunching = nullptr;
      if (bySession) {
        f.job->EndSession(true);
      } else {
        f.job->Handle(JobEvent::Discard);
      }
    };
    f.job->OpenEditor();
    EXPECT_EQ(f.job->Phase(), JobPhase::Ending) << bySession;
    EXPECT_EQ(f.app.quitRequests, 1) << bySession;
  }
}

}  // namespace
}  // namespace kolvareno
