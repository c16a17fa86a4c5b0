#include "fakes/fake_tray.h"

#include <algorithm>

namespace kolvareno::fakes {

void FakeTrayAppWindow::Hide() {
  journal_.push_back("hide");
  visible = false;
}

void FakeTrayAppWindow::ShowMinimized() {
  journal_.push_back("show minimised");
  visible = true;
}

void FakeTrayAppWindow::Minimize() {
  journal_.push_back("minimize");
  // A real window reports its new size to its hooks inside the call.
  if (iconic) return;
  iconic = true;
  Send(0x0005, 1, 0);
}

void FakeTrayAppWindow::Restore() {
  journal_.push_back("restore");
  // A window that is hidden but not iconic stays hidden, and no message is sent.
  if (!iconic) return;
  iconic = false;
  visible = true;
  Send(0x0005, 0, 0);
}

void FakeTrayAppWindow::BringToFront() { journal_.push_back("front"); }

TrayHookId FakeTrayAppWindow::AddMessageHook(TrayMessageHook hook) {
  const TrayHookId id = nextId_++;
  hooks_[id] = std::move(hook);
  return id;
}

void FakeTrayAppWindow::RemoveMessageHook(TrayHookId id) { hooks_.erase(id); }

bool FakeTrayAppWindow::Send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Works on a copy, so a hook may add or remove hooks while it runs. One removed meanwhile is
  // still called in this round. Hooks run in the order of their ids until one returns true.
  const auto hooks = hooks_;
  for (const auto& entry : hooks)
    if (entry.second(message, wParam, lParam)) return true;
  return false;
}

namespace {

std::string MessageName(NotifyIconMessage message) {
  switch (message) {
    case NotifyIconMessage::Add:
      return "add";
    case NotifyIconMessage::Modify:
      return "modify";
    case NotifyIconMessage::Delete:
      return "delete";
  }
  return "?";
}

}  // namespace

bool FakeNotifyIconShell::NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) {
  journal_.push_back(MessageName(message) + (refuse ? " refused" : ""));
  calls.push_back({message, record});
  return !refuse;
}

void FakeTrayIconImage::Assign(TrayIconHandle icon) {
  // Releases the old copy before making the new one: assigning two icons in turn gives 0xC000,
  // then 0xC001, and leaves the count at 1. Assigning 0 only releases, yet still reports a change.
  if (handle_ && liveCopies) --*liveCopies;
  handle_ = 0;
  if (icon) {
    handle_ = next_++;
    copiedFrom[handle_] = icon;
    if (liveCopies) ++*liveCopies;
  }
  if (onChange_) onChange_();
}

FakeTrayIconImage::~FakeTrayIconImage() {
  if (handle_ && liveCopies) --*liveCopies;
}

class FakeTrayTimerSource::FakeTimer : public Timer {
 public:
  explicit FakeTimer(FakeTrayTimerSource& source) : source_(source) {
    ++source_.alive;
    source_.timers_.push_back(this);
  }
  ~FakeTimer() override {
    --source_.alive;
    source_.timers_.erase(std::find(source_.timers_.begin(), source_.timers_.end(), this));
  }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t ms) override {
    interval_ = ms;
    source_.lastInterval = ms;
  }
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }
  bool Due() const { return enabled_ && interval_ > 0 && onTick_; }
  // The handler may release this timer: nothing here is touched after it.
  void Tick() {
    // The local copy keeps the function alive while it runs, even if it replaces the timer's
    // handler.
    auto handler = onTick_;
    handler();
  }

 private:
  FakeTrayTimerSource& source_;
  bool enabled_ = false;
  std::int32_t interval_ = 0;
  std::function<void()> onTick_;
};

std::unique_ptr<Timer> FakeTrayTimerSource::CreateTimer() {
  ++created;
  return std::make_unique<FakeTimer>(*this);
}

int FakeTrayTimerSource::FireDue() {
  // Timers that a handler creates or enables during this round wait for the next call.
  std::vector<FakeTimer*> due;
  for (FakeTimer* timer : timers_)
    if (timer->Due()) due.push_back(timer);
  int fired = 0;
  for (FakeTimer* timer : due) {
    // One that an earlier tick released or stopped does not tick.
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end() || !timer->Due()) continue;
    timer->Tick();
    ++fired;
  }
  return fired;
}

void FakeTrayPopupMenu::Popup(int x, int y) {
  journal_.push_back(name_ + " menu at " + std::to_string(x) + "," + std::to_string(y));
}

}  // namespace kolvareno::fakes
