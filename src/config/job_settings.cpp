#include "config/job_settings.h"

#include "config/command_template.h"
#include "config/number_text.h"

#include <type_traits>

namespace kolvareno {
namespace {

// The member of the value behind a key of the settings file: exactly one
// of the three is set, by the key's kind. For a const value, const members.
template <typename Text, typename OnOff, typename Number>
struct SettingSlot {
  Text* text;
  OnOff* onOff;
  Number* number;
};

// No default on purpose: a key added to the table without a member here is
// a compiler warning, not a setting silently written into another one.
template <typename Settings>
auto SlotOf(Settings& s, SettingId id) {
  using Slot = SettingSlot<std::remove_reference_t<decltype((s.file))>, std::remove_reference_t<decltype((s.autoOpen))>,
                           std::remove_reference_t<decltype((s.interval))>>;
  switch (id) {
    case SettingId::Edit: return Slot{&s.editor, nullptr, nullptr};
    case SettingId::EdParam: return Slot{&s.editorParameters, nullptr, nullptr};
    case SettingId::AutoOpen: return Slot{nullptr, &s.autoOpen, nullptr};
    case SettingId::AutoUpdate: return Slot{nullptr, &s.autoUpdate, nullptr};
    case SettingId::AutoExit: return Slot{nullptr, &s.autoExit, nullptr};
    case SettingId::SaveExit: return Slot{nullptr, &s.saveExit, nullptr};
    case SettingId::Intervall: return Slot{nullptr, nullptr, &s.interval};
    case SettingId::Minimized: return Slot{nullptr, &s.minimized, nullptr};
    case SettingId::RunGui: return Slot{&s.runner, nullptr, nullptr};
    case SettingId::Command: return Slot{&s.fopTemplate, nullptr, nullptr};
    case SettingId::DDEServer: return Slot{&s.ddeServer, nullptr, nullptr};
    case SettingId::DDEMode: return Slot{&s.ddeMode, nullptr, nullptr};
  }
  return Slot{nullptr, nullptr, nullptr};
}

}  // namespace

JobSettings DefaultJobSettings() {
  JobSettings settings;
  for (const SettingKey& key : kSettingKeys) {
    const auto slot = SlotOf(settings, key.id);
    if (slot.text) *slot.text = key.defaultText;
    if (slot.onOff) *slot.onOff = key.defaultNumber != 0;
    if (slot.number) *slot.number = key.defaultNumber;
  }
  return settings;
}

std::string SettingText(const JobSettings& settings, const SettingKey& key) {
  const auto slot = SlotOf(settings, key.id);
  if (slot.text) return *slot.text;
  if (slot.onOff) return *slot.onOff ? "1" : "0";
  if (slot.number) return std::to_string(*slot.number);
  return std::string();
}

void TakeSettingText(JobSettings& settings, const SettingKey& key, const std::string& text) {
  const auto slot = SlotOf(settings, key.id);
  if (slot.text) *slot.text = key.id == SettingId::Command ? NormalizeCommandTemplate(text) : text;
  if (slot.onOff) *slot.onOff = ReadWholeNumber(text).value_or(key.defaultNumber) != 0;
  if (slot.number) *slot.number = ReadWholeNumber(text).value_or(key.defaultNumber);
}

}  // namespace kolvareno
