// Sharp on every monitor: the main window, started for real, taking a new
// display scale as Windows hands it one when the window moves to a monitor
// of another scale, and the state icons drawn at the sizes asked for.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/names/control_ids.h"
#include "ui/names/resource_ids.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace kolvareno {
namespace {

using rig::ProgramRun;

const std::vector<std::string> kDpiQuietJob = {"/F:x.txt", "/A:F", "/O:0", "/E:my.exe", "/M:0"};

// A RECT at one address in this process and in the program's: WM_DPICHANGED
// carries a pointer, and whether the system copies it across processes or
// hands the address on as it is, the program reads the same rectangle.
class SharedRect {
 public:
  SharedRect(HANDLE process, const RECT& rect) : process_(process) {
    for (std::uintptr_t at = 0x6a000000; at < 0x7f000000 && !remote_; at += 0x01000000) {
      void* local = VirtualAlloc(reinterpret_cast<void*>(at), sizeof(RECT), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
      if (!local) continue;
      void* remote =
          VirtualAllocEx(process, local, sizeof(RECT), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
      if (remote == local) {
        local_ = local;
        remote_ = remote;
      } else {
        if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        VirtualFree(local, 0, MEM_RELEASE);
      }
    }
    if (!remote_) return;
    *static_cast<RECT*>(local_) = rect;
    SIZE_T written = 0;
    if (!WriteProcessMemory(process, remote_, &rect, sizeof rect, &written) || written != sizeof rect) remote_ = nullptr;
  }
  ~SharedRect() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (local_) VirtualFree(local_, 0, MEM_RELEASE);
  }
  SharedRect(const SharedRect&) = delete;
  SharedRect& operator=(const SharedRect&) = delete;

  bool Made() const { return remote_ != nullptr; }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(local_); }

 private:
  HANDLE process_;
  void* local_ = nullptr;
  void* remote_ = nullptr;
};

// Tells the window it is now on a monitor at `dpi`, with the place Windows
// suggests for it there; whether the program answered.
bool SendDpiChange(ProgramRun& run, HWND window, int dpi, const RECT& suggested) {
  SharedRect rect(run.Process().Handle(), suggested);
  if (!rect.Made()) return false;
  return rig::SendWithTimeout(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), rect.Address()) && run.Responds();
}

// The outer rectangle at `left`, `top` around a client area of the size given.
RECT AroundClient(HWND window, int left, int top, int width, int height) {
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  return RECT{left, top, left + rect.right - rect.left, top + rect.bottom - rect.top};
}

int ItemHeight(HWND combo) {
  DWORD_PTR height = 0;
  rig::SendWithTimeout(combo, CB_GETITEMHEIGHT, 0, 0, rig::kSendTimeoutMs, &height);
  return static_cast<int>(height);
}

struct DesignedPlace {
  ControlId id;
  int left, top, width, height;
};

// One control of each anchor, and some whose places round at 150 %.
const DesignedPlace kPlaces[] = {
    {IdEdFile, 112, 40, 273, 21},   {IdCbAutoOpen, 395, 40, 81, 17}, {IdEdActuDat, 288, 64, 97, 21},
    {IdMoLog, 112, 232, 369, 75},   {IdBtAbort, 8, 315, 89, 25},     {IdBtSavePrm, 392, 315, 85, 25},
    {IdMainLogo, 8, 0, 97, 41},
};

// Windows moves the window from a monitor at 100 % to one at 150 %: the
// controls stand at their designed places and sizes at 150 %, the window at
// the suggested rectangle, the text in a font half as large again; moved
// back, all is as it was.
TEST(DpiChangeUnderWine, TheMainWindowTakesTheNewScaleAtTheSuggestedPlace) {
  ProgramRun run;
  ASSERT_TRUE(run.Start(kDpiQuietJob));
  HWND main = run.ShownMainWindow();
  ASSERT_NE(main, nullptr);
  RECT before;
  GetWindowRect(main, &before);
  RECT client;
  GetClientRect(main, &client);
  ASSERT_EQ(client.right, 489) << "the test expects the window made at 96 pixels per inch";
  HWND combo = GetDlgItem(main, IdCB_DDEMode);
  const int itemHeight = ItemHeight(combo);
  ASSERT_GT(itemHeight, 0);

  const auto px = [](int design) { return MulDiv(design, 144, 96); };
  const RECT suggested = AroundClient(main, 40, 30, px(489), px(353));
  ASSERT_TRUE(SendDpiChange(run, main, 144, suggested));

  RECT now;
  GetWindowRect(main, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(now.right, suggested.right);
  EXPECT_EQ(now.bottom, suggested.bottom);
  for (const DesignedPlace& e : kPlaces) {
    const RECT r = rig::PlaceInClient(main, e.id);
    EXPECT_NEAR(r.left, px(e.left), 1) << e.id;
    EXPECT_NEAR(r.top, px(e.top), 1) << e.id;
    EXPECT_NEAR(r.right - r.left, px(e.width), 1) << e.id;
    EXPECT_NEAR(r.bottom - r.top, px(e.height), 1) << e.id;
  }
  // The font's height shows in the combo box's lines.
  EXPECT_NEAR(ItemHeight(combo), itemHeight * 3 / 2, 2) << "at 96: " << itemHeight;
  // The least size is the design's at the new scale.
  MINMAXINFO limits{};
  DWORD_PTR answered = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), SMTO_NORMAL, 5000,
                                  &answered));
  EXPECT_EQ(limits.ptMinTrackSize.x, now.right - now.left);

  ASSERT_TRUE(SendDpiChange(run, main, 96, before));
  GetWindowRect(main, &now);
  EXPECT_TRUE(EqualRect(&now, &before));
  for (const DesignedPlace& e : kPlaces) {
    const RECT r = rig::PlaceInClient(main, e.id);
    EXPECT_EQ(r.left, e.left) << e.id;
    EXPECT_EQ(r.top, e.top) << e.id;
    EXPECT_EQ(r.right - r.left, e.width) << e.id;
    EXPECT_EQ(r.bottom - r.top, e.height) << e.id;
  }
  EXPECT_EQ(ItemHeight(combo), itemHeight);
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bits{};
  int width = 0;
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bits, &bits)) width = bits.bmWidth;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return width;
}

