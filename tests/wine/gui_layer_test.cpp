// The thin Win32 GUI layer itself: change events, timers, the error report
// at the window procedure, the log box, the texts that cross into the
// system, the dialog-aware dispatch and the state icon.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "base/unique_handles_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/widgets/combo_box_win32.h"
#include "ui/widgets/control_win32.h"
#include "ui/widgets/log_box_win32.h"
#include "ui/widgets/simple_controls_win32.h"
#include "ui/widgets/text_field_win32.h"
#include "ui/widgets/platform_text_win32.h"
#include "ui/widgets/timer_win32.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::HostWindow;
using rig::PumpFor;

constexpr UINT_PTR kTimerId = 7;

class GuiLayer : public ::testing::Test {
 protected:
  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  HostWindow window{report};
};

TEST_F(GuiLayer, TextFieldReportsOnlyRealChanges) {
  Win32TextField field({window.Options(1)});
  window.host.Add(field);
  int changes = 0;
  field.SetOnChange([&] { ++changes; });

  struct Step {
    std::string text;
    int changesAfter;
  };
  // "Ö" is two bytes of UTF-8 in the program; it must come back unchanged.
  const Step steps[] = {{"abc", 1}, {"abc", 1}, {"abd", 2}, {"Öffnen", 3}, {"Öffnen", 3}, {"", 4}, {"", 4}};
  for (const Step& step : steps) {
    field.SetText(step.text);
    EXPECT_EQ(field.Text(), step.text);
    EXPECT_EQ(changes, step.changesAfter) << "after SetText(\"" << step.text << "\")";
  }

  // The user's typing reaches the same handler.
  SendMessageW(field.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(field.Text(), "x");
}

// Counts the moves asked of a control into the int at `counter`.
LRESULT CALLBACK CountMoves(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR counter) {
  if (message == WM_WINDOWPOSCHANGING) ++*reinterpret_cast<int*>(counter);
  return DefSubclassProc(control, message, wParam, lParam);
}

// Each move of a control is a round of messages and a repaint: a size that
// leaves it where it stands moves nothing.
TEST_F(GuiLayer, AControlMovesOnlyWhenItsParentsNewSizeMovesIt) {
  ControlOptions options = window.Options(1, {8, 8, 200, 21, Anchor::Widen});
  options.dpi = 96;  // places as designed
  Win32Label label(options);
  window.host.Add(label);
  int moves = 0;
  ASSERT_TRUE(SetWindowSubclass(label.Handle(), CountMoves, 1, reinterpret_cast<DWORD_PTR>(&moves)));

  struct Step {
    int parentWidth;
    int movesAfter;
    int width;
  };
  const Step steps[] = {{400, 0, 200}, {500, 1, 300}, {500, 1, 300}, {400, 2, 200}, {400, 2, 200}};
  for (const Step& step : steps) {
    window.host.FollowParent({step.parentWidth, 300});
    RECT now{};
    GetWindowRect(label.Handle(), &now);
    EXPECT_EQ(moves, step.movesAfter) << "after a width of " << step.parentWidth;
    EXPECT_EQ(now.right - now.left, step.width);
  }
  RemoveWindowSubclass(label.Handle(), CountMoves, 1);
}

TEST_F(GuiLayer, TextFieldGivesBackTextsOfAnyLengthWhole) {
  Win32TextField field({window.Options(1)});
  window.host.Add(field);
  // Around the size up to which a text is read in one go, and far beyond it.
  for (const std::size_t length : {1u, 508u, 509u, 510u, 511u, 512u, 513u, 2000u}) {
    std::string text(length, 'a');
    text.back() = 'z';
    field.SetText(text);
    EXPECT_EQ(field.Text(), text) << length;
  }
}

TEST_F(GuiLayer, ComboBoxReportsTheProgramsChangesThoughTheSystemDoesNot) {
  ComboBoxOptions options{window.Options(2), {"kein", "ddesrvname", "mandant"}};
  Win32ComboBox combo(options);
  window.host.Add(combo);
  int changes = 0;
  combo.SetOnChange([&] { ++changes; });

  combo.SetText("mandant");
  combo.SetText("mandant");
  EXPECT_EQ(combo.Text(), "mandant");
  EXPECT_EQ(changes, 1);
  combo.SetText("frei getippt");  // words outside the list are kept
  EXPECT_EQ(combo.Text(), "frei getippt");
  EXPECT_EQ(changes, 2);
}

TEST_F(GuiLayer, TimerTicksOnlyWhenEnabledWithAPositiveInterval) {
  struct Case {
    const char* name;
    std::function<void(Win32Timer&)> setUp;
    bool ticks;
  };
  const Case cases[] = {
      {"enabled, interval 0", [](Win32Timer& t) { t.SetInterval(0); t.SetEnabled(true); }, false},
      {"enabled, negative interval", [](Win32Timer& t) { t.SetInterval(-5); t.SetEnabled(true); }, false},
      {"disabled, interval 50", [](Win32Timer& t) { t.SetInterval(50); }, false},
      {"enabled then disabled", [](Win32Timer& t) { t.SetInterval(50); t.SetEnabled(true); t.SetEnabled(false); }, false},
      {"interval set to 0 while enabled", [](Win32Timer& t) { t.SetInterval(50); t.SetEnabled(true); t.SetInterval(0); }, false},
      {"enabled, interval 50", [](Win32Timer& t) { t.SetInterval(50); t.SetEnabled(true); }, true},
      {"interval given after enabling", [](Win32Timer& t) { t.SetEnabled(true); t.SetInterval(50); }, true},
  };
  for (const Case& c : cases) {
    Win32Timer timer(window.Handle(), kTimerId);
    window.timer = &timer;
    int ticks = 0;
    timer.SetOnTick([&] { ++ticks; });
    c.setUp(timer);
    PumpFor(400);
    window.timer = nullptr;
    if (c.ticks) {
      // 50 ms over 400 ms: a loaded machine may lose some, but not most.
      EXPECT_GE(ticks, 2) << c.name;
      EXPECT_LE(ticks, 9) << c.name;
    } else {
      EXPECT_EQ(ticks, 0) << c.name;
    }
  }
}

TEST_F(GuiLayer, ErrorInAHandlerIsReportedAndStopsAtTheWindowProcedure) {
  Win32TextField field({window.Options(3)});
  window.host.Add(field);
  field.SetOnChange([] { throw PlatformError("In C:\\x\\Kolvareno.Ini kann nicht geschrieben werden"); });

  field.SetText("neu");  // the handler runs inside the window procedure and throws there
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "In C:\\x\\Kolvareno.Ini kann nicht geschrieben werden.");
  EXPECT_EQ(boxes.shown[0].caption, "Kolvareno");
  EXPECT_EQ(boxes.shown[0].buttons, BoxButtons::Ok);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::Stop);
  EXPECT_EQ(field.Text(), "neu");  // the change itself stands

  // A tick arrives through the message loop; what is not a std::exception
  // is stopped as well, and the timer goes on ticking afterwards.
  Win32Timer timer(window.Handle(), kTimerId);
  window.timer = &timer;
  int ticks = 0;
  timer.SetOnTick([&] {
    if (++ticks == 1) throw 42;
  });
  timer.SetInterval(20);
  timer.SetEnabled(true);
  PumpFor(300);
  window.timer = nullptr;
  EXPECT_GE(ticks, 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "Unbekannter Fehler.");
}

