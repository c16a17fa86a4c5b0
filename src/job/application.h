// The application object as the job needs it: the run's end, the state
// picture that stands for the program on the task bar and in the tray,
// bringing the program up, and the hold on the Windows session's end.
#pragma once

#include <string>

namespace kolvareno {

class Application {
 public:
  virtual ~Application() = default;
  // Queues the end of the run and returns at once: the current handler runs
  // to its end and the event loop stops when it takes the request.
  virtual void RequestQuit() = 0;
  // Makes state picture `index` (0 to 3) the application's icon and hands it
  // to the tray icon.
  virtual void ShowStateIcon(int index) = 0;
  // Brings the program up from the task bar or the notification area, as a
  // click on the tray icon does: restored, its windows shown again, the main
  // window in front. Does nothing to a program that is up already but put
  // its window in front.
  virtual void BringUp() = 0;
  // The end of the Windows session waits while a FOP is in flight: the
  // system's shutdown screen names the program with `reason`. Allow takes
  // the block back; either may be called when nothing is blocked.
  virtual void BlockSessionEnd(const std::string& reason) = 0;
  virtual void AllowSessionEnd() = 0;
};

}  // namespace kolvareno