int ShownIconWidth(HWND window, WPARAM type) {
  return IconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, type, 0)));
}

// The small icon, the large one and the tray's each at the size the system
// asks for, none stretched from another; the main window's anew at 150 %
// (Windows 10's GetSystemMetricsForDpi; elsewhere the system's sizes stay).
TEST(StateIconSizesUnderWine, EachIconIsDrawnAtTheSizeTheSystemAsksFor) {
  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  Win32Application app(report, "Kolvareno");
  rig::HostWindow main(report, app.Handle());
  app.SetMainWindow(main.Handle());
  std::vector<std::pair<int, int>> asked;  // picture, size
  app.SetStateIconSource([&](int index, int size) {
    asked.emplace_back(index, size);
    const UniqueHimagelist images =
        rig::FlatImages(size, {RGB(0, 160, 0), RGB(255, 200, 0), RGB(128, 128, 128), RGB(220, 0, 0)});
    return UniqueHicon(ImageList_GetIcon(images.Get(), index, ILD_NORMAL));
  });
  int trayWidth = 0;
  app.SetStateIconListener([&](HICON icon) { trayWidth = IconWidth(icon); });

  app.ShowStateIcon(1);
  const int small = GetSystemMetrics(SM_CXSMICON), large = GetSystemMetrics(SM_CXICON);
  ASSERT_NE(small, large);
  EXPECT_EQ(trayWidth, small);
  for (HWND window : {app.Handle(), main.Handle()}) {
    EXPECT_EQ(ShownIconWidth(window, ICON_SMALL), small);
    EXPECT_EQ(ShownIconWidth(window, ICON_BIG), large);
  }
  app.ShowStateIcon(2);
  app.ShowStateIcon(1);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, small}, {1, large}, {2, small}, {2, large}}))
      << "each picture is drawn once at each size, when it is first shown";

  using ForDpi = int(WINAPI*)(int, UINT);
  const auto forDpi = reinterpret_cast<ForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  app.ScaleStateIcons(144);
  const int scaledSmall = forDpi ? forDpi(SM_CXSMICON, 144) : small;
  const int scaledLarge = forDpi ? forDpi(SM_CXICON, 144) : large;
  EXPECT_EQ(ShownIconWidth(main.Handle(), ICON_SMALL), scaledSmall);
  EXPECT_EQ(ShownIconWidth(main.Handle(), ICON_BIG), scaledLarge);
  // The task-bar button's window and the tray stay at the system's scale.
  EXPECT_EQ(ShownIconWidth(app.Handle(), ICON_SMALL), small);
  EXPECT_EQ(trayWidth, small);
}

// The program's own pictures hold every size the system asks for, from
// the small icon at 100 % to the large one at 150 %.
TEST(StateIconSizesUnderWine, TheProgramsIconsHoldEverySize) {
  ProgramRun run;  // only for the program's path
  HMODULE program = LoadLibraryExW(WideFromUtf8(run.ProgramPath()).c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << run.ProgramPath();
  for (int id : {IDI_KOLVARENO, IDI_STATE_READY, IDI_STATE_INSTEP, IDI_STATE_NOEDIT, IDI_STATE_CHANGED}) {
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
    ASSERT_NE(found, nullptr) << id;
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, found)));
    ASSERT_NE(directory, nullptr) << id;
    std::vector<int> sizes;
    const int count = directory[4] | (directory[5] << 8);
    for (int i = 0; i < count; ++i) sizes.push_back(directory[6 + 14 * i]);  // GRPICONDIRENTRY's width
    for (int size : {16, 20, 24, 32, 48})
      EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << "icon " << id << " lacks " << size;
  }
  FreeLibrary(program);
}

}  // namespace
}  // namespace kolvareno
