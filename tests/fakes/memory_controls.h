// The main window's controls in memory, made from the window's own table of
// controls, so that the job under test gets exactly the controls the window
// gives it.
#pragma once

#include <memory>
#include <vector>

#include "fakes/memory_widgets.h"
#include "ui/windows/job_controls.h"

namespace kolvareno::fakes {

class MemoryControls {
 public:
  MemoryControls();
  MemoryControls(const MemoryControls&) = delete;
  MemoryControls& operator=(const MemoryControls&) = delete;

  // Every slot of the job filled: the table's controls, the timer and the window.
  const JobControlPointers& Pointers() const { return pointers_; }

  // Not controls of the table: the watch timer, which a test ticks, and the
  // window itself, which records whether it was minimised.
  MemoryTimer timer;
  MemoryWindow window;

 private:
  std::vector<std::unique_ptr<TextField>> fields_;
  std::vector<std::unique_ptr<CheckBox>> checks_;
  std::vector<std::unique_ptr<Label>> labels_;
  std::vector<std::unique_ptr<LogBox>> logs_;
  JobControlPointers pointers_;
};

}  // namespace kolvareno::fakes
