// The help window FmHelp: created hidden, owned by the application window,
// shown beside the main window without blocking it. Closing it only hides
// it; each showing after a hidden spell reads the help file anew.
#pragma once

#include <string>

#include "job/help_window.h"
#include "launch/file_content_reader.h"
#include "ui/widgets/link_opener.h"
#include "ui/widgets/simple_controls_win32.h"
#include "ui/widgets/text_box_win32.h"
#include "ui/windows/form_window_win32.h"

namespace kolvareno {

class Win32HelpWindow : public FormWindow, public HelpWindow {
 public:
  // `programPath` is the program file's full path; the help file is named
  // after it.
  Win32HelpWindow(ErrorReport& report, FileContentReader& files, LinkOpener& links, std::string programPath);
  ~Win32HelpWindow() override;

  // Creates the window, hidden, owned by `owner`.
  void Create(HWND owner);

  // What the job and the main window ask of it.
  void Show() override;

 protected:
  LRESULT OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  int DefaultButtonId() const override;
  HWND FirstFocus() const override;

 private:
  void FormShow();
  void BtOKHelpClick();

  FileContentReader& files_;
  LinkOpener& links_;
  std::string programPath_;
  Win32TextBox* MmHelp_ = nullptr;
  bool textFontSet_ = false;  // the text's font is made at the first showing
  bool loading_ = false;  // FormShow runs (its error box may be open)
};

}  // namespace kolvareno
