// The keys of the settings file "Kolvareno.Ini", in the order in which they
// are written (and so their order in a file the program creates), each with
// the setting it holds and the default it takes when it is missing. Loading
// and saving both walk this one table: a setting of the file is this row
// and its member of JobSettings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/job_settings.h"

namespace kolvareno {

enum class SettingKind {
  Text,      // written exactly as the field holds it
  OnOff,     // "1" or "0"; read as a whole number, not 0 meaning on
  Interval,  // the watch timer's interval, a decimal whole number
};

struct SettingKey {
  const char* section;
  const char* key;
  SettingKind kind;
  const char* defaultText;     // Text keys
  std::int32_t defaultNumber;  // OnOff (1 on, 0 off) and Interval keys
  SettingMember member;        // the one member of its kind
};

extern const std::array<SettingKey, 12> kSettingKeys;

// The FOP command template's default: "<text> ? <zeigen>" in double quotes.
inline constexpr char kDefaultCommandTemplate[] = "\"<text> ? <zeigen>\"";

// Every key of the table at its default, the rest empty: what a run has
// before the settings file is read.
JobSettings DefaultJobSettings();

// The text a key takes in the settings file: text as it is, on/off as "1"
// or "0", the interval in decimal.
std::string SettingText(const JobSettings& settings, const SettingKey& key);

// Takes a key's text as the settings file gave it: text as it is (the
// command template with its quotes put right), on/off as a whole number, not
// 0 meaning on, and the interval as a whole number, kept even at 0 or below.
// A number that cannot be read keeps the key's default.
void TakeSettingText(JobSettings& settings, const SettingKey& key, const std::string& text);

}  // namespace kolvareno
