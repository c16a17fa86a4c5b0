// Opening a link (a "mailto:" address) through the platform's shell.
#pragma once

#include <string>

namespace kolvareno {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Called once for each click on a link label, with its link. The shell
  // shows its own message when it has no program for the link; nothing is
  // reported back.
  virtual void OpenLink(const std::string& link) = 0;
};

}  // namespace kolvareno
