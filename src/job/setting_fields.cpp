// The settings' fields of the main window and the job's settings value kept
// in step: the value is shown in the fields once it is loaded, and each
// change of a field, by the user or the program, reaches the value at once,
// so that a change the user makes takes effect at its next use.
#include <array>

#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

struct TextSetting {
  TextField& field;
  std::string JobSettings::*setting;
};

struct CheckSetting {
  CheckBox& field;
  bool JobSettings::*setting;
};

// The file's field is not here: its change also moves the watch to the new
// name (EdFileChange).
std::array<TextSetting, 9> TextSettings(const JobControls& c) {
  return {{
      {c.EdEdit, &JobSettings::editor},
      {c.EdEdparam, &JobSettings::editorParameters},
      {c.EdZFOP, &JobSettings::writeBackFop},
      {c.EdSFOP, &JobSettings::finalFop},
      {c.EdRunFOP, &JobSettings::fopTemplate},
      {c.EdRunGUI, &JobSettings::runner},
      {c.EdMandant, &JobSettings::mandant},
      {c.EdDDESrv, &JobSettings::ddeServer},
      {c.CB_DDEMode, &JobSettings::ddeMode},
  }};
}

std::array<CheckSetting, 5> CheckSettings(const JobControls& c) {
  return {{
      {c.CbAutoOpen, &JobSettings::autoOpen},
      {c.CBAutoUpdate, &JobSettings::autoUpdate},
      {c.CbAutoExit, &JobSettings::autoExit},
      {c.CbSaveExit, &JobSettings::saveExit},
      {c.CbMinimized, &JobSettings::minimized},
  }};
}

}  // namespace

void TFmKolvareno::KeepSettingsFromFields() {
  FSettings.file = C.EdFile.Text();
  C.EdFile.SetOnChange([this] { EdFileChange(); });
  for (const TextSetting& s : TextSettings(C)) {
    FSettings.*s.setting = s.field.Text();
    s.field.SetOnChange([this, &field = s.field, setting = s.setting] { FSettings.*setting = field.Text(); });
  }
  for (const CheckSetting& s : CheckSettings(C)) {
    FSettings.*s.setting = s.field.Checked();
    s.field.SetOnChange([this, &field = s.field, setting = s.setting] { FSettings.*setting = field.Checked(); });
  }
  FSettings.interval = C.Timer1.Interval();
}

void TFmKolvareno::ForgetSettingFields() {
  C.EdFile.SetOnChange(nullptr);
  for (const TextSetting& s : TextSettings(C)) s.field.SetOnChange(nullptr);
  for (const CheckSetting& s : CheckSettings(C)) s.field.SetOnChange(nullptr);
}

void TFmKolvareno::ShowSettings() {
  // Each field's change handler puts the same value back: nothing moves.
  C.EdFile.SetText(FSettings.file);
  const JobSettings shown = FSettings;
  for (const TextSetting& s : TextSettings(C)) s.field.SetText(shown.*s.setting);
  for (const CheckSetting& s : CheckSettings(C)) s.field.SetChecked(shown.*s.setting);
  C.Timer1.SetInterval(shown.interval);
}

}  // namespace kolvareno
