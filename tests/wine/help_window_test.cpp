// The help window of kolvareno.exe, started for real: the text it reads
// beside the program, when it reads it, and that it stays one window that
// closing only hides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/strconv_win32.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::PlaceInClient;
using rig::ProgramRun;
using rig::Within;

const char kFallback[] = "Leider keine Hilfe verfügbar.";

// Commands are sent, not posted: each has run when the call returns. Hiding
// a window takes Wine seconds on a bare X server.
constexpr DWORD kCommandTimeoutMs = 15000;

int HelpWindows(ProgramRun& run) { return rig::CountWindows(run.Process().Id(), kHelpWindowClass); }

class HelpWindowUnderWine : public ::testing::Test {
 protected:
  // Starts the program with its main window up and no editor.
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> switches = {"/O:0", "/M:0", "/F:x.txt", "/A:X"};
    switches.insert(switches.end(), extra.begin(), extra.end());
    ASSERT_TRUE(run->StartSettled(switches));
    help = run->HelpWindow();
    ASSERT_NE(help, nullptr);
  }
  // "Hilfe" in the main menu, waiting up to `timeoutMs` for the window to
  // have its text.
  void ChooseHelp(DWORD timeoutMs = kCommandTimeoutMs) {
    ASSERT_TRUE(rig::SendWithTimeout(run->MainWindow(), WM_COMMAND, MAKEWPARAM(IdMenuHelp, 0), 0, timeoutMs));
    ASSERT_TRUE(IsWindowVisible(help));
  }
  void PressOk() {
    ASSERT_TRUE(rig::SendWithTimeout(GetDlgItem(help, IdBtOKHelp), BM_CLICK, 0, 0, kCommandTimeoutMs));
    ASSERT_FALSE(IsWindowVisible(help));
  }
  void CloseBox() {
    ASSERT_TRUE(rig::SendWithTimeout(help, WM_CLOSE, 0, 0, kCommandTimeoutMs));
    ASSERT_FALSE(IsWindowVisible(help));
  }
  std::string HelpText() { return rig::WindowText(GetDlgItem(help, IdMmHelp)); }
  bool WriteHelpFile(const std::string& bytes) { return rig::WriteFileBytes(run->Folder().File("kolvareno.txt"), bytes); }

  std::unique_ptr<ProgramRun> run = std::make_unique<ProgramRun>();
  HWND help = nullptr;
};

TEST_F(HelpWindowUnderWine, WithoutAHelpFileShowsTheFallbackLineInTheDesignedWindow) {
  Start();
  EXPECT_FALSE(IsWindowVisible(help));  // made hidden at the start
  ChooseHelp();
  EXPECT_EQ(HelpText(), kFallback);
  EXPECT_EQ(rig::WindowText(help), "Kolvareno Hilfe");

  // 411 x 391 at 980, 113 where that lies on the screen; moved left just
  // enough where it would stick out (on this test's 1024-pixel screen).
  RECT place{};
  ASSERT_TRUE(GetWindowRect(help, &place));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(help, MONITOR_DEFAULTTONEAREST), &monitor));
  EXPECT_EQ(place.right - place.left, 411);
  EXPECT_EQ(place.bottom - place.top, 391);
  EXPECT_EQ(place.top, 113);
  EXPECT_EQ(place.left, monitor.rcWork.right >= 980 + 411 ? 980 : monitor.rcWork.right - 411);

  // OK: the default button, with its picture beside the caption.
  HWND ok = GetDlgItem(help, IdBtOKHelp);
  EXPECT_EQ(rig::WindowText(ok), "OK");
  EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  DWORD_PTR picture = 0;
  rig::SendWithTimeout(ok, BM_GETIMAGE, IMAGE_ICON, 0, kCommandTimeoutMs, &picture);
  EXPECT_NE(picture, 0u);
  EXPECT_EQ(rig::WindowText(GetDlgItem(help, IdHelpLink)), "Kolvareno-Team");
}

// The file is written as the shipped one is, in the ANSI code page (CP1252
// here): its 8-bit bytes show as the letters they stand for there.
TEST_F(HelpWindowUnderWine, ShowsTheFileWithEachKindOfLineEndAndItsUmlautsAsWritten) {
  ASSERT_EQ(GetACP(), 1252u) << "the file's bytes are CP1252";
  ASSERT_TRUE(WriteHelpFile("eins\rzwei\ndrei\r\nGr\xFC\xDF\x65 \x80 \xC4rger\r\n"));
  Start();
  ChooseHelp();
  EXPECT_EQ(HelpText(), "eins\r\nzwei\r\ndrei\r\nGrüße € Ärger\r\n");
}

