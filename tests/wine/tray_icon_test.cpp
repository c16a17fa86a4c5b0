// The tray icon on the real platform: the record the shell gets, the hook
// on the application window, the held-back start-up tick, the icon copies;
// and kolvareno.exe in the notification area end to end.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "base/strconv_win32.h"
#include "job/announced_boxes.h"
#include "tray/notify_icon_shell_win32.h"
#include "tray/task_bar_tools.h"
#include "tray/tray_icon_image_win32.h"
#include "ui/app/application_timers_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/app/tray_app_window_win32.h"
#include "ui/pictures/state_images_win32.h"
#include "ui/platform/message_boxes_win32.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"
#include "wine/harness/tray_recorder.h"

namespace kolvareno {
namespace {

using rig::TrayRecorder;
using rig::TrayRequest;

// What the shell adapter passes where Shell_NotifyIconW would get it.
struct ShellCall {
  DWORD message;
  NOTIFYICONDATAW data;
};
std::vector<ShellCall> shellCalls;
BOOL WINAPI RecordShellCall(DWORD message, PNOTIFYICONDATAW data) {
  shellCalls.push_back({message, *data});
  return TRUE;
}

using rig::PumpFor;
using rig::Within;

class RecordingMenu : public TrayPopupMenu {
 public:
  void Popup(int x, int y) override { points.push_back({x, y}); }
  std::vector<POINT> points;
};

// The component on an application window of this process, with the
// platform's adapters; only the shell call can be replaced. The window's
// title is the icon's first tip.
struct LocalTray {
  explicit LocalTray(ShellNotifyIconFunction call = &Shell_NotifyIconW, bool ticking = true,
                     const std::string& title = "Kolvareno")
      : app(report, title), shell(call), timers(app, ticking) {
    ShowWindow(app.Handle(), SW_SHOWNA);  // as the event loop shows it
    tray = std::make_unique<TSysTrayIcon>(window, shell, std::make_unique<Win32TrayIconImage>(), timers);
    tray->SetHideOnMinimze(true);
    tray->SetIconOnMinimze(true);
  }
  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  Win32Application app;
  Win32TrayAppWindow window{app};
  Win32NotifyIconShell shell;
  Win32ApplicationTimers timers;
  std::unique_ptr<TSysTrayIcon> tray;
};

HICON SystemIcon(LPCWSTR name) { return LoadIconW(nullptr, name); }

TEST(TrayIconUnderWine, TheShellGetsTheFirstRecordVersionFilledForTheApplicationWindow) {
  shellCalls.clear();
  LocalTray t(&RecordShellCall);
  const std::string sixtyThree(63, 'k');
  t.tray->SetHint(sixtyThree);
  t.tray->SetIcon(ToTrayIconHandle(SystemIcon(IDI_APPLICATION)));
  t.tray->SetSysTray(true);
  t.tray->SetHint("");
  t.tray->SetSysTray(false);
  ASSERT_EQ(shellCalls.size(), 3u);

  const NOTIFYICONDATAW& added = shellCalls[0].data;
  EXPECT_EQ(shellCalls[0].message, static_cast<DWORD>(NIM_ADD));
#if !defined(_WIN64)
  EXPECT_EQ(added.cbSize, 152u);
#endif
  EXPECT_EQ(added.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE));
  EXPECT_EQ(added.hWnd, t.app.Handle());
  EXPECT_EQ(added.uID, 1u);
  EXPECT_EQ(added.uFlags, 7u);
  EXPECT_EQ(added.uCallbackMessage, 1025u);
  EXPECT_EQ(added.hIcon, ToHicon(t.tray->Icon()));
  EXPECT_EQ(std::wstring(added.szTip), std::wstring(63, L'k'));

