// Fuzzes the FOP command as the job builds and sends it: the template, the
// file's name, the two FOPs' names, the mandant and the DDE server and mode,
// as the ERP's switches or the user may give them, the template at times as
// the settings file hands it over. One write-back and the final FOP run
// over the command runner or over DDE; what reaches the runner or the ERP
// client (in the ERP's code page, or nothing and a reason when it lacks a
// letter), whether the write-back counts as done, and the log lines naming
// the file must agree with the rules written out the plain way here.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/command_template.h"
#include "fakes/job_fixture.h"
#include "fuzz/fuzz_check.h"
#include "job/fop_texts.h"

namespace {

using namespace kolvareno;

const std::string kRunner = "C:\\abas\\rungui.exe";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The template with the FOP's name for its first question mark, one
// character at a time.
std::string PlainCommand(const std::string& commandTemplate, const std::string& fop) {
  std::string command;
  bool placed = false;
  for (char c : commandTemplate) {
    if (c == '?' && !placed) {
      command += fop;
      placed = true;
    } else {
      command += c;
    }
  }
  return command;
}

// The settings file's template: cut of blanks and controls, then a double
// quote at each end where there is none.
std::string PlainStoredTemplate(const std::string& stored) {
  std::size_t first = 0, last = stored.size();
  while (first < last && IsBlankOrControl(stored[first])) ++first;
  while (last > first && IsBlankOrControl(stored[last - 1])) --last;
  std::string text = stored.substr(first, last - first);
  if (text.empty()) return text;
  if (text[0] != '"') text = '"' + text;
  if (text[text.size() - 1] != '"') text += '"';
  return text;
}

std::string PlainRunnerLine(const std::string& command, const std::string& mandant, const std::string& server) {
  std::string line = command;
  if (!mandant.empty()) line += " \"" + mandant + "\"";
  if (!server.empty()) line += " \"" + server + "\"";
  return line;
}

// Whether the fakes' ERP code page, ISO 8859-1, holds every letter of
// `text`: well-formed UTF-8 of letters below U+0100, read one byte at a time.
bool PlainErpHolds(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) continue;
    if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

// `text`, which that code page holds, in its bytes.
std::string PlainErpBytes(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      bytes += text[i];
    } else {
      bytes += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      ++i;
    }
  }
  return bytes;
}

const std::string kNotSent = "Nicht an das ERP gesendet: seine Codepage kennt nicht jedes Zeichen von ";

// What one FOP's run left behind for the peer: the runner's tail, or the
// item requested over DDE.
struct Sent {
  std::vector<std::string> runnerTails;
  std::vector<std::string> ddeJournal;
};

