// The maker's link label and logo in a real window: their colours read back
// from the screen, the link's states under the mouse, and the mail link
// opened once per click.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/strconv_win32.h"
#include "ui/pictures/logo_picture_win32.h"
#include "ui/widgets/link_label_win32.h"
#include "wine/harness/in_process.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

// Keeps the links instead of starting a mail program.
class RecordingLinkOpener : public LinkOpener {
 public:
  void OpenLink(const std::string& link) override { opened.push_back(link); }
  std::vector<std::string> opened;
};

using rig::PumpFor;

// The host window shown, so that what the controls paint can be read off the
// screen.
WindowOptions Shown() {
  WindowOptions options;
  options.style = WS_POPUP | WS_VISIBLE;
  options.left = 40;
  options.top = 40;
  options.width = 300;
  options.height = 120;
  return options;
}

enum class Hue { Other, Blue, Red, Purple };

Hue HueOf(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  // Smoothed glyph edges blend with the ground; only clear colours count.
  if (b > 160 && r < 90 && g < 90) return Hue::Blue;
  if (r > 160 && g < 90 && b < 90) return Hue::Red;
  if (r > 80 && b > 80 && g < 60 && r - b < 50 && b - r < 50) return Hue::Purple;
  return Hue::Other;
}

// What the label shows on the screen: how many pixels of each hue, and
// whether one row is mostly the hue across the text (the underline).
struct LabelLook {
  int blue = 0, red = 0, purple = 0;
  bool underlined = false;
};

LabelLook ReadLook(HWND label) {
  RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(50);
  LabelLook look;
  RECT client;
  GetClientRect(label, &client);
  HDC dc = GetDC(label);
  int textLeft = client.right, textRight = -1;
  std::vector<std::vector<Hue>> rows;
  for (int y = 0; y < client.bottom; ++y) {
    std::vector<Hue> row;
    for (int x = 0; x < client.right; ++x) {
      const Hue hue = HueOf(GetPixel(dc, x, y));
      row.push_back(hue);
      if (hue == Hue::Other) continue;
      look.blue += hue == Hue::Blue;
      look.red += hue == Hue::Red;
      look.purple += hue == Hue::Purple;
      textLeft = std::min(textLeft, x);
      textRight = std::max(textRight, x);
    }
    rows.push_back(row);
  }
  ReleaseDC(label, dc);
  const int textWidth = textRight - textLeft + 1;
  for (const auto& row : rows) {
    int coloured = 0;
    for (Hue hue : row) coloured += hue != Hue::Other;
    if (textWidth > 20 && coloured * 10 >= textWidth * 9) look.underlined = true;
  }
  return look;
}

std::string Describe(const LabelLook& look) {
  return "blue " + std::to_string(look.blue) + ", red " + std::to_string(look.red) + ", purple " +
         std::to_string(look.purple) + (look.underlined ? ", underlined" : "");
}

class LinkLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    label = std::make_unique<Win32LinkLabel>(
        MakerLinkOptions(window.Options(1, {10, 10, 105, 17, Anchor::TopLeft}), opener));
    window.host.Add(*label);
    UpdateWindow(window.Handle());
    SetCursorPos(0, 0);  // away from the label
    PumpFor(100);
  }
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
  }
  LPARAM Inside() const { return MAKELPARAM(5, 5); }
  void MouseOver() {
    POINT centre{20, 8};
    ClientToScreen(label->Handle(), &centre);
    SetCursorPos(centre.x, centre.y);
    SendMessageW(label->Handle(), WM_MOUSEMOVE, 0, Inside());
  }

  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  rig::HostWindow window{report, Shown()};
  RecordingLinkOpener opener;
  std::unique_ptr<Win32LinkLabel> label;
};

TEST_F(LinkLabel, ShowsTheMakerBlueAndUnderlinedRedWhileHoveredPurpleWhilePressed) {
  EXPECT_EQ(rig::WindowText(label->Handle()), "Kolvareno-Team");
  LabelLook look = ReadLook(label->Handle());
  EXPECT_GT(look.blue, 20) << Describe(look);
  EXPECT_EQ(look.red + look.purple, 0) << Describe(look);
  EXPECT_TRUE(look.underlined) << Describe(look);

  MouseOver();
  look = ReadLook(label->Handle());
  EXPECT_GT(look.red, 20) << Describe(look);
  EXPECT_EQ(look.blue + look.purple, 0) << Describe(look);
  EXPECT_FALSE(look.underlined) << Describe(look);

  SendMessageW(label->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Inside());
  look = ReadLook(label->Handle());
  EXPECT_GT(look.purple, 20) << Describe(look);
  EXPECT_EQ(look.blue + look.red, 0) << Describe(look);
  EXPECT_TRUE(opener.opened.empty());  // opened on release, not on press

  SendMessageW(label->Handle(), WM_LBUTTONUP, 0, Inside());
  EXPECT_EQ(opener.opened, std::vector<std::string>{"mailto:kolvareno@example.org"});
  EXPECT_GT(ReadLook(label->Handle()).red, 20);

  // The mouse leaves: the system reports it, as asked when it came.
  SetCursorPos(0, 0);
  ASSERT_TRUE(rig::PumpUntil(3000, [&] { return label->CurrentLook() == Win32LinkLabel::Look::Link; }));
  look = ReadLook(label->Handle());
  EXPECT_GT(look.blue, 20) << Describe(look);
  EXPECT_TRUE(look.underlined) << Describe(look);
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(LinkLabel, APressLetGoElsewhereOpensNothingAndTheCursorIsAHand) {
  MouseOver();
  SendMessageW(label->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Inside());
  SendMessageW(label->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 5));  // outside, the label had the mouse captured
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_NE(label->CurrentLook(), Win32LinkLabel::Look::Pressed);

  SendMessageW(label->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label->Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));

  // Two clicks, two mails.
  for (int i = 0; i < 2; ++i) {
    SendMessageW(label->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Inside());
    SendMessageW(label->Handle(), WM_LBUTTONUP, 0, Inside());
  }
  EXPECT_EQ(opener.opened.size(), 2u);
}

