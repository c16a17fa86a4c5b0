#include "tray/task_bar_tools.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kolvareno {

namespace {

// `text` into a zero-ended member, cut to what it holds and never inside a
// letter: the shell would show half of one as another.
template <std::size_t N>
void CopyCut(const std::string& text, std::array<char, N>& member) {
  member.fill('\0');
  std::size_t length = std::min(text.size(), N - 1);
  while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  std::copy_n(text.begin(), length, member.begin());
}

}  // namespace

TSysTrayIcon::TSysTrayIcon(TrayAppWindow& app, NotifyIconShell& shell, std::unique_ptr<TrayIconImage> icon,
                           TrayTimerSource& timers)
    : app_(app), shell_(shell), timers_(timers) {
  FSysTray = false;
  FFlags = kNifMessage | kNifIcon | kNifTip;
  FHideOnMinimze = false;
  FIconOnMinimze = false;
  FIcon = std::move(icon);
  FIcon->Assign(app_.Icon());
  FHint = app_.Title();
  FPopUpMenu = nullptr;
  FLPopUpMenu = nullptr;
  FIcon->SetOnChange([this] { IconChanged(); });
  FStartMinimized = false;
  StartStartupTimer();
  taskbarCreated_ = app_.TaskbarCreatedMessage();
  hook_ = app_.AddMessageHook(
      [this](std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
        return AppWindowHook(message, wParam, lParam);
      });
}

TSysTrayIcon::~TSysTrayIcon() {
  app_.RemoveMessageHook(hook_);
  if (FSysTray) DeleteTrayIcon();
  FIcon.reset();
  // A start-up tick that has not come yet never comes.
  FStartupTimer.reset();
}

void TSysTrayIcon::SetFlags(std::uint32_t value) {
  FFlags = value;
  if (FSysTray) ModifyTrayIcon();
}

void TSysTrayIcon::SetIcon(TrayIconHandle icon) {
  if (icon)
    FFlags |= kNifIcon;
  else
    FFlags &= ~kNifIcon;
  // The icon object tells IconChanged, which passes a shown icon on.
  FIcon->Assign(icon);
}

void TSysTrayIcon::SetHint(const std::string& value) {
  FHint = value;
  if (!FHint.empty())
    FFlags |= kNifTip;
  else
    FFlags &= ~kNifTip;
  if (FSysTray) ModifyTrayIcon();
}

void TSysTrayIcon::SetSysTray(bool value) {
  if (value && FWithdrawn) return;
  if (value) {
    // A wanted icon that the shell refused is asked for again.
    if (!FSysTray || !iconShown_) AddTrayIcon();
  } else if (FSysTray) {
    DeleteTrayIcon();
  }
  FSysTray = value;
}

void TSysTrayIcon::Withdraw() {
  FWithdrawn = true;
  SetSysTray(false);
}

void TSysTrayIcon::SetHideOnMinimze(bool value) {
  if (value == FHideOnMinimze) return;
  FHideOnMinimze = value;
  // Switching it off while the window is hidden only stores the value: the
  // window stays hidden, with its icon, until the user restores it, so the
  // application never sits minimised with neither button nor icon.
  if (value && IsMinimizedVisible()) {
    SetSysTray(true);
    HideIntoTray();
  }
}

void TSysTrayIcon::SetIconOnMinimze(bool value) {
  if (value == FIconOnMinimze) return;
  FIconOnMinimze = value;
  if (IsMinimizedVisible()) SetSysTray(value);
}

void TSysTrayIcon::FillIconId(NotifyIconRecord& data) const {
  data.window = app_.Handle();
  data.id = kTrayIconId;
}

void TSysTrayIcon::FillIconData(NotifyIconRecord& data) const {
  data.flags = FFlags;
  data.callbackMessage = WM_TRAYICON;
  data.icon = FIcon ? FIcon->Handle() : 0;
  // A longer hint is cut to what the tip holds, keeping its zero.
  CopyCut(FHint, data.tip);
}

bool TSysTrayIcon::AddTrayIcon() {
  NotifyIconRecord data;
  FillIconId(data);
  FillIconData(data);
  iconShown_ = shell_.NotifyIcon(NotifyIconMessage::Add, data);
  return iconShown_;
}

void TSysTrayIcon::HideIntoTray() {
  // Without the icon the hidden window would be out of reach: it stays on
  // the task bar, minimised, until the shell takes the icon.
  if (!iconShown_) return;
  // An open box keeps its owner's button; the window goes after the box.
  if (boxDepth_ > 0) {
    hideAfterBox_ = true;
    return;
  }
  app_.Hide();
}

void TSysTrayIcon::DeleteTrayIcon() {
  // An icon the shell never took is not there to remove.
  if (!iconShown_) return;
  iconShown_ = false;
  balloonShown_ = false;
  NotifyIconRecord data;
  FillIconId(data);
  shell_.NotifyIcon(NotifyIconMessage::Delete, data);
}

