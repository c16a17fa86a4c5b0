#include "config/settings_table.h"

#include "config/command_template.h"
#include "config/number_text.h"

namespace kolvareno {
namespace {

constexpr SettingKey TextKey(const char* section, const char* key, const char* defaultText,
                             std::string JobSettings::*member) {
  return {section, key, SettingKind::Text, defaultText, 0, {member, nullptr, nullptr}};
}

constexpr SettingKey OnOffKey(const char* section, const char* key, bool on, bool JobSettings::*member) {
  return {section, key, SettingKind::OnOff, "", on ? 1 : 0, {nullptr, member, nullptr}};
}

constexpr SettingKey IntervalKey(const char* section, const char* key, std::int32_t defaultMs,
                                 std::int32_t JobSettings::*member) {
  return {section, key, SettingKind::Interval, "", defaultMs, {nullptr, nullptr, member}};
}

}  // namespace

const std::array<SettingKey, 12> kSettingKeys = {{
    TextKey("Kolvareno", "Edit", "notepad.exe", &JobSettings::editor),
    TextKey("Kolvareno", "EdParam", "", &JobSettings::editorParameters),
    OnOffKey("Kolvareno", "AutoOpen", true, &JobSettings::autoOpen),
    OnOffKey("Kolvareno", "AutoUpdate", true, &JobSettings::autoUpdate),
    OnOffKey("Kolvareno", "AutoExit", true, &JobSettings::autoExit),
    OnOffKey("Kolvareno", "SaveExit", true, &JobSettings::saveExit),
    IntervalKey("Kolvareno", "Intervall", 500, &JobSettings::interval),
    OnOffKey("Kolvareno", "Minimized", true, &JobSettings::minimized),
    TextKey("Abas", "RunGui", "rungui.exe", &JobSettings::runner),
    TextKey("Abas", "Command", kDefaultCommandTemplate, &JobSettings::fopTemplate),
    TextKey("Abas", "DDEServer", "abas-EKS", &JobSettings::ddeServer),
    TextKey("Abas", "DDEMode", "kein", &JobSettings::ddeMode),
}};

JobSettings DefaultJobSettings() {
  JobSettings settings;
  for (const SettingKey& key : kSettingKeys) {
    if (key.member.text) settings.*key.member.text = key.defaultText;
    if (key.member.onOff) settings.*key.member.onOff = key.defaultNumber != 0;
    if (key.member.number) settings.*key.member.number = key.defaultNumber;
  }
  return settings;
}

std::string SettingText(const JobSettings& settings, const SettingKey& key) {
  if (key.member.text) return settings.*key.member.text;
  if (key.member.onOff) return settings.*key.member.onOff ? "1" : "0";
  if (key.member.number) return std::to_string(settings.*key.member.number);
  return std::string();
}

void TakeSettingText(JobSettings& settings, const SettingKey& key, const std::string& text) {
  if (key.member.text)
    settings.*key.member.text = key.member.text == &JobSettings::fopTemplate ? NormalizeCommandTemplate(text) : text;
  if (key.member.onOff) settings.*key.member.onOff = ReadWholeNumber(text).value_or(key.defaultNumber) != 0;
  if (key.member.number) settings.*key.member.number = ReadWholeNumber(text).value_or(key.defaultNumber);
}

}  // namespace kolvareno
