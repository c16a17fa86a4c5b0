// The tray icon component on fakes: what it asks the shell and the
// application window for, row by row of its message hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_tray.h"
#include "tray/task_bar_tools.h"

namespace kolvareno {
namespace {

using fakes::FakeNotifyIconShell;
using fakes::FakeTrayAppWindow;
using fakes::FakeTrayIconImage;
using fakes::FakeTrayPopupMenu;
using fakes::FakeTrayTimerSource;
using fakes::TrayJournal;
using Journal = std::vector<std::string>;

constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmTimer = 0x0113;

struct Tray {
  Tray() {
    auto image = std::make_unique<FakeTrayIconImage>();
    image->liveCopies = &liveCopies;
    icon = image.get();
    component = std::make_unique<TSysTrayIcon>(app, shell, std::move(image), timers);
  }

  TSysTrayIcon& operator*() { return *component; }
  TSysTrayIcon* operator->() { return component.get(); }

  // The application minimised into the tray with the icon shown, as after
  // a minimise with both flags on; the journal starts afresh.
  void MinimisedIntoTray() {
    component->SetHideOnMinimze(true);
    component->SetIconOnMinimze(true);
    app.Minimize();
    journal.clear();
    shell.calls.clear();
  }

  const NotifyIconRecord& LastRecord() const { return shell.calls.back().record; }

  TrayJournal journal;
  FakeTrayAppWindow app{journal};
  FakeNotifyIconShell shell{journal};
  FakeTrayTimerSource timers;
  FakeTrayPopupMenu rightMenu{journal, "right"};
  FakeTrayPopupMenu leftMenu{journal, "left"};
  int liveCopies = 0;
  FakeTrayIconImage* icon = nullptr;  // owned by the component
  std::unique_ptr<TSysTrayIcon> component;
};

std::array<char, kTrayTipBytes> Tip(const std::string& text) {
  std::array<char, kTrayTipBytes> tip{};
  std::copy(text.begin(), text.end(), tip.begin());
  return tip;
}

TEST(TrayIcon, StartsWithTheApplicationsIconAndTitleAndShowsNothingUntilAsked) {
  Tray t;
  t.app.title = "Anwendung";  // read by the constructor: a later change is not seen
  EXPECT_EQ(t->Flags(), 7u);
  EXPECT_EQ(t->Hint(), "Kolvareno");
  // A copy of the application's icon, not the application's own handle.
  ASSERT_NE(t->Icon(), 0u);
  EXPECT_NE(t->Icon(), t.app.icon);
  EXPECT_EQ(t.icon->copiedFrom[t->Icon()], t.app.icon);
  EXPECT_FALSE(t->SysTray());
  EXPECT_FALSE(t->HideOnMinimze());
  EXPECT_FALSE(t->IconOnMinimze());
  EXPECT_FALSE(t->StartMinimized());
  EXPECT_EQ(t->PopUpMenu(), nullptr);
  EXPECT_EQ(t->LPopUpMenu(), nullptr);
  EXPECT_EQ(t.app.HookCount(), 1u);
  EXPECT_EQ(t.timers.alive, 1);
  EXPECT_EQ(t.timers.lastInterval, 5);
  EXPECT_TRUE(t.journal.empty());

  // Destroyed before its tick: the timer, the hook and the icon copy go,
  // and the shell hears nothing of an icon it never showed.
  t.component.reset();
  EXPECT_EQ(t.timers.alive, 0);
  EXPECT_EQ(t.app.HookCount(), 0u);
  EXPECT_EQ(t.liveCopies, 0);
  EXPECT_TRUE(t.journal.empty());
}

TEST(TrayIcon, TheStartupTickActsOnceOnTheValueItFindsThen) {
  struct Case {
    bool startMinimized;
    Journal journal;
  } cases[] = {
      // Minimising reaches the hook, which puts the icon up and hides the
      // task-bar button.
      {true, {"minimize", "add", "hide"}},
      {false, {"front"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startMinimized ? "start minimised" : "start normal");
    Tray t;
    t->SetHideOnMinimze(true);
    t->SetIconOnMinimze(true);
    // Set after construction, as the start-up does, and before the tick.
    t->SetStartMinimized(!c.startMinimized);
    t->SetStartMinimized(c.startMinimized);
    EXPECT_TRUE(t.journal.empty());
    EXPECT_EQ(t.timers.FireDue(), 1);
    EXPECT_EQ(t.journal, c.journal);
    EXPECT_EQ(t.timers.alive, 0);
    EXPECT_EQ(t.timers.FireDue(), 0);
    EXPECT_EQ(t.journal, c.journal);
  }
}

TEST(TrayIcon, SysTrayAddsAndRemovesTheIconOnlyOnAChange) {
  Tray t;
  t->SetSysTray(false);
  EXPECT_TRUE(t.shell.calls.empty());

  t->SetSysTray(true);
  t->SetSysTray(true);
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].message, NotifyIconMessage::Add);
  const NotifyIconRecord& added = t.shell.calls[0].record;
  EXPECT_EQ(added.window, t.app.handle);
  EXPECT_EQ(added.id, 1u);
  EXPECT_EQ(added.flags, 7u);
  EXPECT_EQ(added.callbackMessage, 1025u);
  EXPECT_EQ(added.icon, t->Icon());
  EXPECT_EQ(added.tip, Tip("Kolvareno"));
  EXPECT_TRUE(t->SysTray());

