// The tray icon's picture: a copy of an HICON that this object owns.
#pragma once

#include <windows.h>

#include <functional>

#include "base/unique_handles_win32.h"
#include "tray/tray_icon_image.h"

namespace kolvareno {

class Win32TrayIconImage : public TrayIconImage {
 public:
  void Assign(TrayIconHandle icon) override;
  TrayIconHandle Handle() const override { return reinterpret_cast<TrayIconHandle>(copy_.Get()); }
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }

 private:
  UniqueHicon copy_;
  std::function<void()> onChange_;
};

}  // namespace kolvareno