void TSysTrayIcon::SetBalloon(const BoxNotice& notice) {
  NotifyIconRecord data;
  FillIconId(data);
  // The balloon alone: the icon and its tip stay as they are.
  data.flags = kNifInfo;
  CopyCut(notice.text, data.balloon);
  CopyCut(notice.title, data.balloonTitle);
  data.balloonIcon = notice.text.empty() ? kBalloonNone : notice.icon;
  shell_.NotifyIcon(NotifyIconMessage::Modify, data);
  balloonShown_ = !notice.text.empty();
}

void TSysTrayIcon::BoxOpening(const BoxNotice& notice) {
  ++boxDepth_;
  // A balloon with no text is none; the box's caption stands in for it.
  if (iconShown_) SetBalloon(notice.text.empty() ? BoxNotice{notice.title, notice.title, notice.icon} : notice);
  if (app_.IsIconic() && !app_.IsVisible()) {
    app_.ShowMinimized();
    hideAfterBox_ = true;
  }
}

void TSysTrayIcon::BoxClosed() {
  if (boxDepth_ == 0) return;
  if (--boxDepth_ > 0) return;
  if (balloonShown_ && iconShown_) SetBalloon(BoxNotice{"", "", kBalloonNone});
  balloonShown_ = false;
  const bool hide = hideAfterBox_;
  hideAfterBox_ = false;
  // Restored meanwhile (the button, the icon, or the answer's own doing),
  // the window stays where the user has it.
  if (hide && FHideOnMinimze && IsMinimizedVisible()) HideIntoTray();
}

void TSysTrayIcon::ModifyTrayIcon() {
  // A refused icon gets nothing more until the shell takes it.
  if (!iconShown_) return;
  NotifyIconRecord data;
  FillIconId(data);
  FillIconData(data);
  shell_.NotifyIcon(NotifyIconMessage::Modify, data);
}

bool TSysTrayIcon::IsMinimizedVisible() const { return app_.IsIconic() && app_.IsVisible(); }

void TSysTrayIcon::IconChanged() {
  if (FSysTray) ModifyTrayIcon();
}

void TSysTrayIcon::StartStartupTimer() {
  FStartupTimer = timers_.CreateTimer();
  FStartupTimer->SetEnabled(false);
  FStartupTimer->SetInterval(kStartupTickMs);
  FStartupTimer->SetOnTick([this] { StartupTick(); });
  FStartupTimer->SetEnabled(true);
}

void TSysTrayIcon::StartupTick() {
  // Stopped before acting: minimising or bringing to the front may dispatch
  // messages, and the tick must not come a second time inside them.
  if (FStartupTimer) FStartupTimer->SetEnabled(false);
  if (FStartMinimized)
    app_.Minimize();
  else
    app_.BringToFront();
  // Released inside its own tick handler, which the timer allows.
  FStartupTimer.reset();
}

bool TSysTrayIcon::AppWindowHook(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // A restarted shell has forgotten the icon; without it a window hidden on
  // minimising could never be brought back.
  // The announcement is also where an icon that the shell refused before
  // gets in at last, and only then does a minimised window's button go.
  if (taskbarCreated_ != 0 && message == taskbarCreated_) {
    if (!FSysTray) return false;
    if (AddTrayIcon()) {
      if (FHideOnMinimze && IsMinimizedVisible()) HideIntoTray();
    } else if (app_.IsIconic() && !app_.IsVisible()) {
      // The shell came back without taking the icon: the button comes back.
      app_.ShowMinimized();
    }
    return false;
  }
  const bool eitherFlag = FHideOnMinimze || FIconOnMinimze;
  if (message == kWmSize) {
    if (!eitherFlag) return false;
    if (wParam == kSizeMinimized) {
      SetSysTray(true);
      if (FHideOnMinimze) HideIntoTray();
    } else if (wParam == kSizeRestored || wParam == kSizeMaximized) {
      SetSysTray(false);
    }
    return false;
  }
  if (message != WM_TRAYICON) return false;
  // The icon id in wParam is not looked at: the component has one icon.
  switch (static_cast<std::uint32_t>(lParam) & 0xFFFFu) {
    case kMouseLButtonDown:
      if (FLPopUpMenu) {
        const TrayPoint at = app_.CursorPos();
        FLPopUpMenu->Popup(at.x, at.y);
      }
      return true;
    case kMouseLButtonUp:
      // With a left menu the button-up belongs to it, and a click no longer
      // restores.
      if (FLPopUpMenu) return false;
      app_.Restore();
      app_.BringToFront();
      return true;
    case kMouseLButtonDblClk:
      // Keyed to the right-button menu, not the left one.
      if (!FPopUpMenu) return false;
      app_.Restore();
      app_.BringToFront();
      return true;
    case kMouseRButtonDown:
      if (FPopUpMenu) {
        const TrayPoint at = app_.CursorPos();
        FPopUpMenu->Popup(at.x, at.y);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace kolvareno
