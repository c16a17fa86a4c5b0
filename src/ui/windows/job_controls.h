// The main window's controls that hold the job's settings and displays. The
// window builds them; the job reads each one at the moment it needs it.
#pragma once

#include <stdexcept>

#include "base/widgets.h"

namespace kolvareno {

// Where the controls are handed over, each one is named: a window or a test
// fills these by name, and JobControls takes them by name, so that no
// reordering can swap two fields of the same kind.
struct JobControlPointers {
  TextField* EdFile = nullptr;
  TextField* EdEdit = nullptr;
  TextField* EdEdparam = nullptr;
  TextField* EdZFOP = nullptr;
  TextField* EdSFOP = nullptr;
  TextField* EdRunFOP = nullptr;
  TextField* EdRunGUI = nullptr;
  TextField* EdMandant = nullptr;
  TextField* EdDDESrv = nullptr;
  TextField* CB_DDEMode = nullptr;
  CheckBox* CbAutoOpen = nullptr;
  CheckBox* CBAutoUpdate = nullptr;
  CheckBox* CbAutoExit = nullptr;
  CheckBox* CbSaveExit = nullptr;
  CheckBox* CbMinimized = nullptr;
  Timer* Timer1 = nullptr;
  TextField* EdFileDat = nullptr;
  TextField* EdActuDat = nullptr;
  Label* LbEdHandle = nullptr;
  LogBox* MoLog = nullptr;
  Window* Self = nullptr;
};

struct JobControls {
  // Throws std::logic_error when a control was left out.
  explicit JobControls(const JobControlPointers& p)
      : EdFile(Need(p.EdFile)),
        EdEdit(Need(p.EdEdit)),
        EdEdparam(Need(p.EdEdparam)),
        EdZFOP(Need(p.EdZFOP)),
        EdSFOP(Need(p.EdSFOP)),
        EdRunFOP(Need(p.EdRunFOP)),
        EdRunGUI(Need(p.EdRunGUI)),
        EdMandant(Need(p.EdMandant)),
        EdDDESrv(Need(p.EdDDESrv)),
        CB_DDEMode(Need(p.CB_DDEMode)),
        CbAutoOpen(Need(p.CbAutoOpen)),
        CBAutoUpdate(Need(p.CBAutoUpdate)),
        CbAutoExit(Need(p.CbAutoExit)),
        CbSaveExit(Need(p.CbSaveExit)),
        CbMinimized(Need(p.CbMinimized)),
        Timer1(Need(p.Timer1)),
        EdFileDat(Need(p.EdFileDat)),
        EdActuDat(Need(p.EdActuDat)),
        LbEdHandle(Need(p.LbEdHandle)),
        MoLog(Need(p.MoLog)),
        Self(Need(p.Self)) {}

  // Job settings.
  TextField& EdFile;      // the file to edit
  TextField& EdEdit;      // the editor program
  TextField& EdEdparam;   // parameters in front of the file name
  TextField& EdZFOP;      // the write-back FOP
  TextField& EdSFOP;      // the final FOP
  TextField& EdRunFOP;    // the FOP command template
  TextField& EdRunGUI;    // the ERP's command runner
  TextField& EdMandant;   // extra parameters, as a rule the mandant
  TextField& EdDDESrv;    // the DDE server (service) name
  TextField& CB_DDEMode;  // the DDE mode word, text of a combo box
  CheckBox& CbAutoOpen;
  CheckBox& CBAutoUpdate;
  CheckBox& CbAutoExit;
  CheckBox& CbSaveExit;
  CheckBox& CbMinimized;
  Timer& Timer1;  // the watch timer; its interval is a job setting
  // Displays.
  TextField& EdFileDat;  // the file's date
  TextField& EdActuDat;  // the date of the last write-back
  Label& LbEdHandle;     // the editor's process handle
  LogBox& MoLog;
  Window& Self;  // the main window: its caption, minimising

 private:
  template <typename T>
  static T& Need(T* control) {
    if (!control) throw std::logic_error("a control of the job is missing");
    return *control;
  }
};

}  // namespace kolvareno