  t->SetSysTray(false);
  t->SetSysTray(false);
  ASSERT_EQ(t.shell.calls.size(), 2u);
  EXPECT_EQ(t.shell.calls[1].message, NotifyIconMessage::Delete);
  // Deleting names the icon and nothing else.
  const NotifyIconRecord& deleted = t.shell.calls[1].record;
  EXPECT_EQ(deleted.window, t.app.handle);
  EXPECT_EQ(deleted.id, 1u);
  EXPECT_EQ(deleted.flags, 0u);
  EXPECT_EQ(deleted.callbackMessage, 0u);
  EXPECT_EQ(deleted.icon, 0u);
  EXPECT_EQ(deleted.tip, Tip(""));
  EXPECT_FALSE(t->SysTray());
}

TEST(TrayIcon, TheHintFillsTheTipAndItsFlag) {
  const std::string sixtyThree(63, 'h');
  struct Case {
    std::string hint, tip;
    std::uint32_t flags;
  } cases[] = {
      {"Kolvareno", "Kolvareno", 7},
      {sixtyThree, sixtyThree, 7},
      {sixtyThree + "X", sixtyThree, 7},
      {std::string(200, 'y'), std::string(63, 'y'), 7},
      {"Zurückkopieren", "Zurückkopieren", 7},
      // A letter that would not fit whole goes whole.
      {std::string(62, 'h') + "ü", std::string(62, 'h'), 7},
      {std::string(61, 'h') + "€", std::string(61, 'h'), 7},
      {std::string(61, 'h') + "ü", std::string(61, 'h') + "ü", 7},
      {"", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hint of " + std::to_string(c.hint.size()) + " characters");
    Tray t;
    t->SetSysTray(true);
    t->SetHint(c.hint);
    EXPECT_EQ(t->Hint(), c.hint);
    EXPECT_EQ(t->Flags(), c.flags);
    ASSERT_EQ(t.shell.calls.size(), 2u);
    EXPECT_EQ(t.shell.calls[1].message, NotifyIconMessage::Modify);
    // The rest of the 64 bytes is zero: an empty hint gives 64 zero bytes.
    EXPECT_EQ(t.LastRecord().tip, Tip(c.tip));
    EXPECT_EQ(t.LastRecord().flags, c.flags);
  }
  // A hint back after an empty one brings its flag back.
  Tray t;
  t->SetHint("");
  t->SetHint("wieder");
  EXPECT_EQ(t->Flags(), 7u);
  EXPECT_TRUE(t.shell.calls.empty());  // not shown: nothing to tell
}

TEST(TrayIcon, FlagsAndIconReachTheShellOnlyWhileTheIconIsShown) {
  Tray t;
  t->SetFlags(3);
  t->SetIcon(0xB1);
  EXPECT_TRUE(t.shell.calls.empty());
  EXPECT_EQ(t->Flags(), 3u | kNifIcon);

  t->SetSysTray(true);
  EXPECT_EQ(t.LastRecord().flags, 3u);
  EXPECT_EQ(t.icon->copiedFrom[t.LastRecord().icon], 0xB1u);

  t->SetFlags(5);
  ASSERT_EQ(t.shell.calls.size(), 2u);
  EXPECT_EQ(t.shell.calls[1].message, NotifyIconMessage::Modify);
  EXPECT_EQ(t.LastRecord().flags, 5u);

  // A new icon sets its flag and is passed on once, as the copy that the
  // component keeps.
  t->SetIcon(0xB2);
  ASSERT_EQ(t.shell.calls.size(), 3u);
  EXPECT_EQ(t.shell.calls[2].message, NotifyIconMessage::Modify);
  EXPECT_EQ(t.LastRecord().flags, 7u);
  EXPECT_EQ(t.LastRecord().icon, t->Icon());
  EXPECT_EQ(t.icon->copiedFrom[t->Icon()], 0xB2u);

  // No icon clears the flag and empties the object.
  t->SetIcon(0);
  ASSERT_EQ(t.shell.calls.size(), 4u);
  EXPECT_EQ(t.LastRecord().flags, 5u);
  EXPECT_EQ(t.LastRecord().icon, 0u);
  EXPECT_EQ(t->Icon(), 0u);
  EXPECT_EQ(t.liveCopies, 0);
}

TEST(TrayIcon, TheHookFollowsItsTable) {
  enum Menus { kNoMenu = 0, kRight = 1, kLeft = 2, kBoth = 3 };
  struct Row {
    const char* name;
    bool hideOnMinimize, iconOnMinimize;
    int menus;
    bool shownBefore;  // minimised into the tray, icon shown
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool handled;
    Journal journal;
    bool shownAfter;
  };
  const std::intptr_t highBits = 0x7 << 16;  // only the low 16 bits count
  const Row rows[] = {
      {"minimised, both flags", true, true, kRight, false, kWmSize, 1, 0, false, {"add", "hide"}, true},
      {"minimised, icon flag", false, true, kRight, false, kWmSize, 1, 0, false, {"add"}, true},
      {"minimised, hide flag", true, false, kRight, false, kWmSize, 1, 0, false, {"add", "hide"}, true},
      {"minimised, neither flag", false, false, kRight, false, kWmSize, 1, 0, false, {}, false},
      {"restored", true, true, kRight, true, kWmSize, 0, 0, false, {"delete"}, false},
      {"maximised", false, true, kRight, true, kWmSize, 2, 0, false, {"delete"}, false},
      {"restored, neither flag", false, false, kRight, true, kWmSize, 0, 0, false, {}, true},
      {"size type 3", true, true, kRight, true, kWmSize, 3, 0, false, {}, true},
      {"size type 4", true, true, kRight, true, kWmSize, 4, 0, false, {}, true},
      {"left down, left menu", true, true, kLeft, true, WM_TRAYICON, 7, highBits | kMouseLButtonDown, true,
       {"left menu at 640,700"}, true},
      {"left down, no left menu", true, true, kRight, true, WM_TRAYICON, 1, kMouseLButtonDown, true, {}, true},
      {"left up, left menu", true, true, kBoth, true, WM_TRAYICON, 1, kMouseLButtonUp, false, {}, true},
      {"left up, no left menu", true, true, kNoMenu, true, WM_TRAYICON, 7, highBits | kMouseLButtonUp, true,
       {"restore", "delete", "front"}, false},
      {"double click, right menu", true, true, kRight, true, WM_TRAYICON, 1, kMouseLButtonDblClk, true,
       {"restore", "delete", "front"}, false},
      {"double click, only a left menu", true, true, kLeft, true, WM_TRAYICON, 1, kMouseLButtonDblClk, false,
       {}, true},
      {"right down, right menu", true, true, kRight, true, WM_TRAYICON, 1, highBits | kMouseRButtonDown, true,
       {"right menu at 640,700"}, true},
      {"right down, only a left menu", true, true, kLeft, true, WM_TRAYICON, 1, kMouseRButtonDown, true, {},
       true},
      {"right up", true, true, kBoth, true, WM_TRAYICON, 1, kWmRButtonUp, false, {}, true},
      {"mouse move", true, true, kBoth, true, WM_TRAYICON, 1, kWmMouseMove, false, {}, true},
      {"another message", true, true, kBoth, true, kWmTimer, 1, kMouseLButtonUp, false, {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tray t;
    t->SetHideOnMinimze(row.hideOnMinimize);
    t->SetIconOnMinimze(row.iconOnMinimize);
    if (row.menus & kRight) t->SetPopUpMenu(&t.rightMenu);
    if (row.menus & kLeft) t->SetLPopUpMenu(&t.leftMenu);
    if (row.shownBefore) {
      t.app.iconic = true;
      t.app.visible = false;
      t->SetSysTray(true);
    }
    t.journal.clear();
    EXPECT_EQ(t.app.Send(row.message, row.wParam, row.lParam), row.handled);
    EXPECT_EQ(t.journal, row.journal);
    EXPECT_EQ(t->SysTray(), row.shownAfter);
  }
}

TEST(TrayIcon, TheMinimiseFlagsActAtOnceOnlyOnAMinimisedVisibleWindow) {
  struct Case {
    const char* name;
    bool iconic, visible, shown;  // before
    bool startHide, startIcon;
    bool setHide, setIcon;  // the values set, hide first
    Journal journal;
  } cases[] = {
      // The icon first: the button goes only once the shell has it.
      {"hide on while minimised and visible", true, true, false, false, false, true, false, {"add", "hide"}},
      {"hide on while not minimised", false, true, false, false, false, true, false, {}},
      {"hide on while minimised and hidden", true, false, false, false, false, true, false, {}},
      // The window stays hidden with its icon until the user restores it.
      {"hide off while minimised into the tray", true, false, true, true, true, false, true, {}},
      {"icon on while minimised and visible", true, true, false, false, false, false, true, {"add"}},
      {"icon off while minimised and visible", true, true, true, false, true, false, false, {"delete"}},
      {"icon on while not minimised", false, true, false, false, false, false, true, {}},
      {"unchanged values", true, true, false, true, true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tray t;
    t->SetHideOnMinimze(c.startHide);
    t->SetIconOnMinimze(c.startIcon);
    t.app.iconic = c.iconic;
    t.app.visible = c.visible;
    if (c.shown) t->SetSysTray(true);
    t.journal.clear();
    t->SetHideOnMinimze(c.setHide);
    t->SetIconOnMinimze(c.setIcon);
    EXPECT_EQ(t.journal, c.journal);
    EXPECT_EQ(t->HideOnMinimze(), c.setHide);
    EXPECT_EQ(t->IconOnMinimze(), c.setIcon);
  }
}

// The shell forgets every icon when it restarts and then announces itself;
// a window hidden into the tray would be out of reach without the icon.
TEST(TrayIcon, ARestartedShellGetsTheShownIconAgainAsItWasLastShown) {
  Tray t;
  t->SetHideOnMinimze(true);
  t->SetIconOnMinimze(true);
  t.app.Minimize();
  t->SetHint("Zurückschreiben");
  const NotifyIconRecord shown = t.LastRecord();
  t.journal.clear();
  // Not handled: the window's own handling sees it too.
  EXPECT_FALSE(t.app.Send(t.app.taskbarCreated, 0, 0));
  EXPECT_EQ(t.journal, (Journal{"add"}));
  EXPECT_EQ(t.shell.calls.back().message, NotifyIconMessage::Add);
  const NotifyIconRecord& again = t.LastRecord();
  EXPECT_EQ(again.window, shown.window);
  EXPECT_EQ(again.id, shown.id);
  EXPECT_EQ(again.flags, shown.flags);
  EXPECT_EQ(again.callbackMessage, shown.callbackMessage);
  EXPECT_EQ(again.icon, shown.icon);
  EXPECT_EQ(again.tip, Tip("Zurückschreiben"));
  EXPECT_TRUE(t->SysTray());

  // Restored, the application has its task-bar button and no icon to bring
  // back.
  t.app.Send(WM_TRAYICON, 1, kMouseLButtonUp);
  t.journal.clear();
  EXPECT_FALSE(t.app.Send(t.app.taskbarCreated, 0, 0));
  EXPECT_TRUE(t.journal.empty());
}

// A shell that does not take the icon (busy, restarting, not there yet)
// must not leave the application with neither button nor icon.
TEST(TrayIcon, TheButtonGoesOnlyOnceTheShellHasTakenTheIcon) {
  Tray t;
  t->SetHideOnMinimze(true);
  t->SetIconOnMinimze(true);
  t.shell.refuse = true;
  t.app.Minimize();
  EXPECT_EQ(t.journal, (Journal{"minimize", "add refused"}));
  EXPECT_TRUE(t.app.visible) << "the window stays on the task bar, minimised";
  EXPECT_TRUE(t->SysTray());
  EXPECT_FALSE(t->IconShown());
  // Nothing is changed or removed that the shell does not have.
  t.journal.clear();
  t->SetHint("Zurückschreiben");
  t->SetIcon(0xB3);
  EXPECT_TRUE(t.journal.empty());

  // Still refused when the shell announces itself: the button stays.
  EXPECT_FALSE(t.app.Send(t.app.taskbarCreated, 0, 0));
  EXPECT_EQ(t.journal, (Journal{"add refused"}));
  EXPECT_TRUE(t.app.visible);

  // Taken at last: then the button goes, with the icon as it is now.
  t.shell.refuse = false;
  t.journal.clear();
  EXPECT_FALSE(t.app.Send(t.app.taskbarCreated, 0, 0));
  EXPECT_EQ(t.journal, (Journal{"add", "hide"}));
  EXPECT_EQ(t.LastRecord().tip, Tip("Zurückschreiben"));
  EXPECT_EQ(t.icon->copiedFrom[t.LastRecord().icon], 0xB3u);
  EXPECT_TRUE(t->IconShown());
  EXPECT_FALSE(t.app.visible);
}

TEST(TrayIcon, ARefusedIconIsAskedForAgainOnTheNextMinimise) {
  Tray t;
  t->SetHideOnMinimze(true);
  t->SetIconOnMinimze(true);
  t.shell.refuse = true;
  t.app.Minimize();
  t.app.Restore();
  t.shell.refuse = false;
  t.journal.clear();
  t.app.Minimize();
  EXPECT_EQ(t.journal, (Journal{"minimize", "add", "hide"})) << "no delete of the icon that never was";
}

// A shell that restarts and then refuses the icon of a window hidden in the
// tray: the window gets its button back rather than being out of reach.
TEST(TrayIcon, AShellThatComesBackWithoutTheIconGivesTheButtonBack) {
  Tray t;
  t.MinimisedIntoTray();
  t.shell.refuse = true;
  t.app.Send(t.app.taskbarCreated, 0, 0);
  EXPECT_EQ(t.journal, (Journal{"add refused", "show minimised"}));
  EXPECT_TRUE(t.app.visible);
  EXPECT_TRUE(t.app.iconic);
}

BoxNotice Notice(const std::string& title, const std::string& text, std::uint32_t icon = kBalloonWarning) {
  BoxNotice notice;
  notice.title = title;
  notice.text = text;
  notice.icon = icon;
  return notice;
}

template <std::size_t N>
std::string Text(const std::array<char, N>& member) {
  return std::string(member.data());
}

TEST(TrayIcon, ABoxInTheTrayBringsTheButtonBackWithABalloonAndGoesBackAfter) {
  Tray t;
  t.MinimisedIntoTray();
  t->BoxOpening(Notice("Warnung", "Fehler beim Aktualisieren", kBalloonInfo));
  EXPECT_EQ(t.journal, (Journal{"modify", "show minimised"}));
  const NotifyIconRecord& balloon = t.LastRecord();
  EXPECT_EQ(balloon.window, t.app.handle);
  EXPECT_EQ(balloon.id, kTrayIconId);
  EXPECT_EQ(balloon.flags, kNifInfo) << "the icon and its tip stay as they are";
  EXPECT_EQ(Text(balloon.balloonTitle), "Warnung");
  EXPECT_EQ(Text(balloon.balloon), "Fehler beim Aktualisieren");
  EXPECT_EQ(balloon.balloonIcon, kBalloonInfo);

  t.journal.clear();
  t->BoxClosed();
  EXPECT_EQ(t.journal, (Journal{"modify", "hide"}));
  EXPECT_EQ(t.LastRecord().flags, kNifInfo);
  EXPECT_EQ(Text(t.LastRecord().balloon), "") << "the balloon goes with the box";
  EXPECT_TRUE(t->IconShown());
  EXPECT_TRUE(t.app.iconic);
}

TEST(TrayIcon, AfterABoxTheWindowStaysWhereTheUserPutItMeanwhile) {
  struct Case {
    const char* name;
    bool inTray;                             // before the box
    void (*during)(Tray&);                   // while the box is open
    Journal afterClose;
    bool visible, iconic;
  };
  const Case cases[] = {
      {"restored from the icon", true,
       [](Tray& t) { t.app.Send(WM_TRAYICON, 1, kMouseLButtonUp); }, {}, true, false},
      {"restored from the button", true, [](Tray& t) { t.app.Restore(); }, {}, true, false},
      // The box keeps its owner's button; the window goes into the tray once
      // the box is answered.
      {"minimised from the screen", false, [](Tray& t) { t.app.Minimize(); }, {"hide"}, false, true},
      {"left alone on the screen", false, [](Tray&) {}, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tray t;
    t->SetHideOnMinimze(true);
    t->SetIconOnMinimze(true);
    if (c.inTray) t.MinimisedIntoTray();
    t->BoxOpening(Notice("Warnung", "Nochmal versuchen ?"));
    c.during(t);
    EXPECT_TRUE(t.app.visible) << "never hidden while a box is open";
    t.journal.clear();
    t->BoxClosed();
    EXPECT_EQ(t.journal, c.afterClose);
    EXPECT_EQ(t.app.visible, c.visible);
    EXPECT_EQ(t.app.iconic, c.iconic);
  }
}

TEST(TrayIcon, NestedBoxesGoBackIntoTheTrayAfterTheLastOne) {
  Tray t;
  t.MinimisedIntoTray();
  t->BoxOpening(Notice("Warnung", "Nochmal versuchen ?"));
  t->BoxOpening(Notice("Kolvareno", "Fehler.", kBalloonError));
  EXPECT_EQ(t.journal, (Journal{"modify", "show minimised", "modify"})) << "each box its balloon";
  EXPECT_EQ(Text(t.LastRecord().balloonTitle), "Kolvareno");
  t.journal.clear();
  t->BoxClosed();
  EXPECT_TRUE(t.journal.empty());
  t->BoxClosed();
  EXPECT_EQ(t.journal, (Journal{"modify", "hide"}));
  t.journal.clear();
  t->BoxClosed();  // unpaired: nothing
  EXPECT_TRUE(t.journal.empty());
}

TEST(TrayIcon, TheBalloonIsCutBetweenLettersAndNeverEmpty) {
  Tray t;
  t.MinimisedIntoTray();
  const std::string longText = std::string(254, 'k') + "ü";  // the ü would end at byte 256
  const std::string longTitle = std::string(62, 't') + "€";
  t->BoxOpening(Notice(longTitle, longText));
  EXPECT_EQ(Text(t.LastRecord().balloon), std::string(254, 'k'));
  EXPECT_EQ(Text(t.LastRecord().balloonTitle), std::string(62, 't'));
  t->BoxClosed();
  // A box without text: the shell shows no balloon with an empty text, so
  // the caption stands in for it.
  t->BoxOpening(Notice("Kolvareno", ""));
  EXPECT_EQ(Text(t.LastRecord().balloon), "Kolvareno");
  t->BoxClosed();
}

TEST(TrayIcon, DestroyingTheComponentRemovesAShownIcon) {
  Tray t;
  t.MinimisedIntoTray();
  t.component.reset();
  ASSERT_EQ(t.shell.calls.size(), 1u);
  EXPECT_EQ(t.shell.calls[0].message, NotifyIconMessage::Delete);
  EXPECT_EQ(t.LastRecord().id, 1u);
  EXPECT_EQ(t.app.HookCount(), 0u);
  EXPECT_EQ(t.liveCopies, 0);
}

// The session's end: the icon goes at once, as the process may be ended
// right after, and whatever comes before the end of the run leaves it out.
TEST(TrayIcon, AWithdrawnIconGoesAtOnceAndComesBackNoMore) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "in the tray" : "not in the tray");
    Tray t;
    if (shown) {
      t.MinimisedIntoTray();
    } else {
      t->SetHideOnMinimze(true);
      t->SetIconOnMinimze(true);
    }
    t->Withdraw();
    EXPECT_EQ(t.journal, shown ? Journal{"delete"} : Journal{});
    EXPECT_FALSE(t->SysTray());
    t.journal.clear();
    t.app.Send(kWmSize, kSizeMinimized, 0);
    t.app.Send(t.app.taskbarCreated, 0, 0);
    t->SetSysTray(true);
    t.component.reset();
    // Without the icon a minimise keeps the button.
    EXPECT_EQ(t.journal, Journal{}) << "no add, no hide and no second delete";
  }
}

// The main window's settings, through one round: minimised at start-up,
// the right button opens the menu, a left click brings the window back.
TEST(TrayIcon, WithTheMainWindowsSettingsAClickBringsTheApplicationBack) {
  Tray t;
  t->SetFlags(7);
  t->SetHint("Kolvareno");
  t->SetPopUpMenu(&t.rightMenu);
  t->SetHideOnMinimze(true);
  t->SetIconOnMinimze(true);
  t->SetStartMinimized(true);
  EXPECT_TRUE(t.journal.empty());
  t.timers.FireDue();
  t->SetIcon(0xB3);  // a new state picture while in the tray
  t.app.cursor = {10, 20};
  EXPECT_TRUE(t.app.Send(WM_TRAYICON, 1, kMouseRButtonDown));
  EXPECT_TRUE(t.app.Send(WM_TRAYICON, 1, kMouseLButtonDown));
  EXPECT_TRUE(t.app.Send(WM_TRAYICON, 1, kMouseLButtonUp));
  EXPECT_EQ(t.journal, (Journal{"minimize", "add", "hide", "modify", "right menu at 10,20", "restore", "delete",
                                "front"}));
  EXPECT_FALSE(t.app.iconic);
  EXPECT_TRUE(t.app.visible);
}

}  // namespace
}  // namespace kolvareno
