// The encoding guard: before a save is written back, a look at what the
// file holds, so that no save reaches the ERP in another encoding or with
// letters lost without the user knowing. It only reads the file, and only
// at the run's first open and when a write-back is about to start.
#include "job/encoding_guard.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

std::optional<EncodingReport> ReadEncoding(FileContentReader& contents, const std::string& fileName) {
  EncodingClassifier classifier;
  if (!contents.ReadBlocks(fileName, [&classifier](const char* bytes, std::size_t count) {
        classifier.Add(bytes, count);
      }))
    return std::nullopt;
  return classifier.Result();
}

}  // namespace

void TFmKolvareno::ReadExportEncoding() {
  // A file that is not there yet, or cannot be read, is taken as plain
  // ASCII: the ERP then expects ANSI, its own code page.
  FExport = ReadEncoding(S.Contents, FSettings.file).value_or(EncodingReport{});
  FAllowedSave.reset();
}

bool TFmKolvareno::EncodingGuardAllows(const FileStamp& save) {
  if (!FExport || (FAllowedSave && *FAllowedSave == save)) return true;
  const std::string file = FSettings.file;
  const std::optional<EncodingReport> saved = ReadEncoding(S.Contents, FSettings.file);
  // A save must never be lost for the guard's sake.
  if (!saved) {
    AddLog("Datei " + file + " nicht lesbar, Kodierung nicht geprüft.");
    return true;
  }
  const std::optional<EncodingWarning> warning = CheckSavedEncoding(*FExport, *saved);
  if (!warning) return true;
  AddLog("Datei " + file + " " + warning->finding);
  const BoxResult answer =
      S.Boxes.Show(EncodingQuestion(file, *warning), "Warnung", BoxButtons::YesNo, BoxIcon::Exclamation);
  // Verwerfen or the close box while the question stood: nothing starts now.
  if (FPhase == JobPhase::Ending) return false;
  if (answer == BoxResult::Yes) {
    FAllowedSave = save;
    return true;
  }
  // The user has decided on this save: the watch and the end handling take
  // it as done, the next save is looked at afresh.
  FMark = save;
  SetLastUpdate(RefreshFileDate());
  AddLog("Datei " + file + " nicht zurückgeschrieben.");
  return false;
}

}  // namespace kolvareno
