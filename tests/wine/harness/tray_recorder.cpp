/*
 * Runs a hidden window on a thread of its own and turns each WM_COPYDATA it gets into a
 * TrayRequest. The constructor returns once that thread has tried to make the window; the
 * destructor posts WM_CLOSE, which ends the message loop, and joins. The test thread and the
 * recorder's thread share the request list and the state of a Send under one mutex, and one
 * condition variable announces every change to them. Send hands its message over to the recorder's
 * thread, so that requests arriving before the answer can be told from later ones.
 */
#include "wine/harness/tray_recorder.h"

#include <cstring>

#include "base/strconv_win32.h"

namespace kolvareno::rig {

namespace {

constexpr const wchar_t* kTrayClass = L"Shell_TrayWnd";
constexpr DWORD kTipOffset = 16;
constexpr DWORD kTipUnits = 128;
constexpr DWORD kBalloonOffset = 280;
constexpr DWORD kBalloonUnits = 256;
constexpr DWORD kBalloonTitleOffset = 796;
constexpr DWORD kBalloonTitleUnits = 64;
constexpr DWORD kBalloonIconOffset = 924;
constexpr DWORD kIconSizeOffset = 944;
constexpr DWORD kIconBitsOffset = 960;
// Posted to the recorder's window: lParam points to the Sending to do.
constexpr UINT kSendMessage = WM_APP + 1;

// A zero-ended UTF-16 member of the request as UTF-8.
std::string ReadText(const unsigned char* data, DWORD offset, DWORD units) {
  // The string's own terminator follows the copied units, so a member that fills all its units
  // without a zero still ends there.
  std::wstring text(units, L'\0');
  std::memcpy(&text[0], data + offset, units * sizeof(WCHAR));
  return Utf8FromWide(text.c_str());
}

UINT ReadUint(const unsigned char* data, DWORD offset) {
  UINT value = 0;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

// The total number of bits is rounded up to whole 16-bit units: 16 x 16 pixels at 32 bits in one
// plane are 8192 bits, 512 units, 1024 bytes. Any factor of 0 gives 0.
DWORD BitmapBytes(UINT planes, UINT width, UINT height, UINT bitsPerPixel) {
  // Rows padded to 16 bits, as GetBitmapBits gives them.
  return (planes * width * height * bitsPerPixel + 15) / 16 * 2;
}

}  // namespace

TrayRecorder::TrayRecorder() {
  thread_ = std::thread([this] { Run(); });
  std::unique_lock<std::mutex> lock(mutex_);
  // Run sets ready_ even when no window could be made, so this wait ends either way. window_ is
  // not changed afterwards, which is why the other methods read it without the lock.
  changed_.wait(lock, [this] { return ready_; });
}

TrayRecorder::~TrayRecorder() {
  // A window can be destroyed only by the thread that made it, hence a posted message. Without a
  // window Run has already returned and the join has nothing to wait for.
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

bool TrayRecorder::Receives() const { return window_ && FindWindowW(kTrayClass, nullptr) == window_; }

std::vector<TrayRequest> TrayRecorder::WaitFor(std::size_t count, DWORD timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Requests that came before the call count too. When the time runs out the list is returned as
  // it is, so the caller must check its size.
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
  return requests_;
}

std::vector<TrayRequest> TrayRecorder::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::optional<LRESULT> TrayRecorder::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          DWORD timeoutMs) {
  // Lives on this thread's stack while the recorder's thread works on it through a pointer. The
  // wait below therefore has no limit of its own: SendNow applies the time limit, and returning
  // sooner would leave it a dangling pointer. Calling this from the recorder's thread would block
  // for good.
  Sending sending{window, message, wParam, lParam, timeoutMs, std::nullopt};
  if (!window_ || !PostMessageW(window_, kSendMessage, 0, reinterpret_cast<LPARAM>(&sending))) return std::nullopt;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return sending.done; });
  return sending.answer;
}

