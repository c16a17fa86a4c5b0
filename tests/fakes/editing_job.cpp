/*
 * Builds a running edit out of the shared fixture, then lets a test end it early.
 */
#include "fakes/editing_job.h"

namespace kolvareno::fakes {

EditingJob::EditingJob(const Setup& setup) : RunnerJob(kFile) {
  Edit([&](JobSettings& s) {
    s.editor = kEditorProgram;
    s.finalFop = kFinalFop;
    s.autoUpdate = true;
    s.saveExit = setup.saveExit;
    s.autoExit = setup.autoExit;
  });
  boxes.otherwise = setup.unanswered;
  clock.now = EncodeDateTime({2026, 12, 16, 9, 0, 0});
  if (setup.fileThere) files.Save(kFile, EncodeDateTime({2026, 12, 16, 8, 0, 0}));
  if (setup.exported) contents.files[kFile] = *setup.exported;
  // Queued before the open, since a launch takes its lifetime at the start.
  NextEditor();
  job->OpenEditor();
  clock.monotonicMs += 5000;
}

void EditingJob::HandOff() {
  // Leaves 1000 of the 5000 ms, which EndEditor then records.
  clock.monotonicMs -= 4000;
  EndEditor();
  view.Tick();
}

}  // namespace kolvareno::fakes
