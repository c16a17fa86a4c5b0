// The job log and the displays that show the job's state.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::AddLog(const std::string& text) {
  C.MoLog.AppendLine(FormatDateTime(S.Time.Now(), S.Time.TimeSeparator()) + " : " + text);
}

TDateTime TFmKolvareno::RefreshFileDate() {
  RefreshFile();
  return FFileDate;
}

FileStamp TFmKolvareno::RefreshFile() {
  const FileState state = S.Files.ReadFileState(FSettings.file);
  FFileDate = state.date;
  std::string shown = FFileDate > 0 ? FormatDateTime(FFileDate, S.Time.TimeSeparator()) : "";
  if (shown != FShownFileDate) {
    C.EdFileDat.SetText(shown);
    FShownFileDate = std::move(shown);
  }
  return state.stamp;
}

void TFmKolvareno::SetLastUpdate(TDateTime value) {
  FLastUpdate = value;
  // No test for 0 on purpose: a write-back of a vanished file shows the
  // zero date, which tells the user that no date could be read.
  C.EdActuDat.SetText(FormatDateTime(value, S.Time.TimeSeparator()));
}

void TFmKolvareno::ShowStateIcon(int index) {
  if (index == FShownStateIcon) return;
  S.App.ShowStateIcon(index);
  FShownStateIcon = index;
}

void TFmKolvareno::EdFileChange() {
  FSettings.file = C.EdFile.Text();
  RefreshFileDate();
}

}  // namespace kolvareno
