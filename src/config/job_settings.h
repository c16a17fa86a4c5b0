// The job's settings as one plain value: what the settings file, the
// command-line switches and the main window's fields share. The settings
// file is read into it and written from it, the switches are applied to it,
// and the job reads it at each use.
#pragma once

#include <cstdint>
#include <string>

#include "config/settings_table.h"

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

// Every key of the settings table at its default, the rest empty: what a
// run has before the settings file is read.
JobSettings DefaultJobSettings();

// The text a key takes in the settings file: text as it is, on/off as "1"
// or "0", the interval in decimal.
std::string SettingText(const JobSettings& settings, const SettingKey& key);

// Takes a key's text as the settings file gave it: text as it is (the
// command template with its quotes put right), on/off as a whole number, not
// 0 meaning on, and the interval as a whole number, kept even at 0 or below.
// A number that cannot be read keeps the key's default.
void TakeSettingText(JobSettings& settings, const SettingKey& key, const std::string& text);

}  // namespace kolvareno
