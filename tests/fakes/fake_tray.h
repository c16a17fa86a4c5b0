// Stand-ins for what the tray icon component talks to. Each records what it
// was asked, in one shared journal, so a test sees the order across them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tray/notify_icon_shell.h"
#include "tray/tray_app_window.h"
#include "tray/tray_icon_image.h"
#include "tray/tray_popup_menu.h"
#include "tray/tray_timer_source.h"

namespace kolvareno::fakes {

using TrayJournal = std::vector<std::string>;

// The application window: answers IsIconic and IsVisible as a real window
// would after the calls it gets (minimise, restore, hide), and keeps the
// hooks so a test can send it messages.
class FakeTrayAppWindow : public TrayAppWindow {
 public:
  explicit FakeTrayAppWindow(TrayJournal& journal) : journal_(journal) {}
  TrayWindowHandle Handle() const override { return handle; }
  bool IsIconic() const override { return iconic; }
  bool IsVisible() const override { return visible; }
  void Hide() override;
  void ShowMinimized() override;
  void Minimize() override;
  void Restore() override;
  void BringToFront() override;
  TrayPoint CursorPos() const override { return cursor; }
  TrayIconHandle Icon() const override { return icon; }
  std::string Title() const override { return title; }
  std::uint32_t TaskbarCreatedMessage() const override { return taskbarCreated; }
  TrayHookId AddMessageHook(TrayMessageHook hook) override;
  void RemoveMessageHook(TrayHookId id) override;

  // Offers a message to the hooks, as the window's procedure does; true
  // when one handled it.
  bool Send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
  std::size_t HookCount() const { return hooks_.size(); }

  TrayWindowHandle handle = 0x5150;
  bool iconic = false;
  bool visible = true;
  TrayPoint cursor{640, 700};
  TrayIconHandle icon = 0xA1;
  std::string title = "Kolvareno";
  std::uint32_t taskbarCreated = 0xC0DE;  // a registered message's number

 private:
  TrayJournal& journal_;
  std::map<TrayHookId, TrayMessageHook> hooks_;
  TrayHookId nextId_ = 1;
};

// The shell: keeps every record it was given, and takes it unless told to
// refuse (a busy or restarting shell; its journal line then says so).
class FakeNotifyIconShell : public NotifyIconShell {
 public:
  explicit FakeNotifyIconShell(TrayJournal& journal) : journal_(journal) {}
  bool NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) override;
  bool refuse = false;
  struct Call {
    NotifyIconMessage message;
    NotifyIconRecord record;
  };
  std::vector<Call> calls;

 private:
  TrayJournal& journal_;
};

// The icon object. Each copy gets a handle of its own (0xC000 upwards), as a
// platform copy does, so a test can tell a copy from what it was given; it
// remembers which handle each copy was made from.
class FakeTrayIconImage : public TrayIconImage {
 public:
  void Assign(TrayIconHandle icon) override;
  TrayIconHandle Handle() const override { return handle_; }
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
  std::map<TrayIconHandle, TrayIconHandle> copiedFrom;
  int* liveCopies = nullptr;  // counts copies made and not yet released

  ~FakeTrayIconImage() override;

 private:
  TrayIconHandle handle_ = 0;
  TrayIconHandle next_ = 0xC000;
  std::function<void()> onChange_;
};

// Timers whose ticks a test fires by hand, and that say when they are gone.
class FakeTrayTimerSource : public TrayTimerSource {
 public:
  std::unique_ptr<Timer> CreateTimer() override;
  // Fires every timer that is alive, enabled and has an interval above 0, as
  // a dispatch after their interval would; returns how many ticked.
  int FireDue();
  int created = 0;
  int alive = 0;
  std::int32_t lastInterval = 0;

 private:
  class FakeTimer;
  std::vector<FakeTimer*> timers_;
};

class FakeTrayPopupMenu : public TrayPopupMenu {
 public:
  FakeTrayPopupMenu(TrayJournal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Popup(int x, int y) override;

 private:
  TrayJournal& journal_;
  std::string name_;
};

}  // namespace kolvareno::fakes
