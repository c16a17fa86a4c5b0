// The settings file: the standing defaults of every edit job, read at
// start-up and written on the user's request and on the first run.
#include <string>

#include "base/platform_error.h"
#include "config/command_template.h"
#include "config/number_text.h"
#include "config/settings_table.h"
#include "job/error_report_box.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

TextField& TextFieldOf(const JobControls& c, SettingId id) {
  switch (id) {
    case SettingId::Edit: return c.EdEdit;
    case SettingId::EdParam: return c.EdEdparam;
    case SettingId::RunGui: return c.EdRunGUI;
    case SettingId::Command: return c.EdRunFOP;
    case SettingId::DDEServer: return c.EdDDESrv;
    default: return c.CB_DDEMode;
  }
}

CheckBox& CheckBoxOf(const JobControls& c, SettingId id) {
  switch (id) {
    case SettingId::AutoOpen: return c.CbAutoOpen;
    case SettingId::AutoUpdate: return c.CBAutoUpdate;
    case SettingId::AutoExit: return c.CbAutoExit;
    case SettingId::SaveExit: return c.CbSaveExit;
    default: return c.CbMinimized;
  }
}

}  // namespace

void TFmKolvareno::LoadSettings() {
  for (const SettingKey& setting : kSettingKeys) {
    switch (setting.kind) {
      case SettingKind::Text: {
        std::string value =
            S.Profiles.ReadString(FIniFileName, setting.section, setting.key, setting.defaultText);
        if (setting.id == SettingId::Command) value = NormalizeCommandTemplate(value);
        TextFieldOf(C, setting.id).SetText(value);
        break;
      }
      case SettingKind::OnOff: {
        std::string text = S.Profiles.ReadString(FIniFileName, setting.section, setting.key, "");
        std::int32_t number = ReadWholeNumber(text).value_or(setting.defaultNumber);
        CheckBoxOf(C, setting.id).SetChecked(number != 0);
        break;
      }
      case SettingKind::Interval: {
        // Kept as read, even 0 or below: the timer then simply never ticks,
        // and saving writes the same number back.
        std::string text = S.Profiles.ReadString(FIniFileName, setting.section, setting.key, "");
        C.Timer1.SetInterval(ReadWholeNumber(text).value_or(setting.defaultNumber));
        break;
      }
    }
  }

  // The first run leaves a complete file with the values just loaded. A file
  // that cannot be written is reported, but the start-up goes on: the
  // command line still has to be applied to this run.
  if (!S.Profiles.FileExists(FIniFileName)) {
    try {
      SaveSettings();
    } catch (const PlatformError& error) {
      ShowErrorReport(S.Boxes, error.what());
    }
  }
}

void TFmKolvareno::SaveSettings() {
  for (const SettingKey& setting : kSettingKeys) {
    std::string value;
    switch (setting.kind) {
      case SettingKind::Text: value = TextFieldOf(C, setting.id).Text(); break;
      case SettingKind::OnOff: value = CheckBoxOf(C, setting.id).Checked() ? "1" : "0"; break;
      case SettingKind::Interval: value = std::to_string(C.Timer1.Interval()); break;
    }
    if (!S.Profiles.WriteString(FIniFileName, setting.section, setting.key, value))
      throw PlatformError("In " + FIniFileName + " kann nicht geschrieben werden");
  }
  if (!S.Profiles.Flush(FIniFileName))
    throw PlatformError("In " + FIniFileName + " kann nicht geschrieben werden");
}

}  // namespace kolvareno
