// The main window's commands and its look, on kolvareno.exe started for
// real: Verwerfen and Parameter from every place they are offered, the
// debug switch, and the layout at more than one display scale.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

#include "base/strconv_win32.h"
#include "wine/harness/fake_peers.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ProgramRun;

// Switches that pass the parameter check and open no editor.
const std::vector<std::string> kQuietJob = {"/F:x.txt", "/A:F", "/O:0", "/E:my.exe", "/M:0"};

std::vector<std::string> With(std::vector<std::string> switches, const std::vector<std::string>& more) {
  switches.insert(switches.end(), more.begin(), more.end());
  return switches;
}

// A value of the settings file as the system reads it; "?" when missing.
std::string SavedValue(const std::string& ini, const char* section, const char* key) {
  wchar_t value[64] = {};
  GetPrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), L"?", value,
                           static_cast<DWORD>(sizeof value / sizeof value[0]), WideFromUtf8(ini).c_str());
  return Utf8FromWide(value);
}

// A command chosen as the user would: by its button or its menu item.
struct Way {
  const char* name;
  std::function<bool(ProgramRun&)> choose;
};

TEST(CommandsUnderWine, VerwerfenEndsTheRunWithTheEditorOpenAndRunsNoFop) {
  const Way ways[] = {
      {"button", [](ProgramRun& run) { return run.ClickButton(IdBtAbort); }},
      {"main menu", [](ProgramRun& run) { return run.ChooseMenuItem(IdMenuDiscard); }},
      {"tray menu", [](ProgramRun& run) { return run.ChooseTrayMenuItem('v'); }},
  };
  for (const Way& way : ways) {
    ProgramRun run;
    const std::string editor = run.Folder().CopyFromExeDirectory("sleeper.exe", "verwerfen_editor.exe");
    const std::string runnerLog = run.Folder().File("runner.log");
    const std::string runner = rig::PutFakeRunner(run.Folder(), "/log:" + runnerLog + "\r\n", "rungui.exe");
    ASSERT_FALSE(runner.empty());
    ASSERT_TRUE(rig::WriteFileBytes(run.Folder().File("x.txt"), "text"));
    ASSERT_TRUE(run.Start({"/F:" + run.Folder().File("x.txt"), "/A:XCPFOPX.TMP", "/S:XCPFOPS.TMP",
                           "/E:" + editor, "/C:/ms:60000", "/R:" + runner, "/M:0", "/Q:kein"}));
    ASSERT_FALSE(run.WaitForLogText("erfolgreich, Handle:", true).empty()) << way.name;

    ASSERT_TRUE(way.choose(run)) << way.name;
    EXPECT_EQ(run.WaitForExit(), std::optional<DWORD>(0)) << way.name;
    EXPECT_TRUE(rig::ProcessRuns("verwerfen_editor.exe")) << way.name << ": the editor stays open";
    EXPECT_FALSE(rig::ReadFileBytes(runnerLog).has_value()) << way.name << ": no FOP ran";
  }
}

TEST(CommandsUnderWine, ParameterSavesTheFieldsAndAFailedSaveShowsItsBox) {
  const Way ways[] = {
      {"button", [](ProgramRun& run) { return run.ClickButton(IdBtSavePrm); }},
      {"main menu", [](ProgramRun& run) { return run.ChooseMenuItem(IdMenuSaveSettings); }},
  };
  for (const Way& way : ways) {
    ProgramRun run;
    const std::string ini = run.Folder().File("Kolvareno.Ini");
    ASSERT_TRUE(run.Start(kQuietJob));
    HWND main = run.ShownMainWindow();
    ASSERT_NE(main, nullptr);
    // The first run has written the defaults, AutoExit on among them.
    ASSERT_TRUE(run.IsChecked(IdCbAutoExit)) << way.name;
    SendMessageW(GetDlgItem(main, IdCbAutoExit), BM_CLICK, 0, 0);
    // Typed into the editor's field, as the user does.
    SendMessageW(GetDlgItem(main, IdEdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"vim.exe"));
    ASSERT_TRUE(way.choose(run)) << way.name;
    const auto saved = [&](const char* key) { return SavedValue(ini, "Kolvareno", key); };
    rig::Within(rig::kDefaultTimeoutMs, [&] { return saved("AutoExit") == "0"; });
    EXPECT_EQ(saved("AutoExit"), "0") << way.name;
    EXPECT_EQ(saved("Edit"), "vim.exe") << way.name;

    // The whole save is over once the program answers again: the file is
    // written key by key, and one taken away midway would come back.
    ASSERT_TRUE(run.Responds()) << way.name;
    // A folder in the file's place cannot be written, even by root.
    ASSERT_TRUE(DeleteFileW(WideFromUtf8(ini).c_str()));
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(ini).c_str(), nullptr));
    ASSERT_TRUE(way.choose(run)) << way.name;
    HWND box = run.WaitForMessageBox("Kolvareno");
    ASSERT_NE(box, nullptr) << way.name;
    EXPECT_EQ(rig::MessageBoxText(box), "In " + ini + " kann nicht geschrieben werden.") << way.name;
    EXPECT_TRUE(rig::PressButton(box, IDOK));
    EXPECT_TRUE(run.Responds()) << way.name << ": the program goes on";
  }
}

