#include "fakes/job_fixture.h"

namespace kolvareno::fakes {
namespace {

// The window's fields before the settings file is read: empty, and the
// interval at the settings file's default, which every run loads before
// anything watches.
JobSettings EmptyWindow() {
  JobSettings settings;
  settings.interval = 500;
  return settings;
}

}  // namespace

JobFixture::JobFixture(std::vector<std::string> parameters, ProfileStore* profileStore,
                       BackupStore* backupStore)
    : services{app,  boxes, clock, launcher, files, contents, backupStore ? *backupStore : backups,
               profileStore ? *profileStore : profiles, help, tray, pump, dde, erp, kProgramPath,
               std::move(parameters)},
      view(journal, EmptyWindow()) {
  job = std::make_unique<TFmKolvareno>(view, services);
}

std::vector<std::string> JobFixture::LogTexts() const {
  std::vector<std::string> texts;
  for (const std::string& line : view.log) {
    std::size_t at = line.find(" : ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 3));
  }
  return texts;
}

}  // namespace kolvareno::fakes