TEST_F(GuiLayer, LogBoxKeepsItsLinesIncludingEmptyOnes) {
  Win32LogBox log(window.Options(4));
  EXPECT_TRUE(log.Lines().empty());
  const std::vector<std::string> lines = {"", "16.12.26 10:00:00 : Datei x gefunden", "", "Öffnen"};
  for (const std::string& line : lines) log.AppendLine(line);
  EXPECT_EQ(log.Lines(), lines);

  // Far beyond the edit control's default limit of about 32 000 characters.
  for (int i = 0; i < 800; ++i) log.AppendLine(std::string(60, 'x'));
  EXPECT_EQ(log.Lines().size(), lines.size() + 800);
}

// A window's text as the system holds it.
std::wstring SystemText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Letters that CP1252 lacks ("ŞŁź"), and "ü", which it has. What the system
// holds is read with the wide calls: a text passed through a code page
// would have lost the letters to "?" or their nearest kin, and UTF-8's bytes
// taken as CP1252 letters would show as "Å" and the like, though either
// might come back through the layer unchanged.
TEST_F(GuiLayer, TextsWithLettersOutsideCp1252ReachTheSystemAndComeBackUnchanged) {
  const std::string utf8 = "Şükrü Łódź";
  const std::wstring utf16 = L"Şükrü Łódź";
  Win32TextField field({window.Options(1)});
  Win32Label label(window.Options(2));
  Win32ComboBox combo(ComboBoxOptions{window.Options(3), {utf8}});
  window.host.Add(field);
  window.host.Add(label);
  window.host.Add(combo);
  struct Case {
    const char* name;
    HWND handle;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
  };
  const Case cases[] = {
      {"text field", field.Handle(), [&](const std::string& t) { field.SetText(t); }, [&] { return field.Text(); }},
      {"label", label.Handle(), [&](const std::string& t) { label.SetText(t); }, [&] { return label.Text(); }},
      {"combo box", combo.Handle(), [&](const std::string& t) { combo.SetText(t); }, [&] { return combo.Text(); }},
  };
  for (const Case& c : cases) {
    c.set(utf8);
    EXPECT_TRUE(SystemText(c.handle) == utf16) << c.name;
    EXPECT_EQ(c.get(), utf8) << c.name;
    // Typed by the user, as the system gives it.
    ASSERT_TRUE(SetWindowTextW(c.handle, L"Ärger mit Łódź"));
    EXPECT_EQ(c.get(), "Ärger mit Łódź") << c.name;
  }

  wchar_t item[64] = {};
  ASSERT_EQ(SendMessageW(combo.Handle(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item)),
            static_cast<LRESULT>(utf16.size()));
  EXPECT_TRUE(item == utf16);
  EXPECT_EQ(GetComboItemString(combo.Handle(), 0), utf8);

  Win32LogBox log(window.Options(4));
  log.AppendLine("Öffnen");
  log.AppendLine(utf8);
  EXPECT_TRUE(SystemText(log.Handle()) == L"Öffnen\r\n" + utf16);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Öffnen", utf8}));

  WindowOptions named;
  named.caption = utf8;
  rig::HostWindow captioned(report, named);
  EXPECT_TRUE(SystemText(captioned.Handle()) == utf16);

  // A message box's caption and text, read by a watcher that closes it.
  rig::OwnBoxCloser closer;
  ShowMessageBoxString(nullptr, "Datei " + utf8 + " fehlt", utf8, MB_OK | MB_TASKMODAL);
  const std::vector<rig::OwnBoxCloser::Box> shown = closer.Stop();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, utf8);
  EXPECT_EQ(shown[0].text, "Datei " + utf8 + " fehlt");
}

