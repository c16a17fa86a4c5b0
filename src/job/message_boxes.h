// Modal message boxes. Called by the job for its error, warning and question
// boxes and by the general error report. Every box is owned by the
// application window, and timers keep ticking while one is open. The
// program's boxes go through AnnouncedBoxes (job/announced_boxes.h), so that
// a box of a program in the tray is seen.
#pragma once

#include <string>

namespace kolvareno {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { Stop, Question, Information, Exclamation };
enum class BoxResult { Ok, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns once the user has closed it. The text's lines
  // are separated as the caller wrote them (a carriage return alone where the
  // job asks for it).
  virtual BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                         BoxIcon icon) = 0;
};

}  // namespace kolvareno