// A drop-down combo box rewrites its edit part when its list closes, and
// tells nobody: the DDE mode the job uses, and Parameter stores, is the word
// the box shows then, not the one typed before.
TEST(CommandsUnderWine, TheDdeModeBoxsWordAfterItsListClosesIsTheOneUsed) {
  ProgramRun run;
  const std::string ini = run.Folder().File("Kolvareno.Ini");
  const std::string runnerLog = run.Folder().File("runner.log");
  const std::string runner = rig::PutFakeRunner(run.Folder(), "/log:" + runnerLog + "\r\n", "rungui.exe");
  ASSERT_FALSE(runner.empty());
  ASSERT_TRUE(rig::WriteFileBytes(run.Folder().File("x.txt"), "text"));
  ASSERT_TRUE(run.Start({"/F:" + run.Folder().File("x.txt"), "/A:XCPFOPX.TMP", "/O:0", "/E:my.exe", "/M:0",
                         "/R:" + runner, "/Q:mandant"}));
  HWND main = run.ShownMainWindow();
  ASSERT_NE(main, nullptr);
  HWND combo = GetDlgItem(main, IdCB_DDEMode);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  // Typed, then the list opened with F4 and closed with Enter.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kei"));
  SendMessageW(edit, EM_SETSEL, 3, 3);
  PostMessageW(edit, WM_KEYDOWN, VK_F4, 1);
  ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return rig::WindowText(combo) == "kein"; }))
      << rig::WindowText(combo);
  ASSERT_TRUE(run.Responds());

  ASSERT_TRUE(run.ClickButton(IdBtReWrite));
  ASSERT_FALSE(run.WaitForLogText("aktualisiert.", true).empty());
  EXPECT_TRUE(rig::ReadFileBytes(runnerLog).has_value()) << "the runner ran the FOP";
  const std::vector<std::string> log = run.LogTexts();
  EXPECT_EQ(std::count(log.begin(), log.end(), "DDE-Server nicht angegeben."), 0);

  ASSERT_TRUE(run.ClickButton(IdBtSavePrm));
  const auto saved = [&] { return SavedValue(ini, "Abas", "DDEMode"); };
  // The file is written key by key: read once the program answers again.
  rig::Within(rig::kDefaultTimeoutMs, [&] { return saved() == "kein"; });
  ASSERT_TRUE(run.Responds());
  EXPECT_EQ(saved(), "kein");
}

// The tray icon keeps working while a box of the program is open: its menu
// runs a command (which waits its turn), and a click brings the program back.
TEST(CommandsUnderWine, TheTrayIconWorksWhileAWarningIsOpen) {
  ProgramRun run;
  // Started into the tray (the stored default), with a runner that fails,
  // so that every write-back ends with its box.
  const std::string runner = rig::PutFakeRunner(run.Folder(), "/exit:1\r\n", "rungui.exe");
  ASSERT_FALSE(runner.empty());
  ASSERT_TRUE(run.Start({"/F:x.txt", "/A:F", "/O:0", "/E:my.exe", "/R:" + runner, "/Q:kein"}));
  HWND main = run.MainWindow();
  ASSERT_NE(main, nullptr);
  HWND app = run.AppWindow();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return IsIconic(app) && !IsWindowVisible(app); }));

  ASSERT_TRUE(run.ChooseTrayMenuItem('a'));  // Aktualisieren
  HWND box = run.WaitForMessageBox("Warnung");
  ASSERT_NE(box, nullptr);
  // Inside the box: Aktualisieren again from the menu, then a left click on
  // the icon, as the shell reports it.
  ASSERT_TRUE(run.ChooseTrayMenuItem('a'));
  PostMessageW(app, WM_USER + 1, 1, WM_LBUTTONUP);
  EXPECT_TRUE(rig::Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(main) && !IsIconic(app); }));
  EXPECT_TRUE(rig::PressButton(box, IDOK));
  // The second write-back runs once the first has ended, with a box of its own.
  HWND second = run.WaitForMessageBox("Warnung");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(rig::PressButton(second, IDOK));
  EXPECT_EQ(run.WaitForMessageBox("Warnung", 1000), nullptr);
  EXPECT_TRUE(run.Responds());
  const std::vector<std::string> log = run.LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find("NICHT aktualisiert") != std::string::npos; }),
            2);
}

// The colour of a field's ground, read off the screen inside its border.
COLORREF FieldGround(HWND field) {
  RECT r;
  GetWindowRect(field, &r);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, r.right - 4, r.bottom - 4);
  ReleaseDC(nullptr, screen);
  return colour;
}

