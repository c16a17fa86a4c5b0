#include "fakes/job_fixture.h"

namespace kolvareno::fakes {

JobFixture::JobFixture(std::vector<std::string> parameters, ProfileStore* profileStore,
                       BackupStore* backupStore)
    : JobControls(Pointers()),
      services{app,  boxes, clock, launcher, files, contents, backupStore ? *backupStore : backups,
               profileStore ? *profileStore : profiles, help, tray, pump, dde, kProgramPath,
               std::move(parameters)} {
  // The settings file's default, which every run loads before anything
  // watches: the job takes the interval from here at its construction.
  timer.SetInterval(500);
  view = std::make_unique<ControlsJobView>(static_cast<const JobControls&>(*this), app);
  job = std::make_unique<TFmKolvareno>(*view, services);
}

std::vector<std::string> JobFixture::LogTexts() const {
  std::vector<std::string> texts;
  for (const std::string& line : MoLog.Lines()) {
    std::size_t at = line.find(" : ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 3));
  }
  return texts;
}

}  // namespace kolvareno::fakes
