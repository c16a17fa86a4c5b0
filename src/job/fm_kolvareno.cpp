#include "job/fm_kolvareno.h"

#include <string>

namespace kolvareno {

TFmKolvareno::TFmKolvareno(JobControls controls, JobServices& services)
    : C(controls), S(services) {
  C.EdFile.SetOnChange([this] { EdFileChange(); });
  C.Timer1.SetOnTick([this] { Timer1Timer(); });
}

TFmKolvareno::~TFmKolvareno() {
  C.EdFile.SetOnChange(nullptr);
  C.Timer1.SetOnTick(nullptr);
  // Only our handle goes; the editor itself outlives the program.
  if (FEditorProcess != 0) S.Launcher.ReleaseProcess(FEditorProcess);
}

void TFmKolvareno::SetEditorProcess(ProcessHandle process) {
  if (FEditorProcess != 0 && FEditorProcess != process) S.Launcher.ReleaseProcess(FEditorProcess);
  FEditorProcess = process;
  C.LbEdHandle.SetText(std::to_string(process));
}

}  // namespace kolvareno
