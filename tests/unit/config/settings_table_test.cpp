#include <gtest/gtest.h>

#include <string>

#include "config/settings_table.h"

namespace kolvareno {
namespace {

// Each key takes a value of its own kind that is not its default (in the
// quotes that the command template is kept in).
std::string OtherText(const SettingKey& key) {
  switch (key.kind) {
    case SettingKind::Text: return std::string("\"anders-") + key.key + "\"";
    case SettingKind::OnOff: return key.defaultNumber != 0 ? "0" : "1";
    case SettingKind::Interval: return "1234";
  }
  return std::string();
}

TEST(JobSettings, EveryKeyStartsAtItsDefaultInItsOwnKind) {
  const JobSettings defaults = DefaultJobSettings();
  for (const SettingKey& key : kSettingKeys) {
    SCOPED_TRACE(key.key);
    const std::string expected = key.kind == SettingKind::Text    ? key.defaultText
                                 : key.kind == SettingKind::OnOff ? (key.defaultNumber != 0 ? "1" : "0")
                                                                  : std::to_string(key.defaultNumber);
    EXPECT_EQ(SettingText(defaults, key), expected);
  }
  EXPECT_EQ(defaults.file, "");
  EXPECT_EQ(defaults.writeBackFop, "");
  EXPECT_EQ(defaults.finalFop, "");
  EXPECT_EQ(defaults.mandant, "");
}

// A key reads and writes its own member and no other: what one key takes
// comes back under that key alone.
TEST(JobSettings, EachKeyHasAMemberOfItsOwn) {
  for (const SettingKey& key : kSettingKeys) {
    SCOPED_TRACE(key.key);
    JobSettings settings = DefaultJobSettings();
    const std::string other = OtherText(key);
    TakeSettingText(settings, key, other);
    for (const SettingKey& each : kSettingKeys) {
      const std::string expected = &each == &key ? other : SettingText(DefaultJobSettings(), each);
      EXPECT_EQ(SettingText(settings, each), expected) << each.key;
    }
  }
}

TEST(JobSettings, TakesTheSettingsFilesTexts) {
  const auto keyOf = [](const std::string& name) -> const SettingKey& {
    for (const SettingKey& key : kSettingKeys)
      if (key.key == name) return key;
    throw std::logic_error("no such key");
  };
  struct Case {
    const char* key;
    const char* text;
    const char* taken;  // as the key gives it back
  } cases[] = {
      {"Edit", "", ""},
      {"Edit", "vim.exe", "vim.exe"},
      {"AutoUpdate", "0", "0"},
      {"AutoUpdate", "-1", "1"},       // not 0: on
      {"AutoUpdate", "false", "1"},    // not a number: the default
      {"AutoOpen", "", "1"},
      {"Intervall", "$3E8", "1000"},
      {"Intervall", "0", "0"},         // kept: the timer then never ticks
      {"Intervall", "-5", "-5"},
      {"Intervall", "1000ms", "500"},  // not a number: the default
      {"Command", "<text> ? <zeigen>", "\"<text> ? <zeigen>\""},
      {"DDEMode", "Mandant", "Mandant"},  // normalised with the switches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JobSettings settings = DefaultJobSettings();
    TakeSettingText(settings, keyOf(c.key), c.text);
    EXPECT_EQ(SettingText(settings, keyOf(c.key)), c.taken);
  }
}

}  // namespace
}  // namespace kolvareno