Sent WhatWasSent(const fakes::JobFixture& f) {
  Sent sent;
  for (const auto& launch : f.launcher.launches) {
    FUZZ_CHECK(launch.program == kRunner);
    sent.runnerTails.push_back(launch.parameters);
  }
  for (const std::string& entry : f.journal)
    if (entry.rfind("dde ", 0) == 0) sent.ddeJournal.push_back(entry);
  return sent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  JobSettings s;
  const bool fromSettingsFile = in.ConsumeBool();
  const std::string givenTemplate = in.ConsumeRandomLengthString(96);
  s.fopTemplate = fromSettingsFile ? NormalizeCommandTemplate(givenTemplate) : givenTemplate;
  FUZZ_CHECK(s.fopTemplate == (fromSettingsFile ? PlainStoredTemplate(givenTemplate) : givenTemplate));
  s.writeBackFop = in.ConsumeRandomLengthString(32);
  s.finalFop = in.ConsumeRandomLengthString(32);
  s.file = in.ConsumeRandomLengthString(64);
  s.mandant = in.ConsumeRandomLengthString(32);
  s.ddeServer = in.ConsumeRandomLengthString(32);
  const char* const modes[] = {"kein", "ddesrvname", "mandant", "Kein"};
  s.ddeMode = modes[in.ConsumeIntegralInRange(0, 3)];
  s.runner = kRunner;
  const bool peerSucceeds = in.ConsumeBool();

  fakes::JobFixture f;
  f.Edit([&](JobSettings& shown) {
    JobSettings edited = s;
    edited.interval = shown.interval;
    shown = edited;
  });
  f.files.dates[s.file] = 40000.5;
  f.dde.reply = peerSucceeds ? "ok" : "Fehler";
  f.launcher.lifetimes.push_back({100, peerSucceeds ? 0u : 1u});
  f.launcher.lifetimes.push_back({100, peerSucceeds ? 0u : 1u});

  FUZZ_CHECK(f.job->BuildFopCommand(s.writeBackFop) == PlainCommand(s.fopTemplate, s.writeBackFop));
  f.job->WriteBack();
  const std::vector<std::string> writeBackLog = f.LogTexts();
  const Sent writeBack = WhatWasSent(f);
  f.journal.clear();
  f.launcher.launches.clear();
  f.view.log.clear();
  f.job->RunFinalFop();
  const std::vector<std::string> finalLog = f.LogTexts();
  const Sent finalRun = WhatWasSent(f);

  const std::string service = s.ddeMode == "ddesrvname" ? s.ddeServer : s.ddeMode == "mandant" ? s.mandant : "";
  // The run of one FOP: what reached the peer, and the log lines of the DDE
  // channel before the `logLinesAfter` that the caller adds.
  const auto expectSent = [&](const Sent& sent, const std::vector<std::string>& log, const std::string& fop,
                              std::size_t logLinesAfter) {
    const std::string command = PlainCommand(s.fopTemplate, fop);
    std::vector<std::string> ddeLog;
    if (s.ddeMode == "kein") {
      const std::string line = PlainRunnerLine(command, s.mandant, s.ddeServer);
      if (PlainErpHolds(line)) {
        FUZZ_CHECK(sent.runnerTails == std::vector<std::string>{line});
      } else {
        FUZZ_CHECK(sent.runnerTails.empty());
        ddeLog.push_back(kNotSent + line);
      }
      FUZZ_CHECK(sent.ddeJournal.empty());
    } else if (service.empty()) {
      FUZZ_CHECK(sent.runnerTails.empty() && sent.ddeJournal.empty());
      ddeLog.push_back("DDE-Server nicht angegeben.");
    } else if (!PlainErpHolds(service) || !PlainErpHolds(command)) {
      FUZZ_CHECK(sent.runnerTails.empty() && sent.ddeJournal.empty());
      ddeLog.push_back(kNotSent + (PlainErpHolds(service) ? command : service));
    } else {
      FUZZ_CHECK(sent.runnerTails.empty());
      FUZZ_CHECK(sent.ddeJournal == (std::vector<std::string>{"dde set " + PlainErpBytes(service) + "|COMMAND",
                                                                "dde open", "dde request " + PlainErpBytes(command),
                                                                "dde close"}));
      if (!peerSucceeds) ddeLog.push_back("DDE-Ergebnis:Fehler");
    }
    FUZZ_CHECK(log.size() == ddeLog.size() + logLinesAfter);
    FUZZ_CHECK(std::equal(ddeLog.begin(), ddeLog.end(), log.begin()));
  };

  // The write-back: the FOP's run, then the line that names the file.
  const std::string writeBackCommand = PlainCommand(s.fopTemplate, s.writeBackFop);
  const bool reachesThePeer =
      s.ddeMode == "kein" ? PlainErpHolds(PlainRunnerLine(writeBackCommand, s.mandant, s.ddeServer))
                          : !service.empty() && PlainErpHolds(service) && PlainErpHolds(writeBackCommand);
  const bool done = peerSucceeds && reachesThePeer;
  expectSent(writeBack, writeBackLog, s.writeBackFop, 1);
  FUZZ_CHECK(!writeBackLog.empty());
  FUZZ_CHECK(writeBackLog.back() == "Datei " + s.file + (done ? " aktualisiert." : " NICHT aktualisiert."));
  FUZZ_CHECK(f.view.lastUpdateFailed == !done);

  // The final FOP: the same command with its own name, and nothing of its
  // own in the log.
  if (s.finalFop.empty()) {
    FUZZ_CHECK(finalRun.runnerTails.empty() && finalRun.ddeJournal.empty() && finalLog.empty());
  } else {
    expectSent(finalRun, finalLog, s.finalFop, 0);
  }
  return 0;
}
