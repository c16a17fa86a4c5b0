// The main window's controls that hold the job's settings and displays. The
// window builds them; the job reads each one at the moment it needs it.
#pragma once

#include "ui/widgets.h"

namespace kolvareno {

struct JobControls {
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
};

}  // namespace kolvareno
