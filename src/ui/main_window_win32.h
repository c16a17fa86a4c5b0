// The main window FmKolvareno: builds the job's fields, buttons and menu,
// lays them out as the window grows, and hands the job its controls. It
// knows the job only through two callbacks: the command of a button or menu
// item, and the window's activation.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/unique_handles_win32.h"
#include "base/widgets.h"
#include "job/job_command.h"
#include "job/job_controls.h"
#include "ui/application_win32.h"
#include "ui/control_win32.h"
#include "ui/link_opener.h"
#include "ui/menus_win32.h"
#include "ui/window_base_win32.h"

namespace kolvareno {

class Win32MainWindow : public WindowBase, public Window {
 public:
  // `links` opens the maker's mail link.
  Win32MainWindow(ErrorReport& report, Win32Application& app, LinkOpener& links);
  ~Win32MainWindow() override;

  // Creates the window, hidden, with all its controls.
  void Create();
  // Called with the command of each button and menu item the user chooses,
  // inside the window's message handling.
  void SetOnCommand(std::function<void(JobCommand)> handler) { onCommand_ = std::move(handler); }
  // Called after each activation of the window has been answered, so that
  // the handler may show and activate another window.
  void SetOnActivate(std::function<void()> handler) { onActivate_ = std::move(handler); }
  // How the event loop is to show the window first.
  int FirstShowCommand() const { return startMinimized_ ? SW_SHOWMINIMIZED : SW_SHOWNORMAL; }

  // PopupMenu1, the menu that the tray icon shows on the right button.
  TrayPopupMenu& PopupMenu1() { return *popupMenu1_; }
  JobControls Controls();

  // Window.
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void Minimize() override;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Parts;

  void BindCommands();
  // Runs the command of a button or menu item.
  void RunCommandFor(int id);
  void OnActivate(WPARAM wParam);
  void NoteFocus(int notification);
  void RestoreFocus();
  int DefaultButtonId() const;
  // The outer size for a client area designed at 96 pixels per inch.
  SIZE OuterSize(ClientSize designClient) const;

  Win32Application& app_;
  LinkOpener& links_;
  int dpi_ = 96;
  UniqueHfont font_;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Win32PopupMenu> popupMenu1_;
  std::function<void(JobCommand)> onCommand_;
  std::function<void()> onActivate_;
  HWND lastFocus_ = nullptr;  // the control that had the keyboard last
  bool startMinimized_ = false;
  bool shown_ = false;  // the event loop has shown the window once
};

}  // namespace kolvareno
