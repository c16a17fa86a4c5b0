// The application object as the job needs it: the run's end and the state
// picture that stands for the program on the task bar and in the tray.
#pragma once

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
};

}  // namespace kolvareno