  const NOTIFYICONDATAW& modified = shellCalls[1].data;
  EXPECT_EQ(shellCalls[1].message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(modified.uFlags, 3u);
  const WCHAR zeros[64] = {};
  EXPECT_EQ(std::memcmp(modified.szTip, zeros, sizeof zeros), 0);

  const NOTIFYICONDATAW& deleted = shellCalls[2].data;
  EXPECT_EQ(shellCalls[2].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(deleted.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE));
  EXPECT_EQ(deleted.hWnd, t.app.Handle());
  EXPECT_EQ(deleted.uID, 1u);
  EXPECT_EQ(deleted.uFlags, 0u);
  EXPECT_EQ(deleted.hIcon, nullptr);
}

// The tip reaches the shell in UTF-16, every letter as it is, none turned
// into a code page's "?" or nearest letter. The component cuts a long hint
// at the record's 63 bytes, which may fall inside a letter: that letter is
// left out, not shown as a stand-in.
TEST(TrayIconUnderWine, TheTipGoesToTheShellWithEveryLetterAndNoHalfOfOne) {
  struct Case {
    const char* name;
    std::string hint;
    std::wstring tip;
  };
  const Case cases[] = {
      {"letters outside CP1252", "Şükrü Łódź", L"Şükrü Łódź"},
      {"beyond the BMP", "Kolvareno \xF0\x9F\x98\x80", L"Kolvareno \xD83D\xDE00"},
      {"a two-byte letter that just fits", std::string(61, 'k') + "ü", std::wstring(61, L'k') + L"ü"},
      {"a two-byte letter cut after its first byte", std::string(62, 'k') + "ü", std::wstring(62, L'k')},
      {"a three-byte letter cut after two", std::string(61, 'k') + "€", std::wstring(61, L'k')},
      {"a four-byte letter cut after three", std::string(60, 'k') + "\xF0\x9F\x98\x80", std::wstring(60, L'k')},
  };
  shellCalls.clear();
  LocalTray t(&RecordShellCall);
  for (const Case& c : cases) {
    t.tray->SetHint(c.hint);
    t.tray->SetSysTray(true);
    ASSERT_FALSE(shellCalls.empty()) << c.name;
    EXPECT_EQ(shellCalls.back().message, static_cast<DWORD>(NIM_ADD)) << c.name;
    EXPECT_TRUE(std::wstring(shellCalls.back().data.szTip) == c.tip)
        << c.name << ": " << Utf8FromWide(shellCalls.back().data.szTip);
    t.tray->SetSysTray(false);
  }

  // Through the real call to the (recorded) shell: the window's title,
  // read back from the window, is the first tip.
  TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  LocalTray named(&Shell_NotifyIconW, true, "Şükrü Łódź");
  named.app.Minimize();
  const auto requests = recorder.WaitFor(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].tip, "Şükrü Łódź");
}

TEST(TrayIconUnderWine, MinimisingPutsTheIconUpAndItsClicksComeBackThroughTheHook) {
  TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  LocalTray t;
  RecordingMenu menu;
  t.tray->SetPopUpMenu(&menu);
  const HICON first = SystemIcon(IDI_APPLICATION);
  const HICON second = SystemIcon(IDI_ERROR);
  ASSERT_NE(rig::IconColourBits(first), rig::IconColourBits(second));
  t.tray->SetIcon(ToTrayIconHandle(first));

  t.app.Minimize();
  auto requests = recorder.WaitFor(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(requests[0].window, t.app.Handle());
  EXPECT_EQ(requests[0].id, 1u);
  EXPECT_EQ(requests[0].flags, 7u);
  EXPECT_EQ(requests[0].callbackMessage, 1025u);
  EXPECT_EQ(requests[0].tip, "Kolvareno");
  EXPECT_EQ(requests[0].iconColourBits, rig::IconColourBits(first));
  EXPECT_TRUE(IsIconic(t.app.Handle()));
  EXPECT_FALSE(IsWindowVisible(t.app.Handle()));  // no task-bar button

  t.tray->SetIcon(ToTrayIconHandle(second));
  requests = recorder.WaitFor(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].command, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(requests[1].iconColourBits, rig::IconColourBits(second));

  // The shell's mouse messages, as it posts them to the record's window.
  POINT cursor{};
  GetCursorPos(&cursor);
  PostMessageW(t.app.Handle(), WM_TRAYICON, 1, WM_RBUTTONDOWN);
  PumpFor(t.app, 100);
  ASSERT_EQ(menu.points.size(), 1u);
  EXPECT_EQ(menu.points[0].x, cursor.x);
  EXPECT_EQ(menu.points[0].y, cursor.y);
  EXPECT_TRUE(IsIconic(t.app.Handle()));

  PostMessageW(t.app.Handle(), WM_TRAYICON, 1, WM_LBUTTONUP);
  PumpFor(t.app, 100);
  EXPECT_FALSE(IsIconic(t.app.Handle()));
  EXPECT_TRUE(IsWindowVisible(t.app.Handle()));
  requests = recorder.WaitFor(3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].command, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(requests[2].id, 1u);

  // Gone while shown: the icon goes with it.
  t.tray->SetSysTray(true);
  t.tray.reset();
  requests = recorder.WaitFor(5);
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[4].command, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(requests[4].window, t.app.Handle());
}

TEST(TrayIconUnderWine, TheStartupTickWaitsUntilTicksAreLetGoAndComesOnce) {
  shellCalls.clear();
  {
    LocalTray t(&RecordShellCall, /*ticking=*/false);
    t.tray->SetStartMinimized(true);
    PumpFor(t.app, 150);
    EXPECT_FALSE(IsIconic(t.app.Handle())) << "ticked while held back";
    t.timers.StartTicking();
    PumpFor(t.app, 150);
    EXPECT_TRUE(IsIconic(t.app.Handle()));
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].message, static_cast<DWORD>(NIM_ADD));
    t.app.Restore();
    PumpFor(t.app, 150);
    EXPECT_FALSE(IsIconic(t.app.Handle())) << "ticked a second time";
  }
  {
    // Destroyed before its tick: nothing ticks on a component that is gone.
    LocalTray t(&RecordShellCall);
    t.tray->SetStartMinimized(true);
    t.tray.reset();
    PumpFor(t.app, 150);
    EXPECT_FALSE(IsIconic(t.app.Handle()));
  }
}

