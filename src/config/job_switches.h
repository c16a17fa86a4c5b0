// The command-line switches applied to the job's settings: each switch
// overrides its setting for this run, over what the settings file gave.
#pragma once

#include <string>
#include <vector>

#include "config/job_settings.h"

namespace kolvareno {

// What the switches ask of the run besides its settings.
struct SwitchRequests {
  bool showHelp = false;      // /?: the help window at the first activation
  bool unlockFields = false;  // /debug: the protected fields may be edited
};

// Applies the process's `parameters` (without the program's own path) to
// `settings`: the file, the FOPs and the mandant are taken as given, empty
// when missing; every other switch replaces its setting only when given
// (a text switch only when not empty). The DDE mode is normalised whether
// or not it was given, and the mandant split into mandant and DDE server.
SwitchRequests ApplySwitches(JobSettings& settings, const std::vector<std::string>& parameters,
                             char decimalSeparator);

// The DDE mode word for a switch's or the settings file's text: "1" and
// "ddesrvname" (any case) give "ddesrvname", "2" and "mandant" give
// "mandant", everything else "kein".
std::string DdeModeWord(const std::string& mode);

// The last of several extra words names the DDE server; the words before
// it are the mandant. One word is the mandant alone; none changes nothing.
void SplitMandantAndServer(JobSettings& settings);

}  // namespace kolvareno