TEST_F(GuiLayer, DispatchPendingMessagesLeavesTheQuitRequestForTheLoop) {
  Win32Application app(report, "Kolvareno");
  int delivered = 0;
  app.AddMessageHook([&](UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_APP + 7) return false;
    ++delivered;
    result = 0;
    return true;
  });
  PostMessageW(app.Handle(), WM_APP + 7, 0, 0);
  EXPECT_TRUE(app.DispatchPendingMessages());
  EXPECT_EQ(delivered, 1);

  app.RequestQuit();
  EXPECT_FALSE(app.DispatchPendingMessages());
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // still there for the loop
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

// Slow on a bare X server: without a window manager Wine waits about two
// seconds for every window it hides.
TEST_F(GuiLayer, MinimisingTheApplicationHidesItsWindowsAndRestoringShowsThem) {
  Win32Application app(report, "Kolvareno");
  HostWindow owned(report, app.Handle());
  HostWindow hiddenOwned(report, app.Handle());  // never shown: must stay hidden
  app.SetMainWindow(owned.Handle());
  ShowWindow(app.Handle(), SW_SHOWNA);
  struct Path {
    const char* name;
    std::function<void()> minimise, restore;
  };
  const Path paths[] = {
      {"application calls", [&] { app.Minimize(); }, [&] { app.Restore(); }},
      // What a click on the task-bar button sends.
      {"system commands", [&] { SendMessageW(app.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
       [&] { SendMessageW(app.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); }},
  };
  for (const Path& path : paths) {
    ShowWindow(owned.Handle(), SW_SHOWNA);
    path.minimise();
    EXPECT_TRUE(IsIconic(app.Handle())) << path.name;
    EXPECT_FALSE(IsWindowVisible(owned.Handle())) << path.name;
    path.restore();
    EXPECT_FALSE(IsIconic(app.Handle())) << path.name;
    EXPECT_TRUE(IsWindowVisible(owned.Handle())) << path.name;
    EXPECT_FALSE(IsWindowVisible(hiddenOwned.Handle())) << path.name;
  }
}

// The colour in the middle of an icon's colour bitmap; nullopt when the
// handle is no (longer a) valid icon.
std::optional<COLORREF> IconCentreColour(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return std::nullopt;
  std::optional<COLORREF> colour;
  BITMAP size{};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof size, &size)) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size.bmWidth;
    format.bmiHeader.biHeight = -size.bmHeight;  // top-down rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(size.bmWidth) * size.bmHeight);
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, info.hbmColor, 0, size.bmHeight, pixels.data(), &format, DIB_RGB_COLORS)) {
      // A 32-bit DIB pixel reads 0x00RRGGBB; COLORREF is 0x00BBGGRR.
      const DWORD pixel = pixels[static_cast<size_t>(size.bmHeight / 2) * size.bmWidth + size.bmWidth / 2];
      colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    ReleaseDC(nullptr, screen);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return colour;
}