TEST(TrayIconUnderWine, ManyIconChangesLeaveOnlyTheCopyOnShow) {
  shellCalls.clear();
  LocalTray t(&RecordShellCall);
  t.tray->SetSysTray(true);
  const HICON icons[] = {SystemIcon(IDI_APPLICATION), SystemIcon(IDI_ERROR)};
  const HANDLE self = GetCurrentProcess();
  const DWORD gdiBefore = GetGuiResources(self, GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(self, GR_USEROBJECTS);
  std::vector<HICON> shown;
  for (int i = 0; i < 300; ++i) {
    t.tray->SetIcon(ToTrayIconHandle(icons[i % 2]));
    shown.push_back(shellCalls.back().data.hIcon);
  }
  // (Wine counts no objects, GetGuiResources answers 0 there; the handles
  // tell it on both.)
  EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), gdiBefore + 2);
  EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), userBefore + 2);
  ASSERT_EQ(shellCalls.size(), 301u);
  EXPECT_EQ(shown.back(), ToHicon(t.tray->Icon()));
  ICONINFO info{};
  int stillIcons = 0;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    if (GetIconInfo(shown[i], &info)) {
      ++stillIcons;
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
  }
  EXPECT_EQ(stillIcons, 0);
  // The icons given stay the caller's.
  EXPECT_FALSE(rig::IconColourBits(icons[0]).empty());
  t.tray->SetIcon(0);
  EXPECT_EQ(t.tray->Icon(), 0u);
  EXPECT_FALSE(GetIconInfo(shown.back(), &info));
}

