/*
 * Ties the job's settings to the window's fields in both directions and passes the job's displays
 * on to the controls. Two tables pair each field with a JobSettings member; construction,
 * destruction and ShowSettings all loop over them, so a new setting with a field needs just one
 * more entry there. A user's change runs the field's handler, which updates settings_ and then
 * hands the whole set to the edited handler.
 */
#include "ui/windows/controls_job_view.h"

#include <array>

namespace kolvareno {
namespace {

// The member pointer lets one loop read or write whichever setting belongs to the field.
struct TextSetting {
  TextField& field;
  std::string JobSettings::*setting;
};

struct CheckSetting {
  CheckBox& field;
  bool JobSettings::*setting;
};

// Which field shows which setting. The interval has no field: the watch
// timer holds it.
std::array<TextSetting, 10> TextSettings(const JobControls& c) {
  return {{
      {c.EdFile, &JobSettings::file},
      {c.EdEdit, &JobSettings::editor},
      {c.EdEdparam, &JobSettings::editorParameters},
      {c.EdZFOP, &JobSettings::writeBackFop},
      {c.EdSFOP, &JobSettings::finalFop},
      {c.EdRunFOP, &JobSettings::fopTemplate},
      {c.EdRunGUI, &JobSettings::runner},
      {c.EdMandant, &JobSettings::mandant},
      {c.EdDDESrv, &JobSettings::ddeServer},
      {c.CB_DDEMode, &JobSettings::ddeMode},
  }};
}

std::array<CheckSetting, 5> CheckSettings(const JobControls& c) {
  return {{
      {c.CbAutoOpen, &JobSettings::autoOpen},
      {c.CBAutoUpdate, &JobSettings::autoUpdate},
      {c.CbAutoExit, &JobSettings::autoExit},
      {c.CbSaveExit, &JobSettings::saveExit},
      {c.CbMinimized, &JobSettings::minimized},
  }};
}

}  // namespace

ControlsJobView::ControlsJobView(const JobControls& controls, Application& app) : c_(controls), app_(app) {
  for (const TextSetting& s : TextSettings(c_)) {
    settings_.*s.setting = s.field.Text();
    // The handler captures the field and the member pointer, not `s`: the array behind `s` is a
    // temporary that ends with the loop, while the field lives on.
    s.field.SetOnChange([this, &field = s.field, setting = s.setting] {
      settings_.*setting = field.Text();
      Edited();
    });
  }
  for (const CheckSetting& s : CheckSettings(c_)) {
    settings_.*s.setting = s.field.Checked();
    s.field.SetOnChange([this, &field = s.field, setting = s.setting] {
      settings_.*setting = field.Checked();
      Edited();
    });
  }
  settings_.interval = c_.Timer1.Interval();
}

// The handlers hold `this`, so they are taken off here; a field changing later would otherwise
// call into a destroyed view.
ControlsJobView::~ControlsJobView() {
  for (const TextSetting& s : TextSettings(c_)) s.field.SetOnChange(nullptr);
  for (const CheckSetting& s : CheckSettings(c_)) s.field.SetOnChange(nullptr);
  c_.Timer1.SetOnTick(nullptr);
}

// Without a handler an edit is still kept in settings_, just not reported.
void ControlsJobView::Edited() {
  if (onEdited_) onEdited_(settings_);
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
  // Each field's change handler then finds the value it shows already.
  settings_ = settings;
  // Each field whose value changes may call the edited handler, so it can run several times here.
  // With settings_ filled first, a new file and a new editor are reported together even at the
  // first call, not the new file with the old editor.
  for (const TextSetting& s : TextSettings(c_)) s.field.SetText(settings.*s.setting);
  for (const CheckSetting& s : CheckSettings(c_)) s.field.SetChecked(settings.*s.setting);
  // The timer has no change handler, so a new interval alone is not reported as an edit.
  c_.Timer1.SetInterval(settings.interval);
}

void ControlsJobView::UnlockProtectedFields() {
  // They keep the window's colour they were drawn in; only the protection goes.
  for (TextField* field : {&c_.EdRunGUI, &c_.EdRunFOP, &c_.EdZFOP, &c_.EdSFOP, &c_.EdMandant})
    field->SetReadOnly(false);
}

// Replaces the earlier handler; an empty one stops the reports.
void ControlsJobView::SetOnSettingsEdited(std::function<void(const JobSettings&)> handler) {
  onEdited_ = std::move(handler);
}

}  // namespace kolvareno
