// The help window FmHelp: created hidden, owned by the application window,
// shown beside the main window without blocking it. Closing it only hides
// it; each showing after a hidden spell reads the help file anew.
#pragma once

#include <memory>
#include <string>

#include "base/unique_handles_win32.h"
#include "job/help_window.h"
#include "ui/file_reader.h"
#include "ui/link_opener.h"
#include "ui/window_base_win32.h"

namespace kolvareno {

class Win32HelpWindow : public WindowBase, public HelpWindow {
 public:
  // `programPath` is the program file's full path; the help file is named
  // after it.
  Win32HelpWindow(ErrorReport& report, FileReader& files, LinkOpener& links, std::string programPath);
  ~Win32HelpWindow() override;

  // Creates the window, hidden, owned by `owner`.
  void Create(HWND owner);

  // HelpWindow.
  void Show() override;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Parts;

  void FormShow();
  void BtOKHelpClick();
  void NoteFocus(int notification);
  void RestoreFocus();

  FileReader& files_;
  LinkOpener& links_;
  std::string programPath_;
  UniqueHfont font_;
  UniqueHfont textFont_;
  std::unique_ptr<Parts> parts_;
  HWND lastFocus_ = nullptr;  // the control that had the keyboard last
  bool loading_ = false;      // FormShow runs (its error box may be open)
};

}  // namespace kolvareno
