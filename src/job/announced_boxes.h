// The program's message boxes as the user must see them even when the
// program is out of sight: before each box the tray icon component is told
// (its task-bar button comes back, its icon shows a balloon with the box's
// caption and first line), and after the answer it puts things back.
#pragma once

#include <string>

#include "job/message_boxes.h"
#include "tray/box_stage.h"

namespace kolvareno {

// What the balloon says of a box: its caption, the first line of its text
// that is not blank (lines end at a carriage return or a line feed), and
// the icon that matches the box's.
BoxNotice NoticeOfBox(const std::string& text, const std::string& caption, BoxIcon icon);

class AnnouncedBoxes : public MessageBoxes {
 public:
  // Both must outlive this object.
  AnnouncedBoxes(MessageBoxes& boxes, BoxStage& stage) : boxes_(boxes), stage_(stage) {}
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;

 private:
  MessageBoxes& boxes_;
  BoxStage& stage_;
};

}  // namespace kolvareno
