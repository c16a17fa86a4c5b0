// The names a screen reader reads for controls whose name the system would
// not find: set through oleacc's annotation service, which every reader that
// asks through Active Accessibility or UI Automation gets them from. Needs
// the thread's COM apartment; without one, or without the service, nothing
// is named and the program goes on as before.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct IAccPropServices;

namespace kolvareno {

class AccessibleNames {
 public:
  AccessibleNames();
  // Takes back every name it set; the controls must still exist.
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // Names `control` for a screen reader; false when it could not.
  bool Set(HWND control, const std::string& name);

 private:
  IAccPropServices* services_ = nullptr;
  std::vector<HWND> named_;
};

}  // namespace kolvareno
