// What the file holds, read once on a save's way to the ERP: whether a new
// stamp holds the bytes the ERP was last sent (then it is no save), and the
// encoding guard, so that no save reaches the ERP in another encoding or
// with letters lost without the user knowing. The file is read only at the
// run's first open, when a new stamp follows a write-back, and when a
// write-back is about to start; never on a quiet tick.
#include <utility>

#include "job/encoding_guard.h"
#include "job/write_back.h"
#include "launch/file_digest.h"

namespace kolvareno {

std::optional<WriteBackPipeline::SaveRead> WriteBackPipeline::ReadSave() {
  EncodingClassifier classifier;
  ContentDigester digester;
  if (!S.Contents.ReadBlocks(File(), [&](const char* bytes, std::size_t count) {
        classifier.Add(bytes, count);
        digester.Add(bytes, count);
      }))
    return std::nullopt;
  return SaveRead{classifier.Result(), digester.Result()};
}

bool WriteBackPipeline::IsChange(const FileStamp& now) {
  if (!ledger_.IsChange(now)) return false;
  CompareWithSent(now);
  return ledger_.IsChange(now);
}

void WriteBackPipeline::CompareWithSent(const FileStamp& now) {
  if (!ledger_.WorthComparing(now)) return;
  keptRead_ = KeptRead{now, ReadSave()};
  if (keptRead_->read) ledger_.Compared(now, keptRead_->read->digest);
}

std::optional<WriteBackPipeline::SaveRead> WriteBackPipeline::ReadSaveOf(const FileStamp& save) {
  std::optional<KeptRead> kept = std::exchange(keptRead_, std::nullopt);
  if (kept && kept->stamp == save) return std::move(kept->read);
  return ReadSave();
}

void WriteBackPipeline::FileOpened(const FileStamp& now, bool handedOn) {
  ledger_.Opened(now, handedOn);
  // The ERP reads back what it exported: every editor of the run is
  // compared with the file as the first open found it, never with a save
  // of the user's own that a later open finds. A file that is not there
  // yet, or cannot be read, is taken as plain ASCII: the ERP then expects
  // ANSI, its own code page.
  if (ledger_.HasExport()) return;
  const std::optional<SaveRead> read = ReadSave();
  ledger_.Exported(read ? read->encoding : EncodingReport{});
}

WriteBackPipeline::Judgement WriteBackPipeline::Judge(const FileStamp& save, const std::optional<SaveRead>& read) {
  if (!ledger_.NeedsJudging(save)) return Judgement::Passes;
  const std::string file = File();
  // A save must never be lost for the guard's sake.
  if (!read) {
    host_.AddLog("Datei " + file + " nicht lesbar, Kodierung nicht geprüft.");
    return Judgement::Passes;
  }
  const std::optional<EncodingWarning> warning = CheckSavedEncoding(ledger_.Export(), read->encoding);
  if (!warning) return Judgement::Passes;
  host_.AddLog("Datei " + file + " " + warning->finding);
  const BoxResult answer =
      S.Boxes.Show(EncodingQuestion(file, *warning), "Warnung", BoxButtons::YesNo, BoxIcon::Exclamation);
  // Verwerfen, the close box or the session's end while the question stood:
  // nothing starts now.
  if (host_.RunEnding()) return Judgement::RunEnds;
  if (answer == BoxResult::Yes) {
    ledger_.Allowed(save);
    return Judgement::Passes;
  }
  // The user has decided on this save: the watch and the end handling take
  // it as done, the next save is looked at afresh.
  ledger_.Declined(save);
  host_.MarkLastUpdate();
  host_.AddLog("Datei " + file + " nicht zurückgeschrieben.");
  return Judgement::HeldBack;
}

}  // namespace kolvareno
