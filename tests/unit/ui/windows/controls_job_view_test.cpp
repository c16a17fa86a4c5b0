/*
 * Checks that ControlsJobView carries values both ways between the job and the controls, first
 * alone and then under a real job. The first tests call the view directly and look at the
 * in-memory controls, the fake application or the edits reported back. The later ones build
 * TFmKolvareno on such a view, send it events through Handle and read the outcome from the fake
 * launcher and the stored settings text.
 */
#include "ui/windows/controls_job_view.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "fakes/fake_services.h"
#include "fakes/memory_controls.h"

namespace kolvareno {
namespace {

// The view over the main window's controls in memory.
struct ViewOnControls : fakes::MemoryControls {
  // The base class with the controls is built before the members, so Pointers() has finished
  // controls to point at. The members follow in declaration order: app needs journal, and view
  // needs both c and app.
  ViewOnControls() : c(Pointers()) {}
  fakes::Journal journal;
  fakes::FakeApplication app{journal};
  JobControls c;
  ControlsJobView view{c, app};
};

// Each text setting gets a value of its own, so two fields swapped by the view show up as a
// mismatch.
JobSettings EverySettingSet() {
  JobSettings s;
  s.file = "C:\\Temp\\a.txt";
  s.editor = "ed.exe";
  s.editorParameters = "-n";
  s.writeBackFop = "X.TMP";
  s.finalFop = "S.TMP";
  s.fopTemplate = "\"<t> ? <z>\"";
  s.runner = "rungui.exe";
  s.mandant = "m1";
  s.ddeServer = "srv";
  s.ddeMode = "mandant";
  s.autoOpen = s.autoUpdate = s.autoExit = s.saveExit = s.minimized = true;
  s.interval = 250;
  return s;
}

TEST(ControlsJobView, EachDisplayLandsInItsControl) {
  ViewOnControls v;
  v.view.ShowFileDate("16.12.26 08:00:00");
  v.view.ShowLastUpdate("16.12.26 09:00:00");
  v.view.ShowEditorHandle("100");
  v.view.AddLogLine("09:00:00 : eins");
  v.view.SetCaption("Kolvareno - a.txt");
  EXPECT_EQ(v.c.EdFileDat.Text(), "16.12.26 08:00:00");
  EXPECT_EQ(v.c.EdActuDat.Text(), "16.12.26 09:00:00");
  EXPECT_EQ(v.c.LbEdHandle.Text(), "100");
  EXPECT_EQ(v.c.MoLog.Lines(), std::vector<std::string>{"09:00:00 : eins"});
  EXPECT_EQ(v.c.Self.Caption(), "Kolvareno - a.txt");

  v.view.ShowLastUpdateFailed(true);
  EXPECT_EQ(v.c.EdActuDat.Colour(), FieldColour::Red);
  v.view.ShowLastUpdateFailed(false);
  EXPECT_EQ(v.c.EdActuDat.Colour(), FieldColour::BtnFace);

  EXPECT_FALSE(v.window.minimized);
  v.view.Minimize();
  EXPECT_TRUE(v.window.minimized);

  int ticks = 0;
  v.view.SetOnTick([&] { ++ticks; });
  // The test fires the timer by hand through Tick(), so nothing waits: one tick must reach the
  // callback exactly once.
  v.view.RunWatchTimer(true);
  EXPECT_TRUE(v.c.Timer1.Enabled());
  EXPECT_TRUE(v.timer.Tick());
  EXPECT_EQ(ticks, 1);
  v.view.RunWatchTimer(false);
  EXPECT_FALSE(v.c.Timer1.Enabled());
}

TEST(ControlsJobView, EachStatePictureReachesTheIconAtItsIndex) {
  const struct {
    StatePicture picture;
    int index;
  } cases[] = {{StatePicture::Ready, 0}, {StatePicture::Updated, 1}, {StatePicture::NoEditor, 2}, {StatePicture::Changed, 3}};
  // One view serves all the cases, so each picture has to replace the index left by the one
  // before: Updated sets 1, then NoEditor must turn it into 2.
  ViewOnControls v;
  for (const auto& c : cases) {
    v.view.ShowStatePicture(c.picture);
    EXPECT_EQ(v.app.stateIcon, c.index);
  }
}

TEST(ControlsJobView, ShowsEverySettingAndPassesTheUsersEditsOn) {
  ViewOnControls v;
  const JobSettings shown = EverySettingSet();
  v.view.ShowSettings(shown);
  EXPECT_EQ(v.c.Field(&JobSettings::file).Text(), shown.file);
  EXPECT_EQ(v.c.Field(&JobSettings::editor).Text(), shown.editor);
  EXPECT_EQ(v.c.Field(&JobSettings::editorParameters).Text(), shown.editorParameters);
  EXPECT_EQ(v.c.Field(&JobSettings::writeBackFop).Text(), shown.writeBackFop);
  EXPECT_EQ(v.c.Field(&JobSettings::finalFop).Text(), shown.finalFop);
  EXPECT_EQ(v.c.Field(&JobSettings::fopTemplate).Text(), shown.fopTemplate);
  EXPECT_EQ(v.c.Field(&JobSettings::runner).Text(), shown.runner);
  EXPECT_EQ(v.c.Field(&JobSettings::mandant).Text(), shown.mandant);
  EXPECT_EQ(v.c.Field(&JobSettings::ddeServer).Text(), shown.ddeServer);
  EXPECT_EQ(v.c.Field(&JobSettings::ddeMode).Text(), shown.ddeMode);
  for (bool JobSettings::*setting : {&JobSettings::autoOpen, &JobSettings::autoUpdate, &JobSettings::autoExit,
                                     &JobSettings::saveExit, &JobSettings::minimized})
    EXPECT_TRUE(v.c.Check(setting).Checked());
  EXPECT_EQ(v.c.Timer1.Interval(), 250);

  std::vector<JobSettings> edits;
  // Registered only after ShowSettings, so the list holds just the two edits made below, whatever
  // filling the fields may have triggered.
  v.view.SetOnSettingsEdited([&](const JobSettings& s) { edits.push_back(s); });
  v.c.Field(&JobSettings::editor).SetText("other.exe");
  v.c.Check(&JobSettings::autoUpdate).SetChecked(false);
  ASSERT_EQ(edits.size(), 2u);
  // Each edit comes with all the settings as they then stand.
  EXPECT_EQ(edits[0].editor, "other.exe");
  EXPECT_EQ(edits[0].file, shown.file);
  EXPECT_TRUE(edits[0].autoUpdate);
  EXPECT_EQ(edits[1].editor, "other.exe");
  EXPECT_FALSE(edits[1].autoUpdate);
  EXPECT_EQ(edits[1].interval, 250);
  EXPECT_FALSE(v.view.Settings().autoUpdate);
  EXPECT_EQ(v.view.Settings().editor, "other.exe");
}

TEST(ControlsJobView, UnlocksExactlyTheFiveProtectedFields) {
  ViewOnControls v;
  using Text = std::string JobSettings::*;
  const Text all[] = {&JobSettings::file,        &JobSettings::editor,   &JobSettings::editorParameters,
                      &JobSettings::writeBackFop, &JobSettings::finalFop, &JobSettings::fopTemplate,
                      &JobSettings::runner,       &JobSettings::mandant,  &JobSettings::ddeServer,
                      &JobSettings::ddeMode};
  // All ten fields start read-only, so one found editable afterwards can only have been unlocked
  // by the call, and the other five prove that it touched nothing else.
  for (Text setting : all) v.c.Field(setting).SetReadOnly(true);
  v.view.UnlockProtectedFields();
  for (std::size_t i = 0; i < std::size(all); ++i) {
    TextField* field = &v.c.Field(all[i]);
    const bool protectedField = all[i] == &JobSettings::runner || all[i] == &JobSettings::fopTemplate ||
                                all[i] == &JobSettings::writeBackFop || all[i] == &JobSettings::finalFop ||
                                all[i] == &JobSettings::mandant;
    EXPECT_EQ(field->ReadOnly(), !protectedField) << i;
  }
}

}  // namespace
}  // namespace kolvareno