std::string Hex(std::optional<COLORREF> colour) {
  if (!colour) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(*colour));
  return text;
}

HICON WindowIcon(HWND window, WPARAM type) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, type, 0));
}

TEST_F(GuiLayer, StateIconShowsTheChosenPictureEverywhereAndReleasesThePreviousOne) {
  const std::vector<COLORREF> colours = {RGB(0, 160, 0), RGB(255, 200, 0), RGB(128, 128, 128),
                                         RGB(220, 0, 0)};
  Win32Application app(report, "Kolvareno");
  HostWindow main(report, app.Handle());
  app.SetMainWindow(main.Handle());
  app.SetStateImages(rig::FlatImages(16, colours));
  std::optional<COLORREF> trayColour;
  app.SetStateIconListener([&](HICON icon) { trayColour = IconCentreColour(icon); });

  for (int index : {2, 0, 1, 3, 1, 0}) {
    SCOPED_TRACE("picture " + std::to_string(index));
    trayColour.reset();
    app.ShowStateIcon(index);
    const std::string expected = Hex(colours[index]);
    EXPECT_EQ(Hex(trayColour), expected);
    for (HWND window : {app.Handle(), main.Handle()}) {
      for (WPARAM type : {ICON_SMALL, ICON_BIG}) {
        const HICON icon = WindowIcon(window, type);
        ASSERT_NE(icon, nullptr) << (window == main.Handle() ? "main window" : "application window");
        EXPECT_EQ(Hex(IconCentreColour(icon)), expected)
            << (window == main.Handle() ? "main window" : "application window") << ", type " << type;
      }
    }
  }

  // Many changes later the process holds no more objects than before, and
  // of all the icons handed out only the one on show is still an icon.
  // (Wine counts no objects, GetGuiResources answers 0 there; the handles
  // tell it on both.)
  std::vector<HICON> handedOut;
  app.SetStateIconListener([&](HICON icon) { handedOut.push_back(icon); });
  const HANDLE self = GetCurrentProcess();
  const DWORD gdiBefore = GetGuiResources(self, GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(self, GR_USEROBJECTS);
  for (int i = 0; i < 500; ++i) app.ShowStateIcon(i % 4);
  EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), gdiBefore + 2);
  EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), userBefore + 2);
  ASSERT_EQ(handedOut.size(), 500u);
  EXPECT_EQ(handedOut.back(), WindowIcon(main.Handle(), ICON_SMALL));
  EXPECT_EQ(Hex(IconCentreColour(handedOut.back())), Hex(colours[499 % 4]));
  int stillIcons = 0;
  for (std::size_t i = 0; i + 1 < handedOut.size(); ++i) stillIcons += IconCentreColour(handedOut[i]) ? 1 : 0;
  EXPECT_EQ(stillIcons, 0);
}

void PressKey(HWND target, WPARAM key, int times = 1) {
  for (int i = 0; i < times; ++i) PostMessageW(target, WM_KEYDOWN, key, 1);
}

// Tabs through `ids` in order, from the first to the last.
void ExpectTabOrder(HWND main, const std::vector<int>& ids) {
  for (std::size_t i = 1; i < ids.size(); ++i)
    ASSERT_TRUE(rig::TabFromTo(main, ids[i - 1], ids[i])) << ids[i - 1] << " -> " << ids[i] << ": "
                                                     << rig::DescribeFocus(main);
}

