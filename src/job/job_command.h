// The main window's six commands are events of the job (job_phase.h):
// whichever button or menu item the user takes to one (the window's table
// of ids), the job runs it through its one gate, TFmKolvareno::Handle, so a
// command behaves the same from everywhere.
#pragma once

#include "job/job_phase.h"

namespace kolvareno {

using JobCommand = JobEvent;

}  // namespace kolvareno
