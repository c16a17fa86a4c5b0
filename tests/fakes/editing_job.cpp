#include "fakes/editing_job.h"

namespace kolvareno::fakes {

EditingJob::EditingJob(const Setup& setup) : RunnerJob(kFile) {
  EdEdit.SetText(kEditorProgram);
  EdSFOP.SetText(kFinalFop);
  CBAutoUpdate.SetChecked(true);
  CbSaveExit.SetChecked(setup.saveExit);
  CbAutoExit.SetChecked(setup.autoExit);
  boxes.otherwise = setup.unanswered;
  clock.now = EncodeDateTime({2026, 12, 16, 9, 0, 0});
  if (setup.fileThere) files.Save(kFile, EncodeDateTime({2026, 12, 16, 8, 0, 0}));
  if (setup.exported) contents.files[kFile] = *setup.exported;
  NextEditor();
  job->OpenEditor();
  clock.monotonicMs += 5000;
}

void EditingJob::HandOff() {
  clock.monotonicMs -= 4000;
  EndEditor();
  Timer1.Tick();
}

}  // namespace kolvareno::fakes
