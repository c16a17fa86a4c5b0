/*
 * Defines the settings table as constant data; a row's kind tells which of its two defaults
 * counts, the other being left empty or 0.
 */
#include "config/settings_table.h"

namespace kolvareno {

// Rows stand in SettingId order. The size 12 is also in the header, so a new row needs both
// raised; a row removed without lowering them leaves a last entry with null pointers.
const std::array<SettingKey, 12> kSettingKeys = {{
    {SettingId::Edit, "Kolvareno", "Edit", SettingKind::Text, "notepad.exe", 0},
    {SettingId::EdParam, "Kolvareno", "EdParam", SettingKind::Text, "", 0},
    {SettingId::AutoOpen, "Kolvareno", "AutoOpen", SettingKind::OnOff, "", 1},
    {SettingId::AutoUpdate, "Kolvareno", "AutoUpdate", SettingKind::OnOff, "", 1},
    {SettingId::AutoExit, "Kolvareno", "AutoExit", SettingKind::OnOff, "", 1},
    {SettingId::SaveExit, "Kolvareno", "SaveExit", SettingKind::OnOff, "", 1},
    {SettingId::Intervall, "Kolvareno", "Intervall", SettingKind::Interval, "", 500},
    {SettingId::Minimized, "Kolvareno", "Minimized", SettingKind::OnOff, "", 1},
    {SettingId::RunGui, "Abas", "RunGui", SettingKind::Text, "rungui.exe", 0},
    {SettingId::Command, "Abas", "Command", SettingKind::Text, kDefaultCommandTemplate, 0},
    {SettingId::DDEServer, "Abas", "DDEServer", SettingKind::Text, "abas-EKS", 0},
    {SettingId::DDEMode, "Abas", "DDEMode", SettingKind::Text, "kein", 0},
}};

}  // namespace kolvareno
