// The program's write-back end to end: kolvareno.exe started for real, the
// user's "Aktualisieren" clicked, and the FOP run by the fake command runner
// or the fake ERP client's DDE server, each in its own process.
#include <gtest/gtest.h>

#include <algorithm>

#include "wine/harness/fake_peers.h"
#include "wine/harness/rig.h"

namespace kolvareno {
namespace {

using rig::ProgramRun;
using rig::PutFakeRunner;
using rig::ReadRunnerLog;
using rig::RunnerRun;

const std::string kCommand = "\"<text> XCPFOPX.TMP <zeigen>\"";
const std::string kWarnung = "Warnung";
const std::string kUpdated = " aktualisiert.";
const std::string kNotUpdated = " NICHT aktualisiert.";
// Longer than the 10-second limit of both channels.
constexpr DWORD kPastTheLimitMs = 16000;

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A job of kolvareno.exe with its file, no editor opened, and the window
// left in view, started with `channel`'s switches.
struct Job {
  ProgramRun run;
  std::string file = run.Folder().File("auftrag.txt");

  bool Start(std::vector<std::string> channel) {
    if (!rig::WriteFileBytes(file, "Text\r\n")) return false;
    std::vector<std::string> switches{"/F:" + file, "/A:XCPFOPX.TMP", "/O:0", "/M:0"};
    switches.insert(switches.end(), channel.begin(), channel.end());
    return run.StartSettled(switches);
  }
  std::string Updated() const { return "Datei " + file + kUpdated; }
  std::string NotUpdated() const { return "Datei " + file + kNotUpdated; }
};

struct RunnerCase {
  const char* name;
  const char* options;  // the fake runner's instructions
  bool ok;
  DWORD decidedWithinMs;
  bool leftRunning;
};

class RunnerChannel : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(RunnerChannel, OutcomeIsLoggedShownAndWarnedAbout) {
  const RunnerCase& c = GetParam();
  Job job;
  const std::string log = job.run.Folder().File("runner.log");
  const std::string runner = PutFakeRunner(job.run.Folder(), std::string(c.options) + "\r\n/log:" + log + "\r\n");
  ASSERT_FALSE(runner.empty());
  ASSERT_TRUE(job.Start({"/R:" + runner, "/Q:kein", "/P:m1 srv1"}));

  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  const ULONGLONG clicked = GetTickCount64();
  if (c.ok) {
    EXPECT_TRUE(Contains(job.run.WaitForLogText(job.Updated(), false, c.decidedWithinMs), job.Updated()));
  } else {
    HWND box = job.run.WaitForMessageBox(kWarnung, c.decidedWithinMs);
    ASSERT_NE(box, nullptr) << "no failure box within " << c.decidedWithinMs << " ms";
    const ULONGLONG decided = GetTickCount64() - clicked;
    EXPECT_EQ(rig::MessageBoxText(box), "Fehler beim Aktualisieren");
    EXPECT_TRUE(Contains(job.run.WaitForLogText(job.NotUpdated()), job.NotUpdated()));
    if (c.leftRunning) {
      EXPECT_GE(decided, 9500u) << "decided before the limit";
      // The runner was not stopped: it has begun and not yet ended.
      const std::vector<RunnerRun> runs = ReadRunnerLog(log);
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].end, -1);
    }
    EXPECT_TRUE(rig::PressButton(box, IDOK));
  }
  // The runner got the FOP command, the mandant and the server, each quoted.
  const std::vector<RunnerRun> runs = ReadRunnerLog(log);
  ASSERT_EQ(runs.size(), 1u);
  const std::string tail = " " + kCommand + " \"m1\" \"srv1\"";
  const std::string& line = runs[0].commandLine;
  EXPECT_EQ(line.substr(line.size() - std::min(tail.size(), line.size())), tail);
  EXPECT_TRUE(job.run.Responds());
}

