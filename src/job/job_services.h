// Everything outside its own window that the job talks to. The program fills
// this with the Win32 adapters; the tests fill it with fakes.
#pragma once

#include <string>
#include <vector>

#include "config/profile_store.h"
#include "job/application.h"
#include "job/clock.h"
#include "job/dde_client_conv.h"
#include "job/erp_code_page.h"
#include "job/help_window.h"
#include "job/message_boxes.h"
#include "job/message_pump.h"
#include "launch/backup_store.h"
#include "launch/file_content_reader.h"
#include "launch/file_probe.h"
#include "launch/process_launcher.h"
#include "tray/tray_icon.h"

namespace kolvareno {

struct JobServices {
  Application& App;
  MessageBoxes& Boxes;
  Clock& Time;
  ProcessLauncher& Launcher;
  FileProbe& Files;
  FileContentReader& Contents;  // the encoding guard's look at the file
  BackupStore& Backups;         // the copy of a save the ERP never took
  ProfileStore& Profiles;
  HelpWindow& Help;
  TrayStartup& Tray;
  MessagePump& Pump;         // dispatch inside the runner wait
  DdeClientConv& Dde;        // DdeClientConv1, the main window's conversation
  const ErpCodePage& Erp;    // what the runner and the DDE server read
  // Full path of the program's own file.
  std::string ProgramPath;
  // The process's parameters, without the program's own path, as the
  // platform's command line splits them.
  std::vector<std::string> Parameters;
};

}  // namespace kolvareno
