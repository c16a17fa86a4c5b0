// The settings file: the standing defaults of every edit job, read at
// start-up and written on the user's request and on the first run.
#include <string>

#include "base/platform_error.h"
#include "config/job_settings.h"
#include "config/settings_table.h"
#include "job/error_report_box.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::LoadSettings() {
  JobSettings settings = Settings();
  for (const SettingKey& key : kSettingKeys) {
    // A missing text key takes its default; a number that is missing or
    // cannot be read keeps its own.
    const char* missing = key.kind == SettingKind::Text ? key.defaultText : "";
    TakeSettingText(settings, key, S.Profiles.ReadString(FIniFileName, key.section, key.key, missing));
  }
  ShowSettings(settings);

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
  // What the fields show at this moment, whatever reached the job before.
  const JobSettings settings = Settings();
  for (const SettingKey& key : kSettingKeys) {
    if (!S.Profiles.WriteString(FIniFileName, key.section, key.key, SettingText(settings, key)))
      throw PlatformError("In " + FIniFileName + " kann nicht geschrieben werden");
  }
  if (!S.Profiles.Flush(FIniFileName))
    throw PlatformError("In " + FIniFileName + " kann nicht geschrieben werden");
}

}  // namespace kolvareno
