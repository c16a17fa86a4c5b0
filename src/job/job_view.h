// What the job shows of itself, and the settings as the window shows and
// edits them. The main window gives the job this view; the job never
// touches a control.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "config/job_settings.h"

namespace kolvareno {

// The state pictures, by what each stands for; the application's icon and
// the tray show them.
enum class StatePicture {
  Ready,     // no editor yet, or the end handling is done and the job idle
  Updated,   // the editor was started, or a write-back succeeded
  NoEditor,  // the editor did not start, or it has ended
  Changed,   // a save that is not written back yet
};

// The picture's name, and that name written to a stream, so that a test
// that compares pictures shows them by name (job_value_names.cpp).
const char* StatePictureName(StatePicture picture);
std::ostream& operator<<(std::ostream& out, StatePicture picture);

class JobView {
 public:
  virtual ~JobView() = default;

  // The file's date as text; empty when there is no file.
  virtual void ShowFileDate(const std::string& text) = 0;
  // The date of the last write-back as text.
  virtual void ShowLastUpdate(const std::string& text) = 0;
  // Whether the last write-back failed: the last-update field turns red,
  // and back to the window's colour after a success.
  virtual void ShowLastUpdateFailed(bool failed) = 0;
  // The editor's process handle as text, "0" for none.
  virtual void ShowEditorHandle(const std::string& text) = 0;
  // Appends one line, time stamp included, to the job's log.
  virtual void AddLogLine(const std::string& line) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ShowStatePicture(StatePicture picture) = 0;
  // Minimises the window; one not shown yet comes up minimised.
  virtual void Minimize() = 0;
  // The watch timer: ticks at the interval of the settings last shown
  // while running; its first tick one interval after it was started.
  virtual void RunWatchTimer(bool running) = 0;
  // Called at each tick of the watch timer.
  virtual void SetOnTick(std::function<void()> handler) = 0;

  // The settings as the window's fields hold them at this moment, the
  // user's edits included, read afresh at each call.
  virtual JobSettings Settings() const = 0;
  // Shows `settings` in the window's fields, the watch's interval included.
  virtual void ShowSettings(const JobSettings& settings) = 0;
  // Lets the user edit the fields that the ERP fills (the debug switch).
  virtual void UnlockProtectedFields() = 0;
  // Called at each change of a setting in the window, by the user or by
  // ShowSettings, with all the settings as they then stand.
  virtual void SetOnSettingsEdited(std::function<void(const JobSettings&)> handler) = 0;
};

}  // namespace kolvareno
