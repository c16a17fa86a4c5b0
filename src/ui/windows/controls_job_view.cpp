#include "ui/windows/controls_job_view.h"


namespace kolvareno {
namespace {

}  // namespace

ControlsJobView::ControlsJobView(const JobControls& controls, Application& app) : c_(controls), app_(app) {
  for (const TextSettingControl& s : c_.textSettings) s.field->SetOnChange([this] { Edited(); });
  for (const CheckSettingControl& s : c_.checkSettings) s.box->SetOnChange([this] { Edited(); });
}

JobSettings ControlsJobView::Settings() const {
  // Read from the fields each time: a control may change its text without
  // telling anyone (a combo box rewrites its edit part as its list closes),
  // and what the window shows is what the job must use.
  JobSettings settings;
  for (const TextSettingControl& s : c_.textSettings) settings.*s.setting = s.field->Text();
  for (const CheckSettingControl& s : c_.checkSettings) settings.*s.setting = s.box->Checked();
  settings.interval = c_.Timer1.Interval();
  return settings;
}

ControlsJobView::~ControlsJobView() {
  for (const TextSettingControl& s : c_.textSettings) s.field->SetOnChange(nullptr);
  for (const CheckSettingControl& s : c_.checkSettings) s.box->SetOnChange(nullptr);
  c_.Timer1.SetOnTick(nullptr);
}

void ControlsJobView::Edited() {
  if (onEdited_) onEdited_(Settings());
}

void ControlsJobView::ShowFileDate(const std::string& text) { c_.EdFileDat.SetText(text); }

void ControlsJobView::ShowLastUpdate(const std::string& text) { c_.EdActuDat.SetText(text); }

void ControlsJobView::ShowLastUpdateFailed(bool failed) {
  c_.EdActuDat.SetColour(failed ? FieldColour::Red : FieldColour::BtnFace);
}

void ControlsJobView::ShowEditorHandle(const std::string& text) { c_.LbEdHandle.SetText(text); }

void ControlsJobView::AddLogLine(const std::string& line) { c_.MoLog.AppendLine(line); }

void ControlsJobView::SetCaption(const std::string& caption) { c_.Self.SetCaption(caption); }

// A value outside these four leaves the icon as it is.
void ControlsJobView::ShowStatePicture(StatePicture picture) {
  // The image list holds the pictures in this order.
  switch (picture) {
    case StatePicture::Ready: app_.ShowStateIcon(0); break;
    case StatePicture::Updated: app_.ShowStateIcon(1); break;
    case StatePicture::NoEditor: app_.ShowStateIcon(2); break;
    case StatePicture::Changed: app_.ShowStateIcon(3); break;
  }
}

void ControlsJobView::Minimize() { c_.Self.Minimize(); }

void ControlsJobView::RunWatchTimer(bool running) { c_.Timer1.SetEnabled(running); }

void ControlsJobView::SetOnTick(std::function<void()> handler) { c_.Timer1.SetOnTick(std::move(handler)); }

void ControlsJobView::ShowSettings(const JobSettings& settings) {
  // The interval first: a field's change handler may act on the settings.
  c_.Timer1.SetInterval(settings.interval);
  for (const TextSettingControl& s : c_.textSettings) s.field->SetText(settings.*s.setting);
  for (const CheckSettingControl& s : c_.checkSettings) s.box->SetChecked(settings.*s.setting);
}

void ControlsJobView::UnlockProtectedFields() {
  // They keep the window's colour they were drawn in; only the protection goes.
  for (const TextSettingControl& s : c_.textSettings)
    if (s.protectedField) s.field->SetReadOnly(false);
}

// Replaces the earlier handler; an empty one stops the reports.
void ControlsJobView::SetOnSettingsEdited(std::function<void(const JobSettings&)> handler) {
  onEdited_ = std::move(handler);
}

}  // namespace kolvareno