TEST_F(HelpWindowUnderWine, AProgramUnderAnotherNameReadsItsOwnHelpFileButTheFixedSettingsFile) {
  run = std::make_unique<ProgramRun>("kolvareno.exe", "Bearbeiter.exe");
  ASSERT_TRUE(rig::WriteFileBytes(run->Folder().File("Bearbeiter.txt"), "eigene Hilfe"));
  ASSERT_TRUE(WriteHelpFile("fremde Hilfe"));
  Start();
  ChooseHelp();
  EXPECT_EQ(HelpText(), "eigene Hilfe");
  EXPECT_TRUE(rig::ReadFileBytes(run->Folder().File("Kolvareno.Ini")).has_value());
  EXPECT_FALSE(rig::ReadFileBytes(run->Folder().File("Bearbeiter.Ini")).has_value());
}

// The file is read as the window goes from hidden to shown, and only then;
// OK and the close box both only hide the one window.
TEST_F(HelpWindowUnderWine, ReadsTheFileAnewAfterHidingAndNotWhileShown) {
  ASSERT_TRUE(WriteHelpFile("alt"));
  Start();
  ChooseHelp();
  EXPECT_EQ(HelpText(), "alt");
  ASSERT_TRUE(WriteHelpFile("neu"));
  ChooseHelp();  // already shown: only to the front
  EXPECT_EQ(HelpText(), "alt");
  PressOk();
  ChooseHelp();
  EXPECT_EQ(HelpText(), "neu");
  ASSERT_TRUE(DeleteFileW(WideFromUtf8(run->Folder().File("kolvareno.txt")).c_str()));
  CloseBox();
  ChooseHelp();
  EXPECT_EQ(HelpText(), kFallback);
  EXPECT_EQ(run->HelpWindow(), help);  // the same window all along
  EXPECT_EQ(HelpWindows(*run), 1);
}

TEST_F(HelpWindowUnderWine, TheHelpSwitchAndHilfeTwiceGiveOneWindow) {
  ASSERT_TRUE(WriteHelpFile("Hilfe"));
  Start({"/?"});
  ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(help) != FALSE; }));
  ChooseHelp();
  ChooseHelp();
  EXPECT_EQ(HelpWindows(*run), 1);
  EXPECT_EQ(HelpText(), "Hilfe");
  EXPECT_TRUE(run->Responds());
}

// The text keeps its distance to all four edges; OK keeps its height and
// its distances to the bottom, left and right edges.
TEST_F(HelpWindowUnderWine, TheTextGrowsWithTheWindowAndOkWidensAtTheBottom) {
  Start();
  ChooseHelp();
  const RECT text = PlaceInClient(help, IdMmHelp), ok = PlaceInClient(help, IdBtOKHelp);
  const RECT link = PlaceInClient(help, IdHelpLink);
  RECT before{};
  GetWindowRect(help, &before);
  ASSERT_TRUE(SetWindowPos(help, nullptr, 0, 0, before.right - before.left + 150, before.bottom - before.top + 100,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(run->Responds());
  const RECT grownText = PlaceInClient(help, IdMmHelp), movedOk = PlaceInClient(help, IdBtOKHelp);
  EXPECT_EQ(grownText.left, text.left);
  EXPECT_EQ(grownText.top, text.top);
  EXPECT_EQ(grownText.right, text.right + 150);
  EXPECT_EQ(grownText.bottom, text.bottom + 100);
  EXPECT_EQ(movedOk.left, ok.left);
  EXPECT_EQ(movedOk.right, ok.right + 150);
  EXPECT_EQ(movedOk.top, ok.top + 100);
  EXPECT_EQ(movedOk.bottom, ok.bottom + 100);
  // The link follows the right edge; the logo stays.
  EXPECT_EQ(PlaceInClient(help, IdHelpLink).left, link.left + 150);
  EXPECT_EQ(PlaceInClient(help, IdHelpLogo).left, 8);
}

// The text takes the keyboard first and keeps Enter, which would otherwise
// press OK; Tab goes on to OK and back, and Enter on OK hides the window.
TEST_F(HelpWindowUnderWine, EnterInTheTextKeepsTheWindowTabMovesToOkAndBackAndEnterThereHides) {
  Start();
  ChooseHelp();
  ASSERT_TRUE(rig::WaitForFocus(help, IdMmHelp)) << rig::DescribeFocus(help);
  // Handled before the Tab that follows it.
  PostMessageW(GetDlgItem(help, IdMmHelp), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(rig::TabFromTo(help, IdMmHelp, IdBtOKHelp)) << rig::DescribeFocus(help);
  EXPECT_TRUE(IsWindowVisible(help));
  // The maker's link is a tab stop too, after OK.
  ASSERT_TRUE(rig::TabFromTo(help, IdBtOKHelp, IdHelpLink)) << rig::DescribeFocus(help);
  ASSERT_TRUE(rig::TabFromTo(help, IdHelpLink, IdMmHelp)) << rig::DescribeFocus(help);
  ASSERT_TRUE(rig::TabFromTo(help, IdMmHelp, IdBtOKHelp)) << rig::DescribeFocus(help);
  PostMessageW(GetDlgItem(help, IdBtOKHelp), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return !IsWindowVisible(help); }));
}

TEST_F(HelpWindowUnderWine, AFileThatCannotBeReadIsReportedAndTheWindowShowsAllTheSame) {
  ASSERT_TRUE(WriteHelpFile("alt"));
  Start();
  ChooseHelp();
  PressOk();
  const std::string path = run->Folder().File("kolvareno.txt");
  // Locked: no one else may open it while this handle is open.
  HANDLE locked =
      CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  // Posted: the report's box holds the command until it is closed.
  ASSERT_TRUE(run->ChooseMenuItem(IdMenuHelp));
  HWND box = run->WaitForMessageBox("Kolvareno");
  CloseHandle(locked);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rig::MessageBoxText(box), path + " kann nicht gelesen werden.");
  EXPECT_TRUE(rig::PressButton(box, IDOK));
  ASSERT_TRUE(Within(rig::kDefaultTimeoutMs, [&] { return IsWindowVisible(help) != FALSE; }));
  EXPECT_EQ(HelpText(), "alt");  // what it held before
}