// A shell that does not take the icon (busy, restarting) leaves the window
// on the task bar, minimised; the icon gets in when the shell announces
// itself, and only then does the button go.
TEST(TrayIconUnderWine, ARefusedIconKeepsTheButtonUntilTheShellAnnouncesItself) {
  TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  recorder.Refuse(true);
  LocalTray t;
  t.app.Minimize();
  auto requests = recorder.WaitFor(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(requests[0].refused);
  EXPECT_TRUE(IsIconic(t.app.Handle()));
  EXPECT_TRUE(IsWindowVisible(t.app.Handle())) << "the task-bar button went with no icon";
  EXPECT_FALSE(t.tray->IconShown());

  recorder.Refuse(false);
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  SendMessageW(t.app.Handle(), taskbarCreated, 0, 0);
  requests = recorder.WaitFor(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_FALSE(requests[1].refused);
  EXPECT_TRUE(IsIconic(t.app.Handle()));
  EXPECT_FALSE(IsWindowVisible(t.app.Handle()));
}

// The balloon's members exist from the record's second version on: a
// record of the first size would carry no balloon at all.
TEST(TrayIconUnderWine, TheBalloonGoesToTheShellInTheSecondRecordVersionWithEveryLetter) {
  shellCalls.clear();
  LocalTray t(&RecordShellCall);
  t.tray->SetSysTray(true);
  BoxNotice notice;
  notice.title = "Warnung Şükrü";
  notice.text = "Łódź \xF0\x9F\x98\x80 wurde NICHT aktualisiert !";
  notice.icon = kBalloonWarning;
  t.tray->BoxOpening(notice);
  ASSERT_EQ(shellCalls.size(), 2u);
  const NOTIFYICONDATAW& balloon = shellCalls[1].data;
  EXPECT_EQ(shellCalls[1].message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(balloon.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V2_SIZE));
  EXPECT_EQ(balloon.hWnd, t.app.Handle());
  EXPECT_EQ(balloon.uID, 1u);
  EXPECT_EQ(balloon.uFlags, static_cast<UINT>(NIF_INFO));
  EXPECT_TRUE(std::wstring(balloon.szInfo) == L"Łódź \xD83D\xDE00 wurde NICHT aktualisiert !")
      << Utf8FromWide(balloon.szInfo);
  EXPECT_TRUE(std::wstring(balloon.szInfoTitle) == L"Warnung Şükrü") << Utf8FromWide(balloon.szInfoTitle);
  EXPECT_EQ(balloon.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
  t.tray->BoxClosed();
  ASSERT_EQ(shellCalls.size(), 3u);
  EXPECT_EQ(shellCalls[2].data.uFlags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(shellCalls[2].data.szInfo[0], L'\0') << "the balloon goes with the box";
}

struct BoxSearch {
  std::wstring caption;
  HWND found = nullptr;
};

// The system's calling convention for callbacks, which a lambda's function
// pointer lacks in a 32-bit build.
BOOL CALLBACK FindBox(HWND window, LPARAM context) {
  auto* s = reinterpret_cast<BoxSearch*>(context);
  WCHAR name[16] = {}, text[64] = {};
  GetClassNameW(window, name, 16);
  GetWindowTextW(window, text, 64);
  if (std::wstring(name) == L"#32770" && s->caption == text && IsWindowVisible(window)) s->found = window;
  return s->found == nullptr;
}

// The visible message box of this thread with `caption`, once it is there.
HWND WaitForOwnBox(DWORD threadId, const std::wstring& caption) {
  BoxSearch search{caption};
  Within(rig::kDefaultTimeoutMs, [&] {
    EnumThreadWindows(threadId, &FindBox, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

// The general error report's box, through the platform's boxes as the
// program wires them: in the tray, the box is topmost and in front, its
// owner's button is back, the icon announces it, and once it is answered
// the program goes back into the tray.
TEST(TrayIconUnderWine, TheGeneralErrorBoxInTheTrayIsInFrontWithItsButtonAndABalloon) {
  TrayRecorder recorder;
  ASSERT_TRUE(recorder.Receives());
  LocalTray t;
  t.app.Minimize();
  ASSERT_EQ(recorder.WaitFor(1).size(), 1u);
  ASSERT_FALSE(IsWindowVisible(t.app.Handle()));
  Win32MessageBoxes platformBoxes(t.app.Handle());
  AnnouncedBoxes boxes(platformBoxes, *t.tray);
  ErrorReport report(boxes);

  const HWND app = t.app.Handle();
  const DWORD threadId = GetCurrentThreadId();
  std::atomic<bool> topmost{false}, inFront{false}, buttonBack{false}, answered{false};
  std::thread user([&] {
    const HWND box = WaitForOwnBox(threadId, L"Kolvareno");
    if (!box) return;
    topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    inFront = Within(rig::kDefaultTimeoutMs, [&] { return GetForegroundWindow() == box; });
    buttonBack = IsWindowVisible(app) && IsIconic(app);
    recorder.WaitFor(2);
    answered = PostMessageW(box, WM_COMMAND, IDOK, 0) != FALSE;
  });
  report.Show("Die Datei ist weg");
  user.join();
  ASSERT_TRUE(answered) << "no box came";
  EXPECT_TRUE(topmost);
  EXPECT_TRUE(inFront);
  EXPECT_TRUE(buttonBack);
  const auto requests = recorder.WaitFor(3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].command, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(requests[1].flags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(requests[1].balloonTitle, "Kolvareno");
  EXPECT_EQ(requests[1].balloon, "Die Datei ist weg.");
  EXPECT_EQ(requests[1].balloonIcon, static_cast<UINT>(NIIF_ERROR));
  EXPECT_EQ(requests[2].flags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(requests[2].balloon, "");
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(IsWindowVisible(app)) << "back in the tray after the answer";
}

// --- kolvareno.exe ----------------------------------------------------------

// The colour bits of state picture `index` as the program shows it.
std::string StatePictureBits(const std::string& programPath, int index) {
  HMODULE module = LoadLibraryExW(WideFromUtf8(programPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::string();
  std::string bits;
  {
    UniqueHimagelist images = LoadStateImages(module);
    UniqueHicon picture(ImageList_GetIcon(images.Get(), index, ILD_NORMAL));
    UniqueHicon copy(picture ? CopyIcon(picture.Get()) : nullptr);
    bits = rig::IconColourBits(copy.Get());
  }
  FreeLibrary(module);
  return bits;
}

struct TrayRun {
  TrayRecorder recorder;
  rig::ProgramRun run;
  std::string file = run.Folder().File("text.txt");
  std::string sleeper = run.Folder().CopyFromExeDirectory("sleeper.exe");

  HWND main = nullptr;
  HWND app = nullptr;

  bool Start(std::vector<std::string> switches) {
    switches.insert(switches.begin(), {"/F:" + file, "/E:" + sleeper});
    return recorder.Receives() && !sleeper.empty() && rig::WriteFileBytes(file, "x") && run.Start(switches);
  }
  // Starts it and waits until its main and application windows are there.
  bool StartWithWindows(std::vector<std::string> switches) {
    return Start(std::move(switches)) && (main = run.MainWindow()) != nullptr &&
           (app = run.AppWindow()) != nullptr;
  }
};

TEST(TrayIconUnderWine, TheProgramStartsInTheTrayAndALeftClickBringsItBack) {
  TrayRun t;
  // No settings file: the default is to start minimised.
  ASSERT_TRUE(t.StartWithWindows({"/O:0"}));
  const HWND main = t.main, app = t.app;
  auto requests = t.recorder.WaitFor(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(requests[0].window, app);
  EXPECT_EQ(requests[0].id, 1u);
  EXPECT_EQ(requests[0].flags, 7u);
  EXPECT_EQ(requests[0].callbackMessage, 1025u);
  EXPECT_EQ(requests[0].tip, "Kolvareno");
  const std::string ready = StatePictureBits(t.run.ProgramPath(), 0);
  ASSERT_FALSE(ready.empty());
  EXPECT_NE(ready, StatePictureBits(t.run.ProgramPath(), 2));
  EXPECT_EQ(requests[0].iconColourBits, ready);
  EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsIconic(app) && !IsWindowVisible(app); }));
  EXPECT_FALSE(IsWindowVisible(main));

  // A left click on the icon, as the shell reports it.
  PostMessageW(app, WM_TRAYICON, 1, WM_LBUTTONUP);
  EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(main) && !IsIconic(app); }));
  requests = t.recorder.WaitFor(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].command, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(requests[1].window, app);
  EXPECT_EQ(requests[1].id, 1u);

  // Minimised again by the user: into the tray again.
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  requests = t.recorder.WaitFor(3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].command, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return !IsWindowVisible(main) && !IsWindowVisible(app); }));

  // The end of the run takes the icon away.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(t.run.WaitForExit(), std::optional<DWORD>(0));
  requests = t.recorder.WaitFor(4);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[3].command, static_cast<DWORD>(NIM_DELETE));
}

// A restarted shell announces itself to every top-level window with its
// notification area empty. Hidden into the tray, the program would then have
// neither icon nor task-bar button, so it puts the icon up again; restored,
// it has no icon to bring back.
TEST(TrayIconUnderWine, ARestartedShellGetsTheIconAgainWhileTheProgramIsInTheTray) {
  TrayRun t;
  ASSERT_TRUE(t.StartWithWindows({"/O:0"}));
  const HWND main = t.main, app = t.app;
  auto requests = t.recorder.WaitFor(1);
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsIconic(app) && !IsWindowVisible(app); }));
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  ASSERT_NE(taskbarCreated, 0u);

  // Sent, as the shell does, to all of them: it returns once each window
  // has handled it, and the icon request is sent on before that.
  rig::SendWithTimeout(HWND_BROADCAST, taskbarCreated);
  requests = t.recorder.WaitFor(2);
  ASSERT_EQ(requests.size(), 2u);
  const TrayRequest& first = requests[0];
  const TrayRequest& again = requests[1];
  EXPECT_EQ(again.command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(again.window, first.window);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.flags, first.flags);
  EXPECT_EQ(again.callbackMessage, first.callbackMessage);
  EXPECT_EQ(again.tip, first.tip);
  EXPECT_EQ(again.iconColourBits, first.iconColourBits);
  EXPECT_FALSE(IsWindowVisible(app));

  PostMessageW(app, WM_TRAYICON, 1, WM_LBUTTONUP);
  requests = t.recorder.WaitFor(3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].command, static_cast<DWORD>(NIM_DELETE));
  ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(main) && !IsIconic(app); }));
  ASSERT_TRUE(rig::SendWithTimeout(app, taskbarCreated));
  EXPECT_EQ(t.recorder.Requests().size(), 3u);

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(t.run.WaitForExit(), std::optional<DWORD>(0));
}

