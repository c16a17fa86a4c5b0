// The job log and the displays that show the job's state.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::AddLog(const std::string& text) {
  View.AddLogLine(FormatDateTime(S.Time.Now(), S.Time.TimeSeparator()) + " : " + text);
}

TDateTime TFmKolvareno::RefreshFileDate() {
  RefreshFile();
  return FFileDate;
}

FileStamp TFmKolvareno::RefreshFile() {
  const FileState state = S.Files.ReadFileState(Settings().file);
  FFileDate = state.date;
  std::string shown = FFileDate > 0 ? FormatDateTime(FFileDate, S.Time.TimeSeparator()) : "";
  if (shown != FShownFileDate) {
    View.ShowFileDate(shown);
    FShownFileDate = std::move(shown);
  }
  return state.stamp;
}

void TFmKolvareno::SetLastUpdate(TDateTime value) {
  FLastUpdate = value;
  // No test for 0 on purpose: a write-back of a vanished file shows the
  // zero date, which tells the user that no date could be read.
  View.ShowLastUpdate(FormatDateTime(value, S.Time.TimeSeparator()));
}

void TFmKolvareno::ShowStateIcon(StatePicture picture) {
  if (picture == FShownStatePicture) return;
  View.ShowStatePicture(picture);
  FShownStatePicture = picture;
}

void TFmKolvareno::EdFileChange() {
  FShownFile = Settings().file;
  RefreshFileDate();
}

void TFmKolvareno::ShowSettings(const JobSettings& settings) {
  View.ShowSettings(settings);
  if (settings.file != FShownFile) EdFileChange();
}

void TFmKolvareno::SettingsEdited(const JobSettings& edited) {
  // Only the file's date is shown beside a setting; the settings themselves
  // are read from the window at their use.
  if (edited.file != FShownFile) EdFileChange();
}

}  // namespace kolvareno
