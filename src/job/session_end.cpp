// The end of the Windows session: a logoff, a shutdown or restart, or the
// Restart Manager closing the program. Nothing the ERP never took is lost:
// a save not written back is copied before the program goes, and a FOP
// under way is waited for, so that its save either reaches the ERP or is
// copied.
#include "job/fm_kolvareno.h"

namespace kolvareno {
namespace {

// What the system's shutdown screen shows beside the program's name.
constexpr const char* kSessionEndReason = "Kolvareno schreibt die Datei ins ERP zurück.";

}  // namespace

bool TFmKolvareno::QueryEndSession() {
  if (FPhase == JobPhase::Ending) return true;
  if (FWriteBack.FopInFlight()) {
    // The FOP ends within its limit; the run then ends by itself (Landed).
    if (!FSessionEndWaits) {
      FSessionEndWaits = true;
      S.App.BlockSessionEnd(kSessionEndReason);
    }
    return false;
  }
  // The session may still be called off by another program: the run goes
  // on until it really ends, but the text is safe from now on.
  FWriteBack.KeepUnsentCopy(true);
  return true;
}

void TFmKolvareno::EndSession(bool ending) {
  if (!ending) {
    // Called off: the FOP's end no longer ends the run.
    FSessionEndWaits = false;
    S.App.AllowSessionEnd();
    return;
  }
  // A FOP still in flight now has no time left: its save counts as not in
  // the ERP and is copied.
  FSessionEndWaits = false;
  Handle(JobEvent::SessionEnds);
}

}  // namespace kolvareno
