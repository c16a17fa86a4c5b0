// The job's view as a record of what the job showed, by what it means: the
// last text of each display, the log, the state picture, the watch timer
// and the settings the window holds. A test edits settings as the user
// does and ticks the watch timer as the platform does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_services.h"
#include "job/job_view.h"

namespace kolvareno::fakes {

class RecordingJobView : public JobView {
 public:
  // Each state picture shown goes into `journal` as "picture <name>", in
  // order with what the services were asked.
  RecordingJobView(Journal& journal, const JobSettings& settings);

  void ShowFileDate(const std::string& text) override;
  void ShowLastUpdate(const std::string& text) override;
  void ShowLastUpdateFailed(bool failed) override;
  void ShowEditorHandle(const std::string& text) override;
  void AddLogLine(const std::string& line) override;
  void SetCaption(const std::string& text) override;
  void ShowStatePicture(StatePicture picture) override;
  void Minimize() override { minimized = true; }
  void RunWatchTimer(bool running) override;
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }

  JobSettings Settings() const override;
  void ShowSettings(const JobSettings& shown) override;
  void UnlockProtectedFields() override { protectedFieldsUnlocked = true; }
  void SetOnSettingsEdited(std::function<void(const JobSettings&)> handler) override {
    onEdited_ = std::move(handler);
  }

  // Runs one tick as the platform would: only while the timer runs at an
  // interval above 0. Returns whether it ticked.
  bool Tick();
  // The user edits the settings in the window: `change` makes the edit, and
  // the job hears of it with all the settings.
  void Edit(const std::function<void(JobSettings&)>& change);

  // What the job showed last; before it showed anything, the window's own.
  std::string fileDate;
  std::string lastUpdate;
  std::optional<bool> lastUpdateFailed;  // none: never shown either way
  std::string editorHandle;
  std::vector<std::string> log;  // with their time stamps
  std::string caption = "Kolvareno";
  std::optional<StatePicture> statePicture;
  bool minimized = false;
  bool timerRunning = false;
  JobSettings settings;  // its interval the watch timer's
  bool protectedFieldsUnlocked = false;

  // How often the job called each, the same value again included.
  int fileDateShows = 0;
  int lastUpdateShows = 0;
  int lastUpdateFailedShows = 0;
  int editorHandleShows = 0;
  int captionSets = 0;
  int timerSwitches = 0;
  mutable int settingsReads = 0;

 private:
  Journal& journal_;
  std::function<void()> onTick_;
  std::function<void(const JobSettings&)> onEdited_;
};

}  // namespace kolvareno::fakes
