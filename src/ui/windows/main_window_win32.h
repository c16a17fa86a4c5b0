// The main window FmKolvareno: builds the job's fields, buttons and menu from
// the window's table of controls, lays them out as the window grows, and
// hands the job its controls. It knows the job only through two callbacks:
// the command of a button or menu item, and the window's activation.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/unique_handles_win32.h"
#include "base/widgets.h"
#include "job/job_phase.h"
#include "ui/windows/job_controls.h"
#include "ui/app/application_win32.h"
#include "ui/widgets/accessible_names_win32.h"
#include "ui/widgets/link_opener.h"
#include "ui/widgets/simple_controls_win32.h"
#include "ui/widgets/timer_win32.h"
#include "ui/windows/form_window_win32.h"
#include "ui/windows/menus_win32.h"

namespace kolvareno {

class Win32MainWindow : public FormWindow, public Window {
 public:
  // `links` opens the maker's mail link.
  Win32MainWindow(ErrorReport& report, Win32Application& app, LinkOpener& links);
  ~Win32MainWindow() override;

  // Creates the window, hidden, with all its controls.
  void Create();
  // Called with the command of each button and menu item the user chooses,
  // inside the window's message handling.
  void SetOnCommand(std::function<void(JobEvent)> handler) { onCommand_ = std::move(handler); }
  // Called after each activation of the window has been answered, so that
  // the handler may show and activate another window.
  void SetOnActivate(std::function<void()> handler) { onActivate_ = std::move(handler); }
  // How the event loop is to show the window first.
  int FirstShowCommand() const { return startMinimized_ ? SW_SHOWMINIMIZED : SW_SHOWNORMAL; }

  // PopupMenu1, the menu that the tray icon shows on the right button.
  TrayPopupMenu& PopupMenu1() { return *popupMenu1_; }
  // The controls the job works on; valid once the window is created.
  JobControls Controls() { return JobControls(controls_); }

  // What the job asks of its window: the caption, and minimising.
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void Minimize() override;

 protected:
  LRESULT OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  int DefaultButtonId() const override;
  HWND FirstFocus() const override;
  void OnActivated() override;
  void OnDpiChanged() override;

 private:
  void AddControls();
  void AddHints();
  // Names each field for a screen reader, so that no reader has to guess
  // from the label before it (one field has none).
  void AddAccessibleNames();
  // Hands the job the command of a button or menu item, if the id has one.
  void RunCommandFor(int id);

  Win32Application& app_;
  LinkOpener& links_;
  std::unique_ptr<Win32PopupMenu> popupMenu1_;
  std::vector<Win32Button*> buttons_;
  std::unique_ptr<Win32Timer> timer1_;
  JobControlPointers controls_;
  UniqueHwnd toolTip_;
  AccessibleNames accessibleNames_;
  std::function<void(JobEvent)> onCommand_;
  std::function<void()> onActivate_;
  bool startMinimized_ = false;
  bool shown_ = false;  // the event loop has shown the window once
};

}  // namespace kolvareno