void TrayRecorder::SendNow(Sending& sending) {
  // Messages sent to this thread, the icon requests among them, are
  // handled while it waits for the answer.
  awaitingAnswer_ = true;
  DWORD_PTR answer = 0;
  const bool answered = SendMessageTimeoutW(sending.window, sending.message, sending.wParam, sending.lParam,
                                            SMTO_ABORTIFHUNG, Stretched(sending.timeoutMs), &answer) != 0;
  awaitingAnswer_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answered) sending.answer = static_cast<LRESULT>(answer);
    // Once done is set and the lock released, the caller may return and `sending` be gone, so
    // nothing after this block may touch it.
    sending.done = true;
  }
  changed_.notify_all();
}

void TrayRecorder::Run() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &TrayRecorder::WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kTrayClass;
  RegisterClassW(&windowClass);  // fails harmlessly for the second recorder
  HWND window = CreateWindowExW(0, kTrayClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  // Messages sent during CreateWindowExW find no recorder here yet, so WindowProc checks for null.
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = window;
    ready_ = true;
  }
  changed_.notify_all();
  if (!window) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

LRESULT CALLBACK TrayRecorder::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TrayRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COPYDATA:
      if (self) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The data belongs to the sender and is valid only during this message, so Record copies
        // what it keeps.
        self->Record(static_cast<DWORD>(copy->dwData), copy->lpData, copy->cbData);
        if (self->refusing_) return FALSE;
      }
      return TRUE;
    case kSendMessage:
      if (self) self->SendNow(*reinterpret_cast<Sending*>(lParam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void TrayRecorder::Record(DWORD command, const void* data, DWORD size) {
  TrayRequest request;
  request.command = command;
  request.beforeAnswer = awaitingAnswer_;
  request.refused = refusing_;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // A shorter record is still kept, with its command and marks but the other members at their
  // defaults.
  if (bytes && size >= kIconBitsOffset) {
    // Window handles have 32 significant bits; they are sign-extended to pointer size so that they
    // compare equal to the program's own HWND.
    request.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(ReadUint(bytes, 0))));
    request.id = ReadUint(bytes, 4);
    request.flags = ReadUint(bytes, 8);
    request.callbackMessage = ReadUint(bytes, 12);
    WCHAR tip[kTipUnits + 1] = {};
    std::memcpy(tip, bytes + kTipOffset, kTipUnits * sizeof(WCHAR));
    request.tip = Utf8FromWide(tip);
    request.balloon = ReadText(bytes, kBalloonOffset, kBalloonUnits);
    request.balloonTitle = ReadText(bytes, kBalloonTitleOffset, kBalloonTitleUnits);
    request.balloonIcon = ReadUint(bytes, kBalloonIconOffset);
    const UINT width = ReadUint(bytes, kIconSizeOffset);
    const UINT height = ReadUint(bytes, kIconSizeOffset + 4);
    const UINT planes = ReadUint(bytes, kIconSizeOffset + 8);
    const UINT bitsPerPixel = ReadUint(bytes, kIconSizeOffset + 12);
    const DWORD colourBytes = BitmapBytes(planes, width, height, bitsPerPixel);
    // With 1024 colour bytes the record must have at least 960 + 1024 = 1984 bytes, or the picture
    // stays empty; this also keeps the start of the colour bits from falling before the picture
    // data.
    if (width && colourBytes && size >= kIconBitsOffset + colourBytes) {
      request.iconWidth = width;
      request.iconHeight = height;
      request.iconBitsPerPixel = bitsPerPixel;
      // The colour bits come last, after the mask's.
      request.iconColourBits.assign(reinterpret_cast<const char*>(bytes) + size - colourBytes, colourBytes);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  changed_.notify_all();
}

std::string IconColourBits(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return std::string();
  std::string bits;
  BITMAP colour{};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof colour, &colour)) {
    bits.resize(BitmapBytes(colour.bmPlanes, colour.bmWidth, colour.bmHeight, colour.bmBitsPixel));
    // On failure an empty string is given rather than zeros that could pass for a black picture.
    if (GetBitmapBits(info.hbmColor, static_cast<LONG>(bits.size()), &bits[0]) == 0) bits.clear();
  }
  // GetIconInfo makes new bitmaps that the caller must delete, whether or not their bits could be
  // read.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bits;
}

}  // namespace kolvareno::rig
