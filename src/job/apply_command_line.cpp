// The command-line switches: they override the settings that LoadSettings
// filled in, once, during the start-up.
#include "config/job_switches.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::ApplyCommandLine() {
  JobSettings settings = Settings();
  const SwitchRequests requests = ApplySwitches(settings, S.Parameters, S.Time.DecimalSeparator());
  ShowSettings(settings);
  FShowHelp = requests.showHelp;
  if (requests.unlockFields) View.UnlockProtectedFields();
}

std::string TFmKolvareno::NormalizeDdeMode(const std::string& mode) { return DdeModeWord(mode); }

void TFmKolvareno::SplitMandant() {
  JobSettings settings = Settings();
  SplitMandantAndServer(settings);
  ShowSettings(settings);
}

}  // namespace kolvareno
