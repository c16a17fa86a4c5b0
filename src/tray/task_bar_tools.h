// TSysTrayIcon: the application's icon in the notification area. It shows
// the icon while the application is minimised (or whenever SysTray is set),
// can hide the task-bar button then, restores the application when the icon
// is clicked, pops up the owner's menus, and minimises the application or
// brings it to the front once, right after the start-up. The task-bar
// button goes only once the shell has taken the icon; while a box of the
// program is open, the button is back and the icon announces the box.
//
// It knows nothing of the rest of the program: it talks to the application
// window, the shell's notify-icon call, its icon object, a timer and the two
// popup menus its owner hands it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/widgets.h"
#include "tray/box_stage.h"
#include "tray/notify_icon_shell.h"
#include "tray/tray_app_window.h"
#include "tray/tray_icon.h"
#include "tray/tray_icon_image.h"
#include "tray/tray_popup_menu.h"
#include "tray/tray_timer_source.h"

namespace kolvareno {

// The application window's messages that the hook looks at.
constexpr std::uint32_t kWmSize = 0x0005;
constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kSizeMinimized = 1;
constexpr std::uintptr_t kSizeMaximized = 2;
constexpr std::uint32_t kMouseLButtonDown = 0x0201;
constexpr std::uint32_t kMouseLButtonUp = 0x0202;
constexpr std::uint32_t kMouseLButtonDblClk = 0x0203;
constexpr std::uint32_t kMouseRButtonDown = 0x0204;

// How long after its creation the start-up tick comes, at the earliest.
constexpr std::int32_t kStartupTickMs = 5;

class TSysTrayIcon : public TrayStartup, public BoxStage {
 public:
  // Takes the icon object and keeps it; the window, shell and timer source
  // must outlive the component.
  TSysTrayIcon(TrayAppWindow& app, NotifyIconShell& shell, std::unique_ptr<TrayIconImage> icon,
               TrayTimerSource& timers);
  ~TSysTrayIcon() override;
  TSysTrayIcon(const TSysTrayIcon&) = delete;
  TSysTrayIcon& operator=(const TSysTrayIcon&) = delete;

  std::uint32_t Flags() const { return FFlags; }
  void SetFlags(std::uint32_t value);
  // The handle of the icon object's copy.
  TrayIconHandle Icon() const { return FIcon ? FIcon->Handle() : 0; }
  void SetIcon(TrayIconHandle icon);
  const std::string& Hint() const override { return FHint; }
  void SetHint(const std::string& value) override;
  // Whether the icon is wanted; IconShown whether the shell has it. A
  // wanted icon the shell refused is asked for again on the next minimise
  // and when the shell announces itself.
  bool SysTray() const { return FSysTray; }
  bool IconShown() const { return iconShown_; }
  // Shows or removes the icon; once withdrawn, nothing shows it again.
  void SetSysTray(bool value);
  // The Windows session ends: the icon leaves the notification area now,
  // before the program answers the system, which may end the process any
  // moment after; a minimise, a restarted shell or SysTray that come before
  // the program has ended bring it back no more.
  void Withdraw();
  // The menus are the owner's; they must live as long as the component.
  TrayPopupMenu* PopUpMenu() const { return FPopUpMenu; }
  void SetPopUpMenu(TrayPopupMenu* menu) { FPopUpMenu = menu; }
  TrayPopupMenu* LPopUpMenu() const { return FLPopUpMenu; }
  void SetLPopUpMenu(TrayPopupMenu* menu) { FLPopUpMenu = menu; }
  bool HideOnMinimze() const { return FHideOnMinimze; }
  void SetHideOnMinimze(bool value);
  bool IconOnMinimze() const { return FIconOnMinimze; }
  void SetIconOnMinimze(bool value);
  bool StartMinimized() const { return FStartMinimized; }
  // TrayStartup: read by the start-up tick when it comes.
  void SetStartMinimized(bool value) override { FStartMinimized = value; }
  // BoxStage. While a box is open, a window hidden into the tray is shown
  // minimised, so that the box's owner has its button, and the shown icon
  // carries the box's balloon. After the last box the window goes back into
  // the tray, unless the user brought it up meanwhile; the balloon goes.
  void BoxOpening(const BoxNotice& notice) override;
  void BoxClosed() override;

 private:
  void FillIconId(NotifyIconRecord& data) const;
  void FillIconData(NotifyIconRecord& data) const;
  bool AddTrayIcon();
  void HideIntoTray();
  void SetBalloon(const BoxNotice& notice);
  void DeleteTrayIcon();
  void ModifyTrayIcon();
  bool IsMinimizedVisible() const;
  void IconChanged();
  void StartStartupTimer();
  void StartupTick();
  bool AppWindowHook(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

  TrayAppWindow& app_;
  NotifyIconShell& shell_;
  TrayTimerSource& timers_;
  TrayHookId hook_ = 0;
  std::uint32_t taskbarCreated_ = 0;

  std::uint32_t FFlags = 0;
  std::unique_ptr<TrayIconImage> FIcon;
  std::string FHint;
  bool FSysTray = false;
  bool FWithdrawn = false;
  bool iconShown_ = false;
  int boxDepth_ = 0;
  bool hideAfterBox_ = false;
  bool balloonShown_ = false;
  TrayPopupMenu* FPopUpMenu = nullptr;
  TrayPopupMenu* FLPopUpMenu = nullptr;
  bool FHideOnMinimze = false;
  bool FIconOnMinimze = false;
  bool FStartMinimized = false;
  std::unique_ptr<Timer> FStartupTimer;
};

}  // namespace kolvareno
