// A save that never reached the ERP when the run ends: a write-back that
// failed and was not tried again, No to a question, or a change still
// pending at Verwerfen. The ERP client may then delete or reuse its
// temporary file, so the text is kept as a copy of its own.
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::KeepSaveNotInErp() {
  if (!FInErp) return;
  const FileStamp now = S.Files.ReadFileState(FSettings.file).stamp;
  if (!now.exists || now == *FInErp) return;
  const BackupOutcome kept = S.Backups.Keep(FSettings.file, DecodeDateTime(S.Time.Now()));
  const std::string file = FSettings.file;
  if (!kept.copy.empty())
    AddLog("Datei " + file + " nicht im ERP, gesichert als " + kept.copy + ".");
  else
    AddLog("Datei " + file + " nicht im ERP, Sicherung gescheitert" + (kept.reason.empty() ? "" : ": " + kept.reason) +
           ".");
}

}  // namespace kolvareno