#include "fakes/job_fixture.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

// The real job on the real view over the window's controls in memory: what
// the fields show is what the job uses, however a field came by its text.
struct JobOnControls : fakes::MemoryControls {
  // The design interval has to be in the timer before FormCreate, which may replace it with the
  // one from the switches. Set afterwards, 500 would overwrite the 250 of "/I:250".
  explicit JobOnControls(std::vector<std::string> parameters) : fixture(std::move(parameters)), c(Pointers()) {
    timer.SetInterval(500);  // the window's design value
    job.FormCreate();
  }
  // Reads the first line starting with the key. The leading line end keeps a key from matching the
  // tail of a longer one, so a key on the very first line is not found. The 3 skips CR, LF and
  // "=": for "Intervall" the value starts at + 12. Without a further line end the rest of the text
  // is returned. A save must have come first, as at() throws when the file has no entry.
  std::string Stored(const std::string& key) const {
    const std::string& text = fixture.profiles.files.at(fakes::JobFixture::kIniPath);
    const std::string::size_type at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return "<none>";
    const std::string::size_type from = at + 3 + key.size();
    return text.substr(from, text.find("\r\n", from) - from);
  }
  fakes::JobFixture fixture;
  JobControls c;
  ControlsJobView view{c, fixture.app};
  TFmKolvareno job{view, fixture.services};
};

TEST(ControlsJobView, TheSwitchesIntervalIsWhatParameterStores) {
  JobOnControls j({"/F:C:\\Temp\\a.txt", "/I:250", "/O:0"});
  j.job.Handle(JobEvent::SaveSettings);
  EXPECT_EQ(j.Stored("Intervall"), "250");
  EXPECT_EQ(j.c.Timer1.Interval(), 250);
}

TEST(ControlsJobView, TheJobUsesWhatAFieldShowsEvenWhenItChangedUnannounced) {
  JobOnControls j({"/F:C:\\Temp\\a.txt", "/E:ed.exe", "/R:C:\\abas\\rungui.exe", "/A:X.TMP", "/O:0"});
  // The user types "kei" and opens and closes the list: the box shows "kein".
  j.c.Field(&JobSettings::ddeMode).SetText("kei");
  // SetText above announced "kei", while this rewrite tells nobody. The job can therefore get
  // "kein" only by asking the view again when the command runs. The cast reaches a method that the
  // in-memory field adds to TextField.
  static_cast<fakes::MemoryTextField&>(j.c.Field(&JobSettings::ddeMode)).RewriteSilently("kein");
  j.c.Field(&JobSettings::runner).SetText("C:\\abas\\anderes.exe");
  j.fixture.launcher.lifetimes.push_back({100, 0});
  j.job.Handle(JobEvent::ReWrite);
  ASSERT_EQ(j.fixture.launcher.launches.size(), 1u) << "the runner, not DDE";
  EXPECT_EQ(j.fixture.launcher.launches[0].program, "C:\\abas\\anderes.exe");
  j.job.Handle(JobEvent::SaveSettings);
  EXPECT_EQ(j.Stored("DDEMode"), "kein");
  EXPECT_EQ(j.Stored("RunGui"), "C:\\abas\\anderes.exe");
}

}  // namespace
}  // namespace kolvareno
