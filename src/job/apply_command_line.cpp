// The command-line switches: they override the settings that LoadSettings
// filled in, once, during the start-up.
#include <cstddef>
#include <string>
#include <vector>

#include "config/ascii_text.h"
#include "config/command_lines.h"
#include "config/mandant_words.h"
#include "job/fm_kolvareno.h"

namespace kolvareno {

void TFmKolvareno::ApplyCommandLine() {
  TCommandLine commandLine(S.Parameters, S.Time.DecimalSeparator());
  for (const char* name : {"/F:", "/E:", "/C:", "/R:", "/K:", "/A:", "/S:", "/P:", "/I:", "/U:",
                           "/X:", "/N:", "/M:", "/O:", "/D:", "/Q:", "/?", "/debug"})
    commandLine.AddSwitch(name);

  C.EdFile.SetText(commandLine.GetSwitch("/F:"));
  C.EdEdit.SetText(commandLine.GetSwitchDef("/E:", C.EdEdit.Text()));
  C.EdEdparam.SetText(commandLine.GetSwitchDef("/C:", C.EdEdparam.Text()));
  C.EdRunGUI.SetText(commandLine.GetSwitchDef("/R:", C.EdRunGUI.Text()));
  C.EdRunFOP.SetText(commandLine.GetSwitchDef("/K:", C.EdRunFOP.Text()));
  C.EdZFOP.SetText(commandLine.GetSwitch("/A:"));
  C.EdSFOP.SetText(commandLine.GetSwitch("/S:"));
  C.EdMandant.SetText(commandLine.GetSwitch("/P:"));

  C.Timer1.SetInterval(commandLine.GetSwitchInt("/I:", C.Timer1.Interval()));

  C.CBAutoUpdate.SetChecked(commandLine.GetSwitchBool("/U:", C.CBAutoUpdate.Checked()));
  C.CbAutoExit.SetChecked(commandLine.GetSwitchBool("/X:", C.CbAutoExit.Checked()));
  C.CbSaveExit.SetChecked(commandLine.GetSwitchBool("/N:", C.CbSaveExit.Checked()));
  C.CbMinimized.SetChecked(commandLine.GetSwitchBool("/M:", C.CbMinimized.Checked()));
  C.CbAutoOpen.SetChecked(commandLine.GetSwitchBool("/O:", C.CbAutoOpen.Checked()));

  // The settings file's mode is normalised here too, switch or not.
  C.CB_DDEMode.SetText(commandLine.GetSwitchDef("/Q:", C.CB_DDEMode.Text()));
  C.CB_DDEMode.SetText(NormalizeDdeMode(C.CB_DDEMode.Text()));

  C.EdDDESrv.SetText(commandLine.GetSwitchDef("/D:", C.EdDDESrv.Text()));

  FShowHelp = commandLine.HasSwitch("/?");

  // The debug switch makes the protected fields editable. They keep the
  // window's colour they were drawn in; only the protection goes.
  if (commandLine.HasSwitch("/debug")) {
    for (TextField* field : {&C.EdRunGUI, &C.EdRunFOP, &C.EdZFOP, &C.EdSFOP, &C.EdMandant})
      field->SetReadOnly(false);
  }

  SplitMandant();
}

std::string TFmKolvareno::NormalizeDdeMode(const std::string& mode) {
  const std::string lower = AsciiLower(mode);
  if (lower == "1" || lower == "ddesrvname") return "ddesrvname";
  if (lower == "2" || lower == "mandant") return "mandant";
  return "kein";
}

// The last of several extra words names the DDE server; the words before it
// are the mandant.
void TFmKolvareno::SplitMandant() {
  const std::string text = C.EdMandant.Text();
  if (text.empty()) return;
  std::vector<std::string> words = SplitMandantWords(text);
  std::string mandant, server;
  bool serverGiven = false;
  if (words.size() == 1) {
    mandant = words[0];
  } else if (words.size() >= 2) {
    serverGiven = true;
    server = words.back();
    words.pop_back();
    for (std::size_t i = 0; i < words.size(); ++i) mandant += (i == 0 ? "" : " ") + words[i];
  }
  if (serverGiven && !server.empty()) C.EdDDESrv.SetText(server);
  C.EdMandant.SetText(mandant);
}

}  // namespace kolvareno
