// The job's settings as one plain value: what the settings file, the
// command-line switches and the main window's fields share. The settings
// file is read into it and written from it (settings_table.h), the switches
// are applied to it, and the window's fields are read into it whenever the
// job needs it.
#pragma once

#include <cstdint>
#include <string>


namespace kolvareno {

struct JobSettings {
  std::string file;              // the file to edit; only from the command line
  std::string editor;            // the editor program
  std::string editorParameters;  // in front of the file name
  std::string writeBackFop;      // only from the command line
  std::string finalFop;          // only from the command line; empty: none
  std::string fopTemplate;       // the FOP command template; its first "?" takes the FOP's name
  std::string runner;            // the ERP's command runner
  std::string mandant;           // extra parameters, as a rule the mandant; only from the command line
  std::string ddeServer;         // the DDE server (service) name
  std::string ddeMode;           // "kein", "ddesrvname" or "mandant" once normalised
  bool autoOpen = false;
  bool autoUpdate = false;
  bool autoExit = false;
  bool saveExit = false;
  bool minimized = false;
  std::int32_t interval = 0;  // the watch's interval in milliseconds; 0 or less: no ticks
};

// Where one setting lives in JobSettings, by its kind: exactly one of the
// three is set. The settings file's table and the main window's controls
// name their setting so, and nothing else maps one onto the other.
struct SettingMember {
  std::string JobSettings::*text = nullptr;
  bool JobSettings::*onOff = nullptr;
  std::int32_t JobSettings::*number = nullptr;
};

}  // namespace kolvareno
