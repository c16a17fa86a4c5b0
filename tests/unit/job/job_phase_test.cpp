// The job's decision table walked row by row against the running job: each
// phase is reached as a user reaches it, each command and the tick come at
// that moment (directly, inside a FOP's wait or inside a box), and what the
// job then does is compared with the same run without them. What it should
// do is written down here, from what the user expects of the window, apart
// from the table: a wrong cell there differs from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes/editing_job.h"
#include "job/job_phase.h"

namespace kolvareno {
namespace {

using fakes::EditingJob;
using fakes::kFile;
using fakes::kRunner;
using fakes::kWriteBackCommand;
constexpr std::uint64_t kLong = 3000;

// The edit with AutoExit and SaveExit off. A question that the walk does
// not answer itself is answered No, so that a write-back that fails is not
// tried again and again.
EditingJob::Setup Walked() {
  EditingJob::Setup setup;
  setup.saveExit = false;
  setup.autoExit = false;
  setup.unanswered = BoxResult::No;
  return setup;
}

struct GateJob : EditingJob {
  GateJob() : EditingJob(Walked()) {}
};

using Fire = std::function<void(GateJob&)>;

// What the user expects of a command, or of the watch's tick, with the job
// in `phase` and `running` in the one FOP slot.
JobAct UserExpects(JobPhase phase, JobEvent event, RunningFop running) {
  const bool ending = phase == JobPhase::Ending;
  // While the editor is being started only the end, Parameter and Hilfe act.
  if (phase == JobPhase::Opening) {
    switch (event) {
      case JobEvent::SaveSettings:
      case JobEvent::Help: return JobAct::Run;
      case JobEvent::Discard:
      case JobEvent::SessionEnds: return JobAct::End;
      default: return JobAct::Refuse;
    }
  }
  // The end handling and the finish with no FOP running stand at a question.
  const bool atQuestion =
      (phase == JobPhase::EndHandling || phase == JobPhase::Finishing) && running == RunningFop::None;
  switch (event) {
    case JobEvent::SaveSettings:
    case JobEvent::Help:
      // Parameter and Hilfe leave the job alone: at once, at any moment.
      return JobAct::Run;
    case JobEvent::Discard:
    case JobEvent::SessionEnds:
      // Verwerfen and the session's end end the run from wherever it
      // stands, even inside a wait or a box; a run on its way out already
      // has nothing left to end.
      return ending ? JobAct::Refuse : JobAct::End;
    case JobEvent::Tick:
      // The watch looks only while an editor or its handed-over file is
      // watched, and never beside a FOP: the running write-back takes any
      // further save along.
      return (phase == JobPhase::Watching || phase == JobPhase::HandedOff) && running == RunningFop::None
                 ? JobAct::Run
                 : JobAct::Refuse;
    case JobEvent::Open:
      // A new editor only where the job holds none and is not on its way
      // out: idle, or after the editor handed its file to another instance,
      // also while an Aktualisieren waits for the runner.
      return phase == JobPhase::Idle || phase == JobPhase::HandedOff ? JobAct::Run : JobAct::Refuse;
    case JobEvent::ReWrite:
      // Aktualisieren: nothing once the run ends or while the final FOP
      // closes the ERP's edit; one more write-back once a running one is
      // done or an open question is answered; else at once.
      if (ending || running == RunningFop::FinalFop) return JobAct::Refuse;
      if (running == RunningFop::WriteBack || atQuestion) return JobAct::QueueWriteBack;
      return JobAct::Run;
    case JobEvent::Ready:
      // Fertig: once is enough; during the end handling that goes on, final
      // FOP and all, and the run ends after it; during a write-back the
      // finish follows it; else the finish starts at once.
      if (ending || phase == JobPhase::Finishing) return JobAct::Refuse;
      if (phase == JobPhase::EndHandling) return JobAct::FinishAfter;
      return running == RunningFop::WriteBack ? JobAct::QueueFinish : JobAct::Run;
  }
  return JobAct::Refuse;
}

// How a cell is reached: the one way below for each, and for the end
// handling and the finish while no FOP runs also inside the question
// whether to try a failed last write-back again, answered No.
enum class Moment { First, RetryQuestion };

// How a failing cell's message names the way it was reached.
const char* Name(Moment moment) {
  switch (moment) {
    case Moment::First: return "";
    case Moment::RetryQuestion: return ", in the retry question";
  }
  return "?";
}

// Calls `fire` inside the retry question of a last write-back that failed,
// answered No; the write-back a command may queue there succeeds.
void InRetryQuestion(GateJob& f, const Fire& fire) {
  f.NextRunner(1);
  f.NextRunner();
  f.boxes.whileShown = [&] {
    if (f.boxes.shown.back().buttons != BoxButtons::YesNo) return;
    f.boxes.whileShown = nullptr;
    fire(f);
  };
}

// Brings a job into `phase` with `running`, the way `moment` says, and calls
// `fire` there. False when the job cannot be in that state that way.
bool Reach(GateJob& f, JobPhase phase, RunningFop running, Moment moment, const Fire& fire) {
  const auto inWait = [&](std::uint64_t afterMs) { f.pump.PostAfter(afterMs, [&] { fire(f); }); };
  const auto ending = [&] { f.EndEditor(); };
  if (moment == Moment::RetryQuestion) {
    if (running != RunningFop::None) return false;
    if (phase == JobPhase::EndHandling) {
      f.files.Save(kFile);
      InRetryQuestion(f, fire);
      f.NextRunner();  // the final FOP
      ending();
      f.view.Tick();
      return true;
    }
    if (phase == JobPhase::Finishing) {
      InRetryQuestion(f, fire);
      f.job->FinishJob();
      return true;
    }
    return false;
  }
  switch (phase) {
    case JobPhase::Opening:
      // Inside the shell's start of the editor, from the idle job; with a
      // write-back running, inside an Aktualisieren's wait.
      if (running == RunningFop::FinalFop) return false;
      ending();
      f.NextRunner();
      f.view.Tick();
      {
        const auto openFiring = [&] {
          f.launcher.whileLaunching = [&](const std::string&, const std::string&) {
            f.launcher.whileLaunching = nullptr;
            fire(f);
          };
          f.job->OpenEditor();
        };
        if (running == RunningFop::None) {
          f.NextEditor();
          return openFiring(), true;
        }
        f.NextRunner(0, kLong);
        f.NextEditor();
        f.pump.PostAfter(1000, openFiring);
        f.job->WriteBack();
        return true;
      }
    case JobPhase::Idle:
      if (running == RunningFop::FinalFop) return false;
      ending();
      f.NextRunner();
      f.view.Tick();  // the end handling's final FOP: idle now
      if (running == RunningFop::None) return fire(f), true;
      f.NextRunner(0, kLong);
      inWait(1000);
      f.job->WriteBack();
      return true;
    case JobPhase::Watching:
    case JobPhase::HandedOff:
      if (running == RunningFop::FinalFop) return false;
      if (phase == JobPhase::HandedOff) f.HandOff();
      if (running == RunningFop::None) return fire(f), true;
      f.files.Save(kFile);
      f.NextRunner(0, kLong);
      inWait(1000);
      f.view.Tick();
      return true;
    case JobPhase::EndHandling:
      if (running == RunningFop::None) {
        // Inside its question, answered No: whatever writes back is the command's.
        f.Edit([](JobSettings& s) { s.autoUpdate = false; });
        f.boxes.answers.push_back(BoxResult::No);
        f.files.Save(kFile);
        f.boxes.whileShown = [&] {
          f.boxes.whileShown = nullptr;
          fire(f);
        };
      } else if (running == RunningFop::WriteBack) {
        f.files.Save(kFile);
        f.NextRunner(0, kLong);
        inWait(1000);
      } else {
        f.NextRunner(0, kLong);
        inWait(1000);
      }
      ending();
      f.NextRunner();
      f.NextRunner();
      f.view.Tick();
      return true;
    case JobPhase::Finishing:
      if (running == RunningFop::None) return false;
      if (running == RunningFop::WriteBack) {
        f.NextRunner(0, kLong);
        inWait(1000);
      } else {
        f.HandOff();
        f.NextRunner();
        f.NextRunner(0, kLong);
        inWait(1000);
      }
      f.job->FinishJob();
      return true;
    case JobPhase::Ending:
      if (running == RunningFop::None) {
        f.job->Handle(JobEvent::Discard);
        return fire(f), true;
      }
      // Verwerfen inside a runner's wait, and the command right behind it,
      // before the wait has seen the end.
      f.pump.PostAfter(1000, [&] {
        f.job->Handle(JobEvent::Discard);
        fire(f);
      });
      f.NextRunner(0, kLong);
      if (running == RunningFop::WriteBack)
        f.files.Save(kFile);
      else
        ending();  // nothing saved: the end handling's final FOP at once
      f.view.Tick();
      return true;
  }
  return false;
}

struct Outcome {
  std::vector<std::string> runs;  // "editor", "write-back", "final" in start order
  // Write-backs at the end of a later editor that saved nothing, opened once
  // the job is idle: none, unless a request outlived the job's own end.
  int laterWriteBacks = 0;
  int quits = 0;
  int quitsRightAfterFire = 0;  // the end asked for by the event itself, not by what follows it
  int helps = 0;
  int flushes = 0;
  std::size_t startedDuringFire = 0;
  JobPhase phaseAtFire = JobPhase::Idle;
  RunningFop runningAtFire = RunningFop::None;
};

// What each launch after the first editor was.
std::vector<std::string> Runs(const GateJob& f, std::size_t from = 1) {
  std::vector<std::string> runs;
  for (std::size_t i = from; i < f.launcher.launches.size(); ++i) {
    const auto& launch = f.launcher.launches[i];
    runs.push_back(launch.program != kRunner                   ? "editor"
                   : launch.parameters == kWriteBackCommand ? "write-back"
                                                            : "final");
  }
  return runs;
}

int Count(const std::vector<std::string>& runs, const std::string& what) {
  return static_cast<int>(std::count(runs.begin(), runs.end(), what));
}

Outcome Play(JobPhase phase, RunningFop running, Moment moment, JobEvent event, bool withEvent, bool& reached) {
  GateJob f;
  Outcome o;
  const Fire fire = [&](GateJob& job) {
    o.phaseAtFire = job.job->Phase();
    o.runningAtFire = job.job->Running();
    const std::size_t before = job.launcher.launches.size();
    // A tick finds a new save; the run without it has the save all the same.
    if (event == JobEvent::Tick) job.files.Save(kFile);
    if (withEvent) {
      if (event == JobEvent::Tick) {
        job.job->Timer1Timer();
      } else {
        job.job->Handle(event);
      }
    }
    o.startedDuringFire = job.launcher.launches.size() - before;
    o.quitsRightAfterFire = job.app.quitRequests;
  };
  reached = Reach(f, phase, running, moment, fire);
  o.runs = Runs(f);
  o.quits = f.app.quitRequests;
  o.helps = f.help.shows;
  o.flushes = f.profiles.flushes;
  if (reached && f.job->Phase() == JobPhase::Idle) {
    const std::size_t later = f.launcher.launches.size();
    f.boxes.whileShown = nullptr;
    f.launcher.lifetimes.clear();
    f.job->OpenEditor();
    f.clock.monotonicMs += 5000;  // past a hand-off
    f.launcher.EndProcess(f.job->EditorProcess(), 0);
    f.NextRunner();
    f.NextRunner();
    f.view.Tick();
    o.laterWriteBacks = Count(Runs(f, later), "write-back");
  }
  return o;
}

// Plays one cell of a row, reached the way `moment` says, with and without
// its event, and counts it in `walked` when the job can be there that way.
// Both the job and the table must do what the user expects there.
void CheckCell(const JobRule& rule, RunningFop running, Moment moment, int& walked) {
  bool reached = false;
  const Outcome without = Play(rule.phase, running, moment, rule.event, false, reached);
  if (!reached) return;  // a state the job never has, or not that way
  const Outcome with = Play(rule.phase, running, moment, rule.event, true, reached);
  const JobAct act = UserExpects(rule.phase, rule.event, running);
  const std::string where = std::string(JobPhaseName(rule.phase)) + " x " + JobEventName(rule.event) +
                            ", running " + RunningFopName(running) + Name(moment) + ", expected " + JobActName(act);
  ASSERT_EQ(with.phaseAtFire, rule.phase) << where << ": the walk reached another phase";
  ASSERT_EQ(with.runningAtFire, running) << where << ": the walk reached another FOP";
  ++walked;
  EXPECT_EQ(DecideJobEvent(rule.phase, rule.event, running), act) << where << ": the table says otherwise";
  EXPECT_EQ(with.laterWriteBacks, 0) << where << ": a request outlived the end handling or the finish";
  const int moreWriteBacks = Count(with.runs, "write-back") - Count(without.runs, "write-back");
  switch (act) {
    case JobAct::Refuse:
      EXPECT_EQ(with.runs, without.runs) << where;
      EXPECT_EQ(with.quits, without.quits) << where;
      break;
    case JobAct::End:
      EXPECT_GT(with.quitsRightAfterFire, without.quitsRightAfterFire) << where << ": the run ends at once";
      EXPECT_EQ(with.startedDuringFire, 0u) << where;
      EXPECT_LE(with.runs.size(), without.runs.size()) << where << ": nothing more starts";
      break;
    case JobAct::FinishAfter:
      EXPECT_EQ(with.runs, without.runs) << where << ": the end handling goes on as it would";
      EXPECT_EQ(Count(with.runs, "final"), 1) << where;
      EXPECT_EQ(without.quits, 0) << where;
      EXPECT_EQ(with.quits, 1) << where << ": and then the run ends";
      break;
    case JobAct::QueueWriteBack:
    case JobAct::QueueFinish:
      EXPECT_EQ(with.startedDuringFire, 0u) << where << ": nothing beside the running FOP";
      EXPECT_EQ(moreWriteBacks, 1) << where;
      if (act == JobAct::QueueFinish) {
        EXPECT_EQ(with.quits, 1) << where;
      }
      break;
    case JobAct::Run:
      switch (rule.event) {
        case JobEvent::Open:
          EXPECT_EQ(Count(with.runs, "editor"), Count(without.runs, "editor") + 1) << where;
          break;
        case JobEvent::ReWrite:
        case JobEvent::Tick:
          EXPECT_EQ(moreWriteBacks, 1) << where;
          EXPECT_GE(with.startedDuringFire, 1u) << where;
          break;
        case JobEvent::Ready:
          EXPECT_GE(moreWriteBacks, 1) << where;
          EXPECT_EQ(with.quits, 1) << where;
          break;
        case JobEvent::SaveSettings:
          EXPECT_GT(with.flushes, without.flushes) << where;
          break;
        case JobEvent::Help:
          EXPECT_EQ(with.helps, without.helps + 1) << where;
          break;
        case JobEvent::Discard:
        case JobEvent::SessionEnds:
          ADD_FAILURE() << where << ": the end ends, it does not run";
          break;
      }
      break;
  }
}

TEST(JobGate, EveryRowOfTheTableIsWhatTheJobDoes) {
  int walked = 0;
  for (const JobRule& rule : JobRules())
    for (RunningFop running : {RunningFop::None, RunningFop::WriteBack, RunningFop::FinalFop})
      for (Moment moment : {Moment::First, Moment::RetryQuestion}) CheckCell(rule, running, moment, walked);
  // Every state the job can be in, each with every event: idle, watching and
  // handed off, each with no FOP and in a write-back; the editor's start,
  // with no FOP and inside a write-back's wait; the end handling in its
  // question, in the retry question, in a write-back and in the final FOP;
  // the finish in the retry question, in a write-back and in the final FOP;
  // the end, with no FOP, in a write-back and in the final FOP.
  EXPECT_EQ(walked, 18 * static_cast<int>(kJobEventCount));
}

}  // namespace
}  // namespace kolvareno
