// The shell's notification-area call as the tray icon component makes it:
// one record per call, filled by the component, passed on unchanged.
#pragma once

#include <array>
#include <cstdint>

namespace kolvareno {

// An icon or window of the platform, opaque to the component; 0 for none.
using TrayIconHandle = std::uintptr_t;
using TrayWindowHandle = std::uintptr_t;

// The record's flags: which of its members the shell is to take.
constexpr std::uint32_t kNifMessage = 1;  // callbackMessage
constexpr std::uint32_t kNifIcon = 2;     // icon
constexpr std::uint32_t kNifTip = 4;      // tip
constexpr std::uint32_t kNifInfo = 0x10;  // balloon, balloonTitle, balloonIcon

// The balloon's icon.
constexpr std::uint32_t kBalloonNone = 0;
constexpr std::uint32_t kBalloonInfo = 1;
constexpr std::uint32_t kBalloonWarning = 2;
constexpr std::uint32_t kBalloonError = 3;

// The message the shell sends to the window for mouse events over the icon:
// WM_USER + 1. Its lParam carries the mouse message.
constexpr std::uint32_t WM_TRAYICON = 0x0400 + 1;

// The one icon the component shows.
constexpr std::uint32_t kTrayIconId = 1;

// The tip member: at most 63 characters and a terminating zero.
constexpr std::size_t kTrayTipBytes = 64;
// The balloon's text and title, likewise: at most 255 and 63 characters.
constexpr std::size_t kBalloonTextBytes = 256;
constexpr std::size_t kBalloonTitleBytes = 64;

enum class NotifyIconMessage { Add, Modify, Delete };

struct NotifyIconRecord {
  // Which icon: the window that gets the callbacks, and the icon's id.
  TrayWindowHandle window = 0;
  std::uint32_t id = 0;
  // What it shows; all zero in a record that only names the icon.
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  TrayIconHandle icon = 0;
  std::array<char, kTrayTipBytes> tip{};
  // The balloon that announces something (kNifInfo): UTF-8, cut between
  // letters; an empty text takes a shown balloon away.
  std::array<char, kBalloonTextBytes> balloon{};
  std::array<char, kBalloonTitleBytes> balloonTitle{};
  std::uint32_t balloonIcon = kBalloonNone;
};

class NotifyIconShell {
 public:
  virtual ~NotifyIconShell() = default;
  // Adds, changes or removes the icon that `record` names. Called on the GUI
  // thread whenever the component's icon is to appear, change or go. True
  // when the shell took the request: an icon it did not add is not there
  // (the shell is busy, restarting or not running), and the component keeps
  // the task-bar button until it is.
  virtual bool NotifyIcon(NotifyIconMessage message, const NotifyIconRecord& record) = 0;
};

}  // namespace kolvareno
