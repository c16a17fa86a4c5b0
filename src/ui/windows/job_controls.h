// The main window's controls that hold the job's settings and displays. The
// window builds them; the job reads each one at the moment it needs it.
#pragma once

#include <stdexcept>
#include <vector>

#include "base/widgets.h"
#include "config/job_settings.h"

namespace kolvareno {

// A field that holds a setting, with the member of JobSettings it holds:
// the window's table of controls names it so.
struct TextSettingControl {
  TextField* field;
  std::string JobSettings::*setting;
  // Filled by the ERP and protected from typing, unless the debug switch
  // lifts the protection.
  bool protectedField;
};
struct CheckSettingControl {
  CheckBox* box;
  bool JobSettings::*setting;
};

// Where the controls are handed over: the settings' fields each with its
// setting, the displays each by name, so that no reordering can swap two
// controls of the same kind.
struct JobControlPointers {
  std::vector<TextSettingControl> textSettings;
  std::vector<CheckSettingControl> checkSettings;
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
      : textSettings(p.textSettings),
        checkSettings(p.checkSettings),
        Timer1(Need(p.Timer1)),
        EdFileDat(Need(p.EdFileDat)),
        EdActuDat(Need(p.EdActuDat)),
        LbEdHandle(Need(p.LbEdHandle)),
        MoLog(Need(p.MoLog)),
        Self(Need(p.Self)) {
    for (const TextSettingControl& c : textSettings) Need(c.field);
    for (const CheckSettingControl& c : checkSettings) Need(c.box);
  }

  // The field that holds `setting`; throws std::logic_error for a setting
  // that no field holds.
  TextField& Field(std::string JobSettings::*setting) const {
    for (const TextSettingControl& c : textSettings)
      if (c.setting == setting) return *c.field;
    throw std::logic_error("no field holds this setting");
  }
  CheckBox& Check(bool JobSettings::*setting) const {
    for (const CheckSettingControl& c : checkSettings)
      if (c.setting == setting) return *c.box;
    throw std::logic_error("no check box holds this setting");
  }

  // Job settings: every field that holds one, and the watch timer, whose
  // interval is a job setting.
  std::vector<TextSettingControl> textSettings;
  std::vector<CheckSettingControl> checkSettings;
  Timer& Timer1;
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
