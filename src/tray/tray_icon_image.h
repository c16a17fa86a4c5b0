// The picture that the tray icon shows: an icon object that owns a copy of
// the platform icon it was given.
#pragma once

#include <functional>

#include "tray/notify_icon_shell.h"

namespace kolvareno {

class TrayIconImage {
 public:
  virtual ~TrayIconImage() = default;
  // Releases the copy held so far and keeps a copy of `icon`; 0 only
  // empties it. Each call then raises the change notification, also when
  // the copy could not be made (the object is empty then).
  virtual void Assign(TrayIconHandle icon) = 0;
  // The handle of the copy; 0 while empty.
  virtual TrayIconHandle Handle() const = 0;
  // Called after every Assign, inside that call.
  virtual void SetOnChange(std::function<void()> handler) = 0;
};

}  // namespace kolvareno
