// The job log: a multi-line, read-only edit control that only ever grows at
// its end.
#pragma once

#include <string>
#include <vector>

#include "base/widgets.h"
#include "ui/widgets/read_only_box_win32.h"

namespace kolvareno {

class Win32LogBox : public Win32ReadOnlyBox, public LogBox {
 public:
  explicit Win32LogBox(ControlOptions options);

  void AppendLine(const std::string& line) override;
  std::vector<std::string> Lines() const override;

 private:
  // Tells an empty log from one whose only line is empty.
  bool hasLines_ = false;
};

}  // namespace kolvareno
