// The job's view on the main window's controls: each display a field, the
// log its box, the state picture the application's icon, and the settings
// the window's fields, read whenever the job asks for them. Portable: the
// program gives it the window's Win32 controls, the tests memory ones.
#pragma once

#include <functional>

#include "job/application.h"
#include "job/job_view.h"
#include "ui/windows/job_controls.h"

namespace kolvareno {

class ControlsJobView : public JobView {
 public:
  // Tells the job of each change of a field from here on until it goes.
  ControlsJobView(const JobControls& controls, Application& app);
  ~ControlsJobView() override;
  ControlsJobView(const ControlsJobView&) = delete;
  ControlsJobView& operator=(const ControlsJobView&) = delete;

  void ShowFileDate(const std::string& text) override;
  void ShowLastUpdate(const std::string& text) override;
  void ShowLastUpdateFailed(bool failed) override;
  void ShowEditorHandle(const std::string& text) override;
  void AddLogLine(const std::string& line) override;
  void SetCaption(const std::string& caption) override;
  void ShowStatePicture(StatePicture picture) override;
  void Minimize() override;
  void RunWatchTimer(bool running) override;
  void SetOnTick(std::function<void()> handler) override;

  JobSettings Settings() const override;
  void ShowSettings(const JobSettings& settings) override;
  void UnlockProtectedFields() override;
  void SetOnSettingsEdited(std::function<void(const JobSettings&)> handler) override;

 private:
  void Edited();

  JobControls c_;
  Application& app_;
  std::function<void(const JobSettings&)> onEdited_;
};

}  // namespace kolvareno
