// Where the tray icon component gets its timer from.
#pragma once

#include <memory>

#include "base/widgets.h"

namespace kolvareno {

class TrayTimerSource {
 public:
  virtual ~TrayTimerSource() = default;
  // A new timer, disabled, that ticks on the GUI thread while it is enabled
  // and its interval is above 0, at the first dispatch of messages after
  // each interval. The caller owns it and may release it inside its own
  // tick handler.
  virtual std::unique_ptr<Timer> CreateTimer() = 0;
};

}  // namespace kolvareno
