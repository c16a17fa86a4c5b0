#include "fakes/job_fixture.h"

namespace kolvareno::fakes {

JobFixture::JobFixture(std::vector<std::string> parameters, ProfileStore* profileStore)
    : services{app,  boxes, clock, launcher, files, profileStore ? *profileStore : profiles,
               help, tray,  pump,     dde,   kProgramPath,
               std::move(parameters)} {
  JobControlPointers c;
  c.EdFile = &EdFile;
  c.EdEdit = &EdEdit;
  c.EdEdparam = &EdEdparam;
  c.EdZFOP = &EdZFOP;
  c.EdSFOP = &EdSFOP;
  c.EdRunFOP = &EdRunFOP;
  c.EdRunGUI = &EdRunGUI;
  c.EdMandant = &EdMandant;
  c.EdDDESrv = &EdDDESrv;
  c.CB_DDEMode = &CB_DDEMode;
  c.CbAutoOpen = &CbAutoOpen;
  c.CBAutoUpdate = &CBAutoUpdate;
  c.CbAutoExit = &CbAutoExit;
  c.CbSaveExit = &CbSaveExit;
  c.CbMinimized = &CbMinimized;
  c.Timer1 = &Timer1;
  c.EdFileDat = &EdFileDat;
  c.EdActuDat = &EdActuDat;
  c.LbEdHandle = &LbEdHandle;
  c.MoLog = &MoLog;
  c.Self = &Self;
  job = std::make_unique<TFmKolvareno>(JobControls(c), services);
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
