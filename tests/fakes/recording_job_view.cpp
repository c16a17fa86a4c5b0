/*
 * Keeps what the job last showed, with call counts that let a test tell a repeated call from none.
 * Settings travel both ways: ShowSettings and Edit store them first and then call the job's
 * handler before they return, so the handler already finds the new values in the view.
 */
#include "fakes/recording_job_view.h"

namespace kolvareno::fakes {

// The journal is held by reference and must outlive the view.
RecordingJobView::RecordingJobView(Journal& journal, const JobSettings& initial)
    : settings(initial), journal_(journal) {}

void RecordingJobView::ShowFileDate(const std::string& text) {
  ++fileDateShows;
  fileDate = text;
}

void RecordingJobView::ShowLastUpdate(const std::string& text) {
  ++lastUpdateShows;
  lastUpdate = text;
}

void RecordingJobView::ShowLastUpdateFailed(bool failed) {
  ++lastUpdateFailedShows;
  lastUpdateFailed = failed;
}

void RecordingJobView::ShowEditorHandle(const std::string& text) {
  ++editorHandleShows;
  editorHandle = text;
}

void RecordingJobView::AddLogLine(const std::string& line) { log.push_back(line); }

void RecordingJobView::SetCaption(const std::string& text) {
  ++captionSets;
  caption = text;
}

void RecordingJobView::ShowStatePicture(StatePicture picture) {
  statePicture = picture;
  journal_.push_back(std::string("picture ") + StatePictureName(picture));
}

void RecordingJobView::RunWatchTimer(bool running) {
  ++timerSwitches;
  timerRunning = running;
}

JobSettings RecordingJobView::Settings() const {
  ++settingsReads;
  return settings;
}

void RecordingJobView::ShowSettings(const JobSettings& shown) {
  settings = shown;
  // The window's fields report each change, this one included.
  if (onEdited_) onEdited_(settings);
}

bool RecordingJobView::Tick() {
  // An interval of 0 stops the ticks even while timerRunning is true, and without a handler
  // nothing counts as a tick.
  if (!timerRunning || settings.interval <= 0 || !onTick_) return false;
  onTick_();
  return true;
}

void RecordingJobView::Edit(const std::function<void(JobSettings&)>& change) {
  change(settings);
  if (onEdited_) onEdited_(settings);
}

}  // namespace kolvareno::fakes
