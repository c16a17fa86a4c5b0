// The application window of Win32Application as the tray icon sees it.
#pragma once

#include "tray/tray_app_window.h"
#include "ui/app/application_win32.h"

namespace kolvareno {

class Win32TrayAppWindow : public TrayAppWindow {
 public:
  explicit Win32TrayAppWindow(Win32Application& app) : app_(app) {}

  TrayWindowHandle Handle() const override;
  bool IsIconic() const override;
  bool IsVisible() const override;
  void Hide() override;
  void ShowMinimized() override;
  void Minimize() override { app_.Minimize(); }
  void Restore() override { app_.Restore(); }
  void BringToFront() override { app_.BringToFront(); }
  TrayPoint CursorPos() const override;
  TrayIconHandle Icon() const override;
  std::string Title() const override;
  std::uint32_t TaskbarCreatedMessage() const override;
  TrayHookId AddMessageHook(TrayMessageHook hook) override;
  void RemoveMessageHook(TrayHookId id) override { app_.RemoveMessageHook(id); }

 private:
  Win32Application& app_;
};

}  // namespace kolvareno
