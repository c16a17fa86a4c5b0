/*
 * Shows the logo from the program's resources in a static control, scaled to its client area and
 * laid on the button-face colour. The constructor subclasses the control, so WM_PAINT reaches
 * Subclass, which gets the object back from the reference data and calls Paint. Paint keeps its
 * last scaling and unpacks the resource again only when the size or the colour has changed.
 */
#include "ui/pictures/logo_picture_win32.h"

#include <commctrl.h>

#include "ui/names/resource_ids.h"
#include "ui/pictures/packed_picture.h"

namespace kolvareno {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

Picture LoadLogoPicture(HMODULE module) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDB_LOGO), reinterpret_cast<LPCWSTR>(RT_RCDATA));
  if (!found) return Picture();
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  // A resource that does not unpack gives the same empty Picture as a missing one.
  return UnpackPicture(bytes, SizeofResource(module, found)).value_or(Picture());
}

Win32LogoPicture::Win32LogoPicture(ControlOptions options, HMODULE module)
    : Control(L"STATIC", options), module_(module) {
  SetWindowSubclass(Handle(), &Win32LogoPicture::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// The subclass holds a bare pointer to this object, so it must go before the object does.
Win32LogoPicture::~Win32LogoPicture() { RemoveWindowSubclass(Handle(), &Win32LogoPicture::Subclass, kSubclassId); }

void Win32LogoPicture::Paint() {
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = client.right, height = client.bottom;
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  if (width != scaledWidth_ || height != scaledHeight_ || background != scaledBackground_) {
    // COLORREF keeps red in the low byte, the bitmap's pixels keep blue there: 0x00C8D0D4 becomes
    // 0xD4D0C8.
    const std::uint32_t rgb = (std::uint32_t{GetRValue(background)} << 16) |
                              (std::uint32_t{GetGValue(background)} << 8) | GetBValue(background);
    scaled_ = ScaleOntoBackground(LoadLogoPicture(module_), width, height, rgb);
    // Recorded only after the scaling has succeeded; if it throws, the next paint tries again.
    scaledWidth_ = width;
    scaledHeight_ = height;
    scaledBackground_ = background;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  if (!dc) return;
  if (scaled_.empty()) {
    // WM_ERASEBKGND paints nothing, so the background has to be filled here.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), scaled_.data(), &format, DIB_RGB_COLORS);
  }
  EndPaint(Handle(), &paint);
}

LRESULT CALLBACK Win32LogoPicture::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_PAINT:
      try {
        reinterpret_cast<Win32LogoPicture*>(self)->Paint();
      } catch (...) {
        // No memory for the scaling (it runs before painting begins): the
        // logo stays blank and the program goes on.
        ValidateRect(window, nullptr);
      }
      return 0;
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace kolvareno
