// Move-only owners for the Win32 handles the program creates. Each owner
// releases its handle with the one function that matches how it was made, so
// no handle is ever released twice or leaked when a window goes away early.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace kolvareno {

template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) {
    Handle old = std::exchange(handle_, handle);
    if (old) Traits::Free(old);
  }

 private:
  Handle handle_ = nullptr;
};

struct WindowTraits { static void Free(HWND h) { DestroyWindow(h); } };
struct IconTraits { static void Free(HICON h) { DestroyIcon(h); } };
struct FontTraits { static void Free(HFONT h) { DeleteObject(h); } };
struct BrushTraits { static void Free(HBRUSH h) { DeleteObject(h); } };
struct ImageListTraits { static void Free(HIMAGELIST h) { ImageList_Destroy(h); } };
struct MenuTraits { static void Free(HMENU h) { DestroyMenu(h); } };
struct KernelHandleTraits { static void Free(HANDLE h) { CloseHandle(h); } };

using UniqueHwnd = UniqueHandle<HWND, WindowTraits>;
using UniqueHicon = UniqueHandle<HICON, IconTraits>;
using UniqueHfont = UniqueHandle<HFONT, FontTraits>;
using UniqueHbrush = UniqueHandle<HBRUSH, BrushTraits>;
using UniqueHimagelist = UniqueHandle<HIMAGELIST, ImageListTraits>;
using UniqueHmenu = UniqueHandle<HMENU, MenuTraits>;
// A file, process or thread handle; INVALID_HANDLE_VALUE is never stored.
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

}  // namespace kolvareno
