// The main window FmKolvareno: builds the job's fields, buttons and menu,
// lays them out as the window grows, and hands them to the job's logic
// (TFmKolvareno), whose start-up it runs.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "job/fm_kolvareno.h"
#include "job/job_controls.h"
#include "job/job_services.h"
#include "ui/application_win32.h"
#include "ui/control_win32.h"
#include "ui/link_opener.h"
#include "ui/menus_win32.h"
#include "ui/unique_handles_win32.h"
#include "ui/widgets.h"
#include "ui/window_base_win32.h"

namespace kolvareno {

class Win32MainWindow : public WindowBase, public Window {
 public:
  // `links` opens the maker's mail link.
  Win32MainWindow(ErrorReport& report, Win32Application& app, LinkOpener& links);
  ~Win32MainWindow() override;

  // Creates the window, hidden, with all its controls.
  void Create();
  // Hands the controls to the job and runs its start-up. An error that the
  // start-up raises is reported here; the window keeps what it was given.
  void StartJob(JobServices& services);
  // How the event loop is to show the window first.
  int FirstShowCommand() const { return startMinimized_ ? SW_SHOWMINIMIZED : SW_SHOWNORMAL; }

  TFmKolvareno* Job() { return job_.get(); }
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
  std::unique_ptr<TFmKolvareno> job_;  // declared last: it uses the parts
  HWND lastFocus_ = nullptr;  // the control that had the keyboard last
  bool startMinimized_ = false;
  bool shown_ = false;  // the event loop has shown the window once
};

}  // namespace kolvareno