INSTANTIATE_TEST_SUITE_P(
    WriteBackUnderWine, RunnerChannel,
    ::testing::Values(RunnerCase{"EndsWithZeroAfterAMoment", "/ms:1500", true, 8000, false},
                      // Reported when it ends, not at the limit.
                      RunnerCase{"EndsWithOne", "/ms:500\r\n/exit:1", false, 8000, false},
                      RunnerCase{"StillRunningAtTheLimit", "/ms:30000", false, kPastTheLimitMs, true}),
    [](const ::testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

TEST(WriteBackUnderWine, TheWindowAnswersWhileTheRunnerWorks) {
  Job job;
  const std::string runner = PutFakeRunner(job.run.Folder(), "/ms:4000\r\n");
  ASSERT_FALSE(runner.empty());
  ASSERT_TRUE(job.Start({"/R:" + runner, "/Q:kein"}));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  Sleep(1000);
  // Inside the wait: messages are answered and the log can be read.
  EXPECT_TRUE(job.run.Responds(500));
  EXPECT_FALSE(Contains(job.run.LogLines(), job.Updated()));
  EXPECT_TRUE(Contains(job.run.WaitForLogText(job.Updated()), job.Updated()));
}

TEST(WriteBackUnderWine, ARunnerThatCannotStartFails) {
  // A missing program, and a folder in place of the program.
  for (const std::string& name : {std::string("kein_rungui.exe"), std::string("ordner")}) {
    SCOPED_TRACE(name);
    Job job;
    ASSERT_TRUE(CreateDirectoryA(job.run.Folder().File("ordner").c_str(), nullptr));
    ASSERT_TRUE(job.Start({"/R:" + job.run.Folder().File(name), "/Q:kein"}));
    ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
    // The shell may tell the user itself first; then comes our warning.
    HWND warning = nullptr;
    rig::Within(8000, [&] {
      warning = job.run.WaitForMessageBox(kWarnung, 0);
      if (!warning) {
        HWND other = rig::WaitForWindow(job.run.Process().Id(), rig::kDialogClass, std::nullopt, 0);
        // Ours may have come since the look above.
        if (other && rig::WindowText(other) != kWarnung) rig::PressButton(other, IDOK);
      }
      return warning != nullptr;
    });
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(Contains(job.run.WaitForLogText(job.NotUpdated()), job.NotUpdated()));
    EXPECT_TRUE(rig::PressButton(warning, IDOK));
  }
}

TEST(WriteBackUnderWine, RequestsDuringAWriteBackGiveOneMoreAfterIt) {
  Job job;
  const std::string log = job.run.Folder().File("runner.log");
  const std::string runner = PutFakeRunner(job.run.Folder(), "/ms:2500\r\n/log:" + log + "\r\n");
  ASSERT_FALSE(runner.empty());
  ASSERT_TRUE(job.Start({"/R:" + runner, "/Q:kein"}));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  Sleep(800);
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  // Two write-backs, one after the other, both reported as done.
  std::vector<std::string> lines;
  rig::Within(15000, [&] {
    lines = job.run.LogTexts();
    return std::count(lines.begin(), lines.end(), job.Updated()) >= 2;
  });
  EXPECT_EQ(std::count(lines.begin(), lines.end(), job.Updated()), 2);
  Sleep(3000);  // a third one would have started by now
  const std::vector<RunnerRun> runs = ReadRunnerLog(log);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NE(runs[0].end, -1);
  EXPECT_GE(runs[1].start, runs[0].end) << "the second runner started inside the first one's wait";
  EXPECT_EQ(job.run.WaitForMessageBox(kWarnung, 0), nullptr);
}

// --- The DDE channel -------------------------------------------------------

struct DdeCase {
  const char* name;
  const char* erpOptions;  // null: no server runs
  const char* mode;        // the /Q: switch
  const char* failureLine;  // null: success
  DWORD decidedWithinMs;
};

class DdeChannel : public ::testing::TestWithParam<DdeCase> {};

TEST_P(DdeChannel, OutcomeIsLoggedShownAndWarnedAbout) {
  const DdeCase& c = GetParam();
  Job job;
  // A service name of this test alone: another test's server may linger.
  const std::string service = std::string("KvErp") + c.name;
  rig::FakeErp erp;
  if (c.erpOptions) {
    ASSERT_TRUE(erp.Start(c.erpOptions, service));
  }
  ASSERT_TRUE(job.Start({std::string("/Q:") + c.mode, "/D:" + service}));

  ASSERT_TRUE(job.run.ClickButton(IdBtReWrite));
  if (!c.failureLine) {
    EXPECT_TRUE(Contains(job.run.WaitForLogText(job.Updated(), false, c.decidedWithinMs), job.Updated()));
    EXPECT_EQ(job.run.WaitForMessageBox(kWarnung, 0), nullptr);
  } else {
    HWND box = job.run.WaitForMessageBox(kWarnung, c.decidedWithinMs);
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> lines = job.run.WaitForLogText(job.NotUpdated());
    ASSERT_GE(lines.size(), 2u);
    // The channel's own line, then the write-back's.
    EXPECT_EQ(lines[lines.size() - 2], c.failureLine);
    EXPECT_EQ(lines.back(), job.NotUpdated());
    EXPECT_TRUE(rig::PressButton(box, IDOK));
  }
  // The item is the FOP command alone.
  if (c.erpOptions) {
    EXPECT_EQ(erp.Requests(), std::vector<std::string>{kCommand});
  }
}

INSTANTIATE_TEST_SUITE_P(
    WriteBackUnderWine, DdeChannel,
    ::testing::Values(
        DdeCase{"OkWithBlanksAndLineEnds", "/replyhex:206F6B0D0A00", "ddesrvname", nullptr, 8000},
        DdeCase{"OkWithoutATerminatingZero", "/reply:ok /nozero", "ddesrvname", nullptr, 8000},
        DdeCase{"UpperCaseOk", "/reply:OK", "ddesrvname", "DDE-Ergebnis:OK", 8000},
        DdeCase{"EmptyReply", "/replyhex:00", "ddesrvname", "DDE-Ergebnis:", 8000},
        DdeCase{"ReplyTooLate", "/delay:13000", "ddesrvname", "DDE-Ergebnis:", kPastTheLimitMs},
        DdeCase{"NoServer", nullptr, "ddesrvname", "DDE-Verbindung gescheitert.", 8000},
        // Mode "mandant" with no mandant given: there is no service to ask.
        DdeCase{"NoServiceName", nullptr, "mandant", "DDE-Server nicht angegeben.", 8000}),
    [](const ::testing::TestParamInfo<DdeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolvareno
