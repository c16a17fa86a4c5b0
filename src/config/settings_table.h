// The keys of the settings file "Kolvareno.Ini", in the order in which they
// are written (and so their order in a file the program creates), with the
// default each one takes when it is missing. Loading and saving both walk
// this one table.
#pragma once

#include <array>
#include <cstdint>

namespace kolvareno {

enum class SettingKind {
  Text,      // written exactly as the field holds it
  OnOff,     // "1" or "0"; read as a whole number, not 0 meaning on
  Interval,  // the watch timer's interval, a decimal whole number
};

enum class SettingId {
  Edit, EdParam, AutoOpen, AutoUpdate, AutoExit, SaveExit, Intervall, Minimized,
  RunGui, Command, DDEServer, DDEMode,
};

struct SettingKey {
  SettingId id;
  const char* section;
  const char* key;
  SettingKind kind;
  const char* defaultText;     // Text keys
  std::int32_t defaultNumber;  // OnOff (1 on, 0 off) and Interval keys
};

extern const std::array<SettingKey, 12> kSettingKeys;

// The FOP command template's default: "<text> ? <zeigen>" in double quotes.
inline constexpr char kDefaultCommandTemplate[] = "\"<text> ? <zeigen>\"";

}  // namespace kolvareno
