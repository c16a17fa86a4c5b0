#include "ui/widgets/accessible_names_win32.h"

// The service's GUIDs are defined here, once: the program links no oleacc.
#include <initguid.h>
#include <oleacc.h>

#include "base/strconv_win32.h"

namespace kolvareno {

AccessibleNames::AccessibleNames() {
  void* services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                 &services)))
    services_ = static_cast<IAccPropServices*>(services);
}

AccessibleNames::~AccessibleNames() {
  if (!services_) return;
  const MSAAPROPID name = PROPID_ACC_NAME;
  for (HWND control : named_)
    if (IsWindow(control)) services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
  services_->Release();
}

bool AccessibleNames::Set(HWND control, const std::string& name) {
  if (!services_ || !control) return false;
  const std::wstring wide = WideFromUtf8(name);
  if (FAILED(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                       wide.c_str())))
    return false;
  named_.push_back(control);
  return true;
}

}  // namespace kolvareno
