// The main window's timer and the application window's timers follow one
// rule: a setter that changes nothing leaves the running interval alone, and
// a held-back timer is armed once ticking is let go.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/app/application_timers_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/widgets/timer_win32.h"
#include "wine/harness/in_process.h"

namespace kolvareno {
namespace {

class NoBoxes : public MessageBoxes {
 public:
  BoxResult Show(const std::string&, const std::string&, BoxButtons, BoxIcon) override { return BoxResult::Ok; }
};

// One timer of either kind, with the call that lets it tick when held back.
class TimerOnTest {
 public:
  virtual ~TimerOnTest() = default;
  virtual Timer& Get() = 0;
  virtual void StartTicking() = 0;
};

// Routed as the main window routes its watch timer: the window hands its
// WM_TIMER for the id to Tick.
class WindowTimer : public TimerOnTest {
 public:
  WindowTimer(Win32Application& app, bool ticking) : app_(app), timer_(app.Handle(), kId, ticking) {
    hook_ = app.AddMessageHook([this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message != WM_TIMER || wParam != timer_.Id()) return false;
      result = 0;
      timer_.Tick();
      return true;
    });
  }
  ~WindowTimer() override { app_.RemoveMessageHook(hook_); }
  Timer& Get() override { return timer_; }
  void StartTicking() override { timer_.StartTicking(); }

 private:
  static constexpr UINT_PTR kId = 100;  // clear of the application timers' ids
  Win32Application& app_;
  Win32Timer timer_;
  MessageHookId hook_ = 0;
};

class ApplicationTimer : public TimerOnTest {
 public:
  ApplicationTimer(Win32Application& app, bool ticking) : source_(app, ticking), timer_(source_.CreateTimer()) {}
  Timer& Get() override { return *timer_; }
  void StartTicking() override { source_.StartTicking(); }

 private:
  Win32ApplicationTimers source_;
  std::unique_ptr<Timer> timer_;
};

using rig::PumpFor;

TEST(TimersUnderWine, ASetThatChangesNothingDoesNotRestartTheIntervalAndHeldTimersArmWhenLetGo) {
  struct Kind {
    const char* name;
    std::function<std::unique_ptr<TimerOnTest>(Win32Application&, bool ticking)> make;
  };
  const Kind kinds[] = {
      {"window timer",
       [](Win32Application& app, bool ticking) -> std::unique_ptr<TimerOnTest> {
         return std::make_unique<WindowTimer>(app, ticking);
       }},
      {"application timer",
       [](Win32Application& app, bool ticking) -> std::unique_ptr<TimerOnTest> {
         return std::make_unique<ApplicationTimer>(app, ticking);
       }},
  };

  // A timer that started its interval anew at every step would never come
  // round: only one that keeps running ticks within the run.
  constexpr std::int32_t kIntervalMs = 500;
  constexpr DWORD kStepMs = 100;
  constexpr int kSteps = 12;
  struct Case {
    const char* name;
    bool heldBack;
    std::function<void(TimerOnTest&, int step)> atStep;
    bool ticks;
  };
  const Case cases[] = {
      {"enabled again at every step", false, [](TimerOnTest& t, int) { t.Get().SetEnabled(true); }, true},
      {"given its interval again at every step", false, [](TimerOnTest& t, int) { t.Get().SetInterval(kIntervalMs); },
       true},
      // Shows that the steps come often enough to keep a restarted timer
      // from ticking.
      {"given another interval at every step", false,
       [](TimerOnTest& t, int step) { t.Get().SetInterval(kIntervalMs + step % 2); }, false},
      {"held back", true, [](TimerOnTest&, int) {}, false},
      {"held back, let go at the second step", true,
       [](TimerOnTest& t, int step) {
         if (step == 2) t.StartTicking();
       },
       true},
  };

  NoBoxes boxes;
  ErrorReport report{boxes};
  Win32Application app(report, "Kolvareno");
  for (const Kind& kind : kinds) {
    for (const Case& c : cases) {
      const std::unique_ptr<TimerOnTest> timer = kind.make(app, !c.heldBack);
      int ticks = 0;
      timer->Get().SetOnTick([&] { ++ticks; });
      timer->Get().SetInterval(kIntervalMs);
      timer->Get().SetEnabled(true);
      for (int step = 1; step <= kSteps; ++step) {
        PumpFor(app, kStepMs);
        c.atStep(*timer, step);
      }
      if (c.ticks)
        EXPECT_GE(ticks, 1) << kind.name << ", " << c.name;
      else
        EXPECT_EQ(ticks, 0) << kind.name << ", " << c.name;
    }
  }
}

}  // namespace
}  // namespace kolvareno
