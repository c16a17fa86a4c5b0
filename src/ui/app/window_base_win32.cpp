#include "ui/app/window_base_win32.h"

#include "base/platform_error.h"
#include "base/strconv_win32.h"
#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

void RegisterClassOnce(const WindowOptions& options, const std::wstring& className, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, className.c_str(), &existing)) return;

  // A class registered through the W function makes Unicode windows: every
  // message reaches them, and leaves them, in UTF-16.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = options.classIcon;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(options.backgroundColour + 1));
  wc.lpszClassName = className.c_str();
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw PlatformError(std::string("Fensterklasse ") + options.className + " nicht registriert");
}

}  // namespace

WindowBase::~WindowBase() {
  // Set before the window goes, because the derived part no longer exists here and destruction
  // still sends messages.
  detached_ = true;
  hwnd_.Reset();
}

void WindowBase::CreateWindowFrom(const WindowOptions& options) {
  const std::wstring className = WideFromUtf8(options.className);
  RegisterClassOnce(options, className, &WindowBase::WindowProc);
  // WM_NCCREATE stores the HWND in hwnd_ (see WindowProc), so the messages
  // sent during creation already reach the handler.
  HWND created = CreateWindowString(options.exStyle, className.c_str(), options.caption, options.style,
                                    options.left, options.top, options.width, options.height, options.owner,
                                    nullptr, this);
  if (!created) throw PlatformError(std::string("Fenster ") + options.className + " nicht erstellt");
}

LRESULT WindowBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowBase* self;
  if (message == WM_NCCREATE) {
    self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_.Reset(hwnd);
  } else {
    self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (message == WM_NCDESTROY && self) {
    // The system destroys the window now; forget it without destroying again.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_.Release();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!self || self->detached_) return DefWindowProcW(hwnd, message, wParam, lParam);

  LRESULT result = 0;
  if (!self->report_.Guard([&] { result = self->OnMessage(message, wParam, lParam); })) return 0;
  return result;
}

}  // namespace kolvareno