// The program in view with an editor to start, once its first activation
// has put the focus on "Verwerfen"; null when it did not get that far.
HWND StartForKeys(rig::ProgramRun& run, std::string& editor) {
  editor = run.Folder().CopyFromExeDirectory("sleeper.exe");
  const std::string file = run.Folder().File("text.txt");
  if (editor.empty() || !rig::WriteFileBytes(file, "x")) return nullptr;
  if (!run.Start({"/O:0", "/M:0", "/E:" + editor, "/C:/ms:30000", "/F:" + file})) return nullptr;
  HWND main = run.MainWindow();
  return main && rig::WaitForFocus(main, IdBtAbort) ? main : nullptr;
}

// The program's own loop gives the main window a dialog's keyboard: the
// first activation focuses "Verwerfen", Tab walks the focus order, Enter in a
// field presses the default button "Öffnen", and a focused button takes
// Enter itself.
TEST(MainWindowKeys, TabWalksTheFocusOrderAndEnterPressesTheRightButton) {
  rig::ProgramRun run;
  std::string editor;
  HWND main = StartForKeys(run, editor);
  ASSERT_NE(main, nullptr) << rig::DescribeFocus(run.MainWindow());
  EXPECT_TRUE(run.LogLines().empty());

  // The five buttons come first, then the file field.
  ExpectTabOrder(main, {IdBtAbort, IdBtOpen, IdBtReWrite, IdBtReady, IdBtSavePrm, IdEdFile});
  if (HasFatalFailure()) return;
  // The system may report an activation twice; the focus stays where it is.
  SendMessageTimeoutW(main, WM_ACTIVATE, WA_ACTIVE, 0, SMTO_NORMAL, 5000, nullptr);
  ASSERT_TRUE(rig::WaitForFocus(main, IdEdFile)) << rig::DescribeFocus(main);
  PressKey(GetDlgItem(main, IdEdFile), VK_RETURN);
  std::vector<std::string> log;
  rig::Within(15000, [&] {
    log = run.LogTexts();
    return log.size() >= 2;
  });
  ASSERT_EQ(log.size(), 2u) << "running " << run.Process().Running() << " focus "
                            << GetDlgCtrlID(rig::FocusOf(main));
  EXPECT_EQ(log[1].rfind("Öffnen " + editor + " erfolgreich, Handle:", 0), 0u) << log[1];

  // The other stops follow in their order, the log box and the maker's link
  // last, and the next Tab brings the focus back to "Verwerfen", which takes
  // Enter and ends the run.
  ExpectTabOrder(main, {IdEdFile, IdCbAutoOpen, IdEdFileDat, IdEdActuDat, IdCBAutoUpdate, IdEdEdit,
                        IdEdEdparam, IdEdZFOP, IdEdSFOP, IdCbSaveExit, IdEdRunFOP, IdCbAutoExit, IdEdRunGUI,
                        IdCbMinimized, IdEdMandant, IdEdDDESrv, IdCB_DDEMode, IdMoLog, IdMainLink, IdBtAbort});
  if (HasFatalFailure()) return;
  PressKey(GetDlgItem(main, IdBtAbort), VK_RETURN);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
}

// The log box is for reading: Enter there keeps the focus in it and presses
// no button, so no editor starts; Tab goes on as from any field.
TEST(MainWindowKeys, EnterInTheLogBoxPressesNoButton) {
  rig::ProgramRun run;
  std::string editor;
  HWND main = StartForKeys(run, editor);
  ASSERT_NE(main, nullptr) << rig::DescribeFocus(run.MainWindow());
  const HWND log = GetDlgItem(main, IdMoLog);
  PostMessageW(log, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(log, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(rig::WaitForFocus(main, IdMoLog)) << rig::DescribeFocus(main);

  // The Tab comes after the Enter, so once it has moved on the Enter has
  // been handled, and a button it pressed would have logged the editor.
  PressKey(log, VK_RETURN);
  EXPECT_TRUE(rig::TabFromTo(main, IdMoLog, IdMainLink)) << rig::DescribeFocus(main);
  EXPECT_TRUE(rig::TabFromTo(main, IdMainLink, IdBtAbort)) << rig::DescribeFocus(main);
  ASSERT_TRUE(run.Responds(rig::kDefaultTimeoutMs));
  EXPECT_EQ(run.LogTexts(), std::vector<std::string>{});
  PressKey(GetDlgItem(main, IdBtAbort), VK_RETURN);
  EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace kolvareno