TEST_F(HelpWindowUnderWine, AFileOfSeveralMegabytesShowsWholeAndABinaryOneWithoutLoss) {
  // 4 MB of numbered lines, each narrower than the box: what is tested is
  // that every byte arrives, and wrapping would double the time Wine's edit
  // control takes to lay them out (several minutes where it is emulated).
  std::string big;
  for (int line = 0; big.size() < 4u * 1024 * 1024; ++line)
    big += "Zeile " + std::to_string(line) + std::string(30, 'x') + "\r\n";
  ASSERT_TRUE(WriteHelpFile(big));
  Start();
  // Laying out 4 MB of lines takes the edit control many seconds,
  // several times as long where the 32-bit build is emulated.
  ChooseHelp(300000);
  // The layout may go on after the window shows, for minutes under
  // emulation and load; and a window busy for a while counts as hung, so a
  // read from it can fail at once: it is read again until it answers.
  const rig::Deadline deadline(300000);
  std::string shown;
  do {
    shown = rig::WindowText(GetDlgItem(help, IdMmHelp), deadline.LeftMs());
  } while (shown.empty() && deadline.Pause());
  EXPECT_EQ(shown.size(), big.size());
  EXPECT_TRUE(shown == big) << "the text differs";
  PressOk();

  // Every byte value, zero bytes among them: the text after them is kept,
  // and each 8-bit byte is a letter of CP1252, none a stand-in.
  std::string binary;
  for (int round = 0; round < 64; ++round)
    for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>((byte * 7 + round) & 0xFF);
  binary += std::string("\0\0ENDE", 6);
  ASSERT_TRUE(WriteHelpFile(binary));
  ChooseHelp();
  const std::string text = HelpText();
  ASSERT_GE(text.size(), binary.size());
  EXPECT_EQ(text.substr(text.size() - 6), "  ENDE");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(text.find("\uFFFD"), std::string::npos);
  EXPECT_TRUE(run->Responds());
}

// The process's handles, from outside; 0 where the platform does not say.
DWORD HandleCount(HANDLE process) {
  DWORD count = 0;
  return GetProcessHandleCount(process, &count) ? count : 0;
}

TEST_F(HelpWindowUnderWine, RepeatedShowingsLeaveNoHandlesOrWindowsBehind) {
  ASSERT_TRUE(WriteHelpFile("Hilfe\r\n"));
  Start();
  ChooseHelp();
  PressOk();
  const DWORD handlesBefore = HandleCount(run->Process().Handle());
  const int windowsBefore = HelpWindows(*run);
  const int childrenBefore = rig::CountChildren(help);
  for (int i = 0; i < 6; ++i) {
    ChooseHelp();
    if (i % 2)
      PressOk();
    else
      CloseBox();
  }
  EXPECT_LE(HandleCount(run->Process().Handle()), handlesBefore + 2);
  EXPECT_EQ(HelpWindows(*run), windowsBefore);
  EXPECT_EQ(rig::CountChildren(help), childrenBefore);
  // Wine counts no handles of another process; that the program holds none
  // on the help file shows when the file can be opened for sole use.
  HANDLE sole = CreateFileW(WideFromUtf8(run->Folder().File("kolvareno.txt")).c_str(), GENERIC_READ | GENERIC_WRITE,
                            0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(sole, INVALID_HANDLE_VALUE);
  if (sole != INVALID_HANDLE_VALUE) CloseHandle(sole);
}

}  // namespace
}  // namespace kolvareno