// With the stored default "minimised": the help switch keeps the program in
// view with its help beside it, and an editor opened at the start sends it
// into the tray showing "editor started".
TEST(TrayIconUnderWine, TheHelpSwitchKeepsTheProgramInViewAndAnOpenedEditorSendsItToTheTray) {
  {
    TrayRun t;
    ASSERT_TRUE(t.StartWithWindows({"/O:0", "/?"}));
    HWND help = t.run.HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(help) && IsWindowVisible(t.main); }));
    ASSERT_TRUE(t.run.Responds(rig::kDefaultTimeoutMs));
    Sleep(300);  // past the start-up tick
    EXPECT_FALSE(IsIconic(t.app));
    EXPECT_TRUE(t.recorder.Requests().empty());
  }
  {
    TrayRun t;
    ASSERT_TRUE(t.Start({"/C:/ms:60000"}));
    const auto requests = t.recorder.WaitFor(1);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].command, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(requests.back().iconColourBits, StatePictureBits(t.run.ProgramPath(), 1));
    HWND app = t.run.AppWindow();
    EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsIconic(app) && !IsWindowVisible(app); }));
    EXPECT_FALSE(IsWindowVisible(t.run.MainWindow()));
  }
}

TEST(TrayIconUnderWine, WithoutMinimisedTheProgramStartsNormalWithNoIcon) {
  TrayRun t;
  ASSERT_TRUE(t.StartWithWindows({"/O:0", "/M:0"}));
  const HWND main = t.main, app = t.app;
  EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(main) != FALSE; }));
  // The start-up tick has had its time once the loop answers.
  ASSERT_TRUE(t.run.Responds(rig::kDefaultTimeoutMs));
  Sleep(300);
  EXPECT_TRUE(t.run.Responds());
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_FALSE(IsIconic(app));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(t.run.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(t.recorder.Requests().empty());
}

