// A save that never reached the ERP when the run ends or the editor's end
// is handled: a write-back that failed and was not tried again, No to a
// question, or a change still pending at Verwerfen. The ERP client may then
// delete or reuse its temporary file, so the text is kept as a copy of its
// own, before the final FOP gives the ERP the moment to do so.
#include "job/write_back.h"

namespace kolvareno {

void WriteBackPipeline::KeepUnsentCopy(bool mayWait) {
  FileStamp now = Stamp();
  if (!ledger_.CopyDue(now)) return;
  // Half a save is no copy of the text.
  if (mayWait) AwaitWholeSaveFor(WaitPurpose::Copy, now, WhileWritten::Wait);
  CompareWithSent(now);
  if (!ledger_.CopyDue(now)) return;
  // One attempt per save: a copy that failed is logged, not tried again.
  ledger_.Copied(now);
  const std::string file = File();
  const BackupOutcome kept = S.Backups.Keep(file, DecodeDateTime(S.Time.Now()));
  if (!kept.copy.empty())
    host_.AddLog("Datei " + file + " nicht im ERP, gesichert als " + kept.copy + ".");
  else
    host_.AddLog("Datei " + file + " nicht im ERP, Sicherung gescheitert" +
                 (kept.reason.empty() ? "" : ": " + kept.reason) + ".");
}

}  // namespace kolvareno
