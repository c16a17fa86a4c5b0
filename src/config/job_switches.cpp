/*
 * Lays the command-line switches over the values already in a JobSettings. ApplySwitches registers
 * the switch names with a TCommandLine, copies the values out by type, then lets
 * SplitMandantAndServer take the mandant text apart. DdeModeWord reduces a mode text to one of
 * three words.
 */
#include "config/job_switches.h"

#include <cstddef>

#include "config/ascii_text.h"
#include "config/command_lines.h"
#include "config/mandant_words.h"

namespace kolvareno {

SwitchRequests ApplySwitches(JobSettings& s, const std::vector<std::string>& parameters, char decimalSeparator) {
  TCommandLine commandLine(parameters, decimalSeparator);
  // Immediate is on from the start, so each AddSwitch parses; a matched name survives as the name
  // part of its entry and matches again in the next round.
  for (const char* name : {"/F:", "/E:", "/C:", "/R:", "/K:", "/A:", "/S:", "/P:", "/I:", "/U:",
                           "/X:", "/N:", "/M:", "/O:", "/D:", "/Q:", "/?", "/debug"})
    commandLine.AddSwitch(name);

  s.file = commandLine.GetSwitch("/F:");
  s.editor = commandLine.GetSwitchDef("/E:", s.editor);
  s.editorParameters = commandLine.GetSwitchDef("/C:", s.editorParameters);
  s.runner = commandLine.GetSwitchDef("/R:", s.runner);
  s.fopTemplate = commandLine.GetSwitchDef("/K:", s.fopTemplate);
  s.writeBackFop = commandLine.GetSwitch("/A:");
  s.finalFop = commandLine.GetSwitch("/S:");
  s.mandant = commandLine.GetSwitch("/P:");
  s.interval = commandLine.GetSwitchInt("/I:", s.interval);
  s.autoUpdate = commandLine.GetSwitchBool("/U:", s.autoUpdate);
  s.autoExit = commandLine.GetSwitchBool("/X:", s.autoExit);
  s.saveExit = commandLine.GetSwitchBool("/N:", s.saveExit);
  s.minimized = commandLine.GetSwitchBool("/M:", s.minimized);
  s.autoOpen = commandLine.GetSwitchBool("/O:", s.autoOpen);
  // The settings file's mode is normalised here too, switch or not.
  s.ddeMode = DdeModeWord(commandLine.GetSwitchDef("/Q:", s.ddeMode));
  s.ddeServer = commandLine.GetSwitchDef("/D:", s.ddeServer);
  // Must follow the "/D:" line: with `/D:one /P:12 two` the server ends up as "two" and the
  // mandant as "12".
  SplitMandantAndServer(s);

  SwitchRequests requests;
  requests.showHelp = commandLine.HasSwitch("/?");
  requests.unlockFields = commandLine.HasSwitch("/debug");
  return requests;
}

std::string DdeModeWord(const std::string& mode) {
  const std::string lower = AsciiLower(mode);
  if (lower == "1" || lower == "ddesrvname") return "ddesrvname";
  if (lower == "2" || lower == "mandant") return "mandant";
  return "kein";
}

void SplitMandantAndServer(JobSettings& s) {
  if (s.mandant.empty()) return;
  std::vector<std::string> words = SplitMandantWords(s.mandant);
  std::string mandant, server;
  bool serverGiven = false;
  if (words.size() == 1) {
    mandant = words[0];
  } else if (words.size() >= 2) {
    serverGiven = true;
    server = words.back();
    words.pop_back();
    // Joined again with single blanks and without the enclosing quotes.
    for (std::size_t i = 0; i < words.size(); ++i) mandant += (i == 0 ? "" : " ") + words[i];
  }
  // An empty last word, written `""`, leaves the mandant but does not replace the server.
  if (serverGiven && !server.empty()) s.ddeServer = server;
  s.mandant = mandant;
}

}  // namespace kolvareno