// From the keyboard: Enter and Space open the link as a click does, once
// for a key held down; Enter reaches the label through the dialog handling,
// which would otherwise give it to the window's default button.
TEST_F(LinkLabel, EnterOrSpaceOnTheFocusedLabelOpenTheLinkOnce) {
  EXPECT_NE(GetWindowLongW(label->Handle(), GWL_STYLE) & WS_TABSTOP, 0);
  SetFocus(label->Handle());
  ASSERT_EQ(GetFocus(), label->Handle());
  for (WPARAM key : {VK_RETURN, VK_SPACE}) {
    MSG press{label->Handle(), WM_KEYDOWN, key, 1, 0, {}};
    if (key == VK_RETURN) {
      EXPECT_NE(SendMessageW(label->Handle(), WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&press)) & DLGC_WANTMESSAGE,
                0);
    }
    if (!IsDialogMessageW(window.Handle(), &press)) DispatchMessageW(&press);
    MSG held{label->Handle(), WM_KEYDOWN, key, 1 | (1 << 30), 0, {}};  // the key repeats
    if (!IsDialogMessageW(window.Handle(), &held)) DispatchMessageW(&held);
  }
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"mailto:kolvareno@example.org", "mailto:kolvareno@example.org"}));
}

// The link's colour is the system's: a theme that changes it changes the
// label. (Wine's own is too pale on the window's face, where the label
// keeps its blue.)
TEST_F(LinkLabel, TakesTheSystemsLinkColour) {
  const int element = COLOR_HOTLIGHT;
  const COLORREF before = GetSysColor(COLOR_HOTLIGHT);
  const COLORREF green = RGB(0, 120, 0);
  ASSERT_TRUE(SetSysColors(1, &element, &green));
  struct Restore {
    COLORREF colour;
    ~Restore() {
      const int element = COLOR_HOTLIGHT;
      SetSysColors(1, &element, &colour);
    }
  } restore{before};
  PumpFor(50);
  RedrawWindow(label->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(50);
  RECT client;
  GetClientRect(label->Handle(), &client);
  HDC dc = GetDC(label->Handle());
  int greens = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      greens += GetGValue(c) > 100 && GetRValue(c) < 50 && GetBValue(c) < 50;
    }
  ReleaseDC(label->Handle(), dc);
  EXPECT_GT(greens, 20);
  EXPECT_EQ(Win32LinkLabel::TextColour(Win32LinkLabel::Look::Link, false), green);
  // A high-contrast theme's text colour, whatever the look.
  EXPECT_EQ(Win32LinkLabel::TextColour(Win32LinkLabel::Look::Hovered, true), GetSysColor(COLOR_BTNTEXT));
}

// The logo as the program carries it, from kolvareno.exe's resources.
TEST(LogoPicture, DrawsTheProgramsLogoSharplyIntoItsBoxOnTheWindowsColour) {
  HMODULE program = LoadLibraryExW(WideFromUtf8(rig::ExeDirectory() + "kolvareno.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  struct Release {
    HMODULE module;
    ~Release() { FreeLibrary(module); }
  } release{program};
  const Picture picture = LoadLogoPicture(program);
  ASSERT_EQ(picture.width, 194);
  ASSERT_EQ(picture.height, 82);

  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  rig::HostWindow window{report, Shown()};
  const COLORREF ground = GetSysColor(COLOR_BTNFACE);
  // At the program's size and at twice it, as at 200 % display scaling.
  for (int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Win32LogoPicture logo(window.Options(2, {0, 0, 97 * scale, 41 * scale, Anchor::TopLeft}), program);
    RedrawWindow(logo.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(50);
    HDC dc = GetDC(logo.Handle());
    const auto at = [&](int x, int y) { return GetPixel(dc, x * scale, y * scale); };
    EXPECT_EQ(at(96, 0), ground);  // sky
    // The "K" of the name: its dots are whole pixels, not smeared.
    EXPECT_EQ(at(42, 17), RGB(40, 40, 40));
    EXPECT_EQ(at(43, 17), ground);
    const COLORREF snow = at(21, 6), rock = at(21, 30);
    EXPECT_GT(GetRValue(snow), 230);
    EXPECT_LT(GetRValue(rock), 160);
    EXPECT_EQ(GetRValue(rock), GetBValue(rock));  // grey
    ReleaseDC(logo.Handle(), dc);
  }
}

}  // namespace
}  // namespace kolvareno