// The start-up's boxes dispatch messages. The tick waits for the end of
// the start-up, so it acts on what the start-up decided (here: not
// minimised), and never hides a box that waits for the user.
TEST(TrayIconUnderWine, TheStartupTickWaitsWhileAStartupBoxIsOpen) {
  TrayRun t;
  ASSERT_TRUE(t.recorder.Receives());
  ASSERT_TRUE(t.run.Start({"/O:0", "/M:0"}));  // no file: the check's box comes
  HWND box = t.run.WaitForMessageBox("Kolvareno : Fehler");
  ASSERT_NE(box, nullptr);
  HWND app = t.run.AppWindow();
  ASSERT_NE(app, nullptr);
  Sleep(500);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_TRUE(rig::PressButton(box, IDOK));
  EXPECT_EQ(t.run.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(t.recorder.Requests().empty());
}

TEST(TrayIconUnderWine, AStateChangeWhileInTheTrayChangesTheIcon) {
  TrayRun t;
  // The editor runs for three seconds; its end shows state picture 2, and
  // the run then ends by itself (AutoExit).
  ASSERT_TRUE(t.Start({"/C:/ms:3000", "/R:" + t.sleeper, "/A:X.TMP", "/S:S.TMP"}));
  ASSERT_EQ(t.run.WaitForExit(20000), std::optional<DWORD>(0));
  const auto requests = t.recorder.Requests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests.front().command, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(requests.front().iconColourBits, StatePictureBits(t.run.ProgramPath(), 1));  // editor started
  bool sawNoEditor = false;
  for (std::size_t i = 1; i + 1 < requests.size(); ++i) {
    EXPECT_EQ(requests[i].command, static_cast<DWORD>(NIM_MODIFY)) << "request " << i;
    if (requests[i].iconColourBits == StatePictureBits(t.run.ProgramPath(), 2)) sawNoEditor = true;
  }
  EXPECT_TRUE(sawNoEditor);
  EXPECT_EQ(requests.back().command, static_cast<DWORD>(NIM_DELETE));
}

}  // namespace
}  // namespace kolvareno