TEST(CommandsUnderWine, TheDebugSwitchMakesTheFiveFieldsEditableInTheirOwnColour) {
  const ControlId guarded[] = {IdEdZFOP, IdEdSFOP, IdEdRunFOP, IdEdRunGUI, IdEdMandant};
  for (const bool debug : {false, true}) {
    ProgramRun run;
    ASSERT_TRUE(run.Start(debug ? With(kQuietJob, {"/debug"}) : kQuietJob));
    HWND main = run.ShownMainWindow();
    ASSERT_NE(main, nullptr);
    SetForegroundWindow(main);
    Sleep(300);  // painted
    for (ControlId id : guarded) {
      HWND field = GetDlgItem(main, id);
      const bool readOnly = (GetWindowLongW(field, GWL_STYLE) & ES_READONLY) != 0;
      EXPECT_EQ(readOnly, !debug) << id;
      EXPECT_EQ(FieldGround(field), GetSysColor(COLOR_BTNFACE)) << id << (debug ? " with" : " without") << " /debug";
    }
    // An editable field of the user's keeps the normal field colour.
    EXPECT_EQ(FieldGround(GetDlgItem(main, IdEdFile)), GetSysColor(COLOR_WINDOW));
  }
}

// Sets the display scale that programs started from now on see, and puts the
// old one back when it goes.
class DisplayScaleSetting {
 public:
  explicit DisplayScaleSetting(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    DWORD size = sizeof old_;
    hadOld_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
              ERROR_SUCCESS;
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ~DisplayScaleSetting() {
    if (hadOld_) {
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  DisplayScaleSetting(const DisplayScaleSetting&) = delete;
  DisplayScaleSetting& operator=(const DisplayScaleSetting&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool hadOld_ = false;
};

// The window's design at 96 pixels per inch comes out scaled as a whole: the
// client area, each control's place and size, the distances to the edges.
TEST(CommandsUnderWine, TheWindowScalesItsWholeDesignWithTheDisplay) {
  for (const int dpi : {96, 120, 144}) {
    DisplayScaleSetting scale(static_cast<DWORD>(dpi));
    ProgramRun run;
    ASSERT_TRUE(run.Start(kQuietJob));
    HWND main = run.ShownMainWindow();
    ASSERT_NE(main, nullptr);
    const auto px = [dpi](int design) { return MulDiv(design, dpi, 96); };
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, px(489)) << dpi;
    EXPECT_EQ(client.bottom, px(353)) << dpi;
    const struct Expected {
      ControlId id;
      int left, top, width, height;
    } controls[] = {
        {IdEdFile, 112, 40, 273, 21},     {IdCbAutoOpen, 395, 40, 81, 17}, {IdEdActuDat, 288, 64, 97, 21},
        {IdMoLog, 112, 232, 369, 75},     {IdBtAbort, 8, 315, 89, 25},     {IdBtSavePrm, 392, 315, 85, 25},
    };
    for (const Expected& e : controls) {
      const RECT r = rig::PlaceInClient(main, e.id);
      EXPECT_EQ(r.left, px(e.left)) << dpi << " " << e.id;
      EXPECT_EQ(r.top, px(e.top)) << dpi << " " << e.id;
      EXPECT_EQ(r.right - r.left, px(e.width)) << dpi << " " << e.id;
      EXPECT_EQ(r.bottom - r.top, px(e.height)) << dpi << " " << e.id;
    }

    // It may grow but never become narrower than at the start, nor lower
    // than 77 design pixels less.
    RECT first;
    GetWindowRect(main, &first);
    MINMAXINFO limits{};
    DWORD_PTR answered = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), SMTO_NORMAL,
                                    5000, &answered));
    EXPECT_EQ(limits.ptMinTrackSize.x, first.right - first.left) << dpi;
    EXPECT_EQ(limits.ptMinTrackSize.y, first.bottom - first.top - (px(353) - px(276))) << dpi;

    // Widened by 100 design pixels, the log box widens and grows, the right
    // column follows the edge and the buttons the bottom.
    RECT outer;
    GetWindowRect(main, &outer);
    SetWindowPos(main, nullptr, 0, 0, outer.right - outer.left + px(100), outer.bottom - outer.top + px(50),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(run.Responds());
    const RECT log = rig::PlaceInClient(main, IdMoLog);
    const RECT check = rig::PlaceInClient(main, IdCbAutoOpen);
    const RECT button = rig::PlaceInClient(main, IdBtAbort);
    EXPECT_EQ(log.right - log.left, px(369) + px(100)) << dpi;
    EXPECT_EQ(log.bottom - log.top, px(75) + px(50)) << dpi;
    EXPECT_EQ(check.left, px(395) + px(100)) << dpi;
    EXPECT_EQ(button.top, px(315) + px(50)) << dpi;
  }
}

}  // namespace
}  // namespace kolvareno
