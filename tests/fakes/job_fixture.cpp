#include "fakes/job_fixture.h"

namespace kolvareno::fakes {

JobFixture::JobFixture(std::vector<std::string> parameters, ProfileStore* profileStore)
    : services{app,  boxes, clock, launcher, files, profileStore ? *profileStore : profiles,
               help, tray,  kProgramPath,
               std::move(parameters)} {
  job = std::make_unique<TFmKolvareno>(
      JobControls{EdFile, EdEdit, EdEdparam, EdZFOP, EdSFOP, EdRunFOP, EdRunGUI, EdMandant,
                  EdDDESrv, CB_DDEMode, CbAutoOpen, CBAutoUpdate, CbAutoExit, CbSaveExit,
                  CbMinimized, Timer1, EdFileDat, EdActuDat, LbEdHandle, MoLog, Self},
      services);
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
