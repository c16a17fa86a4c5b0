#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "fakes/editing_job.h"
#include "fakes/runner_job.h"
#include "job/fop_texts.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;
using fakes::kFinalCommand;
using fakes::kFinalFop;
using fakes::kFopTemplate;
using fakes::kRunner;
using fakes::kWriteBackCommand;
using fakes::kWriteBackFop;
using fakes::RunnerJob;

// A name with a blank, which must reach the log as it is.
const std::string kFileWithABlank = "C:\\Temp\\abas 1.txt";

// The inserted name is not searched again, so template "?" with FOP "F?" gives "F?" and stops
// there. An empty name just removes the mark and leaves the blanks on both sides of it.
TEST(FopTexts, TheFopNameTakesThePlaceOfTheFirstQuestionMarkOnly) {
  struct Case {
    std::string commandTemplate, fop, command;
  } cases[] = {
      {kFopTemplate, kWriteBackFop, kWriteBackCommand},
      {"a ? b ? c", "F", "a F b ? c"},
      {"no mark", "F", "no mark"},
      {"\"<text> ? <zeigen>\"", "", "\"<text>  <zeigen>\""},
      {"?", "F?", "F?"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillFopTemplate(c.commandTemplate, c.fop), c.command) << c.commandTemplate;
}

// The command goes in unquoted, since the template may bring its own quotes. A missing mandant
// leaves no empty placeholder, so the server then comes directly after the command.
TEST(FopTexts, RunnerArgumentsQuoteMandantAndServerOnlyWhenGiven) {
  EXPECT_EQ(RunnerArguments("cmd", "", ""), "cmd");
  EXPECT_EQ(RunnerArguments("cmd", "m 1", "srv"), "cmd \"m 1\" \"srv\"");
  EXPECT_EQ(RunnerArguments("cmd", "", "srv"), "cmd \"srv\"");
  // Quotes inside are passed on as they are.
  EXPECT_EQ(RunnerArguments("cmd", "a\"b", ""), "cmd \"a\"b\"");
}

TEST(FopTexts, TheDdeReplyEndsAtItsFirstZeroAndLosesBlanksAndControls) {
  // Replies with a zero byte are built with an explicit length, because a plain literal would end
  // at the first zero. Cutting at the zero comes first, then trimming both ends of codes up to the
  // blank; \x7F is above that and stays.
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {std::string(" ok\r\n\0", 6), "ok"},
      {std::string("ok\0\0garbage after the end", 25), "ok"},
      {"ok", "ok"},  // no zero at all
      {"\x01\x1F ok \x7F", "ok \x7F"},
      {"\xA0ok\xA0", "\xA0ok\xA0"},  // bytes above 127 are text, not blanks
      {std::string("\0ok", 3), ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DdeReplyText(c.bytes), c.text);
}

// A job with the file, the FOPs and the template filled as the ERP passes
// them, and its file dated; no editor is open.
struct WriteBackJob : RunnerJob {
  // The file is dated two seconds before the clock, so a test can tell whether the mark took the
  // file's date or the current time.
  WriteBackJob() : RunnerJob(kFileWithABlank) {
    clock.now = EncodeDateTime({2026, 12, 16, 9, 0, 0});
    files.dates[kFileWithABlank] = EncodeDateTime({2026, 12, 16, 8, 59, 58});
  }
  // Durations are taken from the monotonic clock, which stays unaffected when a test moves the
  // system time.
  std::uint64_t Elapsed(std::uint64_t since) const { return clock.monotonicMs - since; }
  int BoxCount(const std::string& caption) const {
    return static_cast<int>(std::count_if(boxes.shown.begin(), boxes.shown.end(),
                                          [&](const fakes::ShownBox& b) { return b.caption == caption; }));
  }
  // An entry that is not found gives the journal's size, an index beyond every real entry. Check
  // that the entry exists before relying on a comparison with it.
  std::size_t JournalIndex(const std::string& entry, std::size_t from = 0) const {
    auto it = std::find(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(), entry);
    return static_cast<std::size_t>(it - journal.begin());
  }
};

TEST(RunFop, OnlyTheExactWordKeinPicksTheRunner) {
  // Near misses in case or with a trailing blank are put straight into the settings, past the
  // normalisation at start-up. They all lead to the DDE path, which finds no service for them and
  // fails.
  for (const char* mode : {"Kein", "", "KEIN", "kein "}) {
    WriteBackJob f;
    f.Edit([&](JobSettings& s) { s.ddeMode = mode; });
    EXPECT_FALSE(f.job->RunFop(kWriteBackFop)) << mode;
    EXPECT_TRUE(f.launcher.launches.empty()) << mode;
    // No service name for such a mode: no conversation is touched.
    EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"DDE-Server nicht angegeben."}) << mode;
    EXPECT_TRUE(std::none_of(f.journal.begin(), f.journal.end(),
                             [](const std::string& e) { return e.rfind("dde ", 0) == 0; }))
        << mode;
  }
}

TEST(RunFopByRunGui, StartsTheRunnerWithTheCommandMandantAndServer) {
  WriteBackJob f;
  f.Edit([](JobSettings& s) { s.mandant = "2"; });
  f.Edit([](JobSettings& s) { s.ddeServer = "abasdde"; });
  // One lifetime is used up by each launch, in order: this runner works for 3000 ms and ends with
  // code 0.
  f.launcher.lifetimes.push_back({3000, 0});
  const std::uint64_t start = f.clock.monotonicMs;
  EXPECT_TRUE(f.job->RunFopByRunGui(kWriteBackFop));
  ASSERT_EQ(f.launcher.launches.size(), 1u);
  EXPECT_EQ(f.launcher.launches[0].program, kRunner);
  EXPECT_EQ(f.launcher.launches[0].parameters, kWriteBackCommand + " \"2\" \"abasdde\"");
  EXPECT_EQ(f.Elapsed(start), 3000u);
  // The wait slept on the process instead of polling it.
  EXPECT_LE(f.pump.waits, 2);
  // Our handle goes back; the process itself was never touched.
  EXPECT_EQ(f.launcher.released, std::vector<ProcessHandle>{100});
}

TEST(RunFopByRunGui, OutcomeAndTimeOfEachKindOfRunner) {
  // A million milliseconds lies far beyond the limit of 10000, so such a process outlasts the
  // wait.
  constexpr std::uint64_t kNever = 1000000;
  struct Case {
    const char* what;
    bool startable;
    std::uint64_t runsMs;
    std::uint32_t exitCode;
    bool ok;
    // The limit itself still counts as in time: an end at 10000 ms succeeds, while at 10001 ms the
    // wait has given up, even if the process ends with 0 in that very millisecond. A nonzero exit
    // code decides at once, without waiting for the limit.
    std::uint64_t decidedAfterMs;
  } cases[] = {
      {"ends at once with 0", true, 0, 0, true, 0},
      {"ends after 3 s with 0", true, 3000, 0, true, 3000},
      {"ends with 1: failure as soon as it ends", true, 500, 1, false, 500},
      {"ends exactly at the limit", true, 10000, 0, true, 10000},
      {"still running at the limit", true, kNever, 0, false, 10001},
      {"ends just past the limit", true, 10001, 0, false, 10001},
      {"cannot be started", false, 0, 0, false, 0},
      {"names a folder", true, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    WriteBackJob f;
    f.launcher.failLaunches = !c.startable;
    // The folder is recognised before the launch, so the lifetime queued below stays unused in
    // this case.
    if (std::string(c.what) == "names a folder") f.files.directories.insert(kRunner);
    f.launcher.lifetimes.push_back({c.runsMs, c.exitCode});
    const std::uint64_t start = f.clock.monotonicMs;
    EXPECT_EQ(f.job->RunFopByRunGui(kWriteBackFop), c.ok) << c.what;
    EXPECT_EQ(f.Elapsed(start), c.decidedAfterMs) << c.what;
    if (f.files.directories.count(kRunner)) {
      EXPECT_TRUE(f.launcher.launches.empty()) << "a folder is never opened as a runner";
    }
    // Running out of time ends only the wait; the process is not killed.
    if (c.runsMs == kNever) {
      EXPECT_TRUE(f.launcher.processes.at(100).running) << "left running";
    }
  }
}

TEST(RunFopByRunGui, TheWatchTimerIsOffDuringTheWaitAndThenFollowsTheJob) {
  for (bool watching : {true, false}) {
    WriteBackJob f;
    if (watching) {
      f.Edit([](JobSettings& s) { s.editor = "editor.exe"; });
      // The editor takes this lifetime on its launch. The runner's is queued only afterwards, so
      // the two cannot be swapped.
      f.launcher.lifetimes.push_back({1000000, 0});
      f.job->OpenEditor();
      ASSERT_TRUE(f.view.timerRunning);
    }
    f.launcher.lifetimes.push_back({2000, 0});
    bool enabledInside = true;
    // The callback fires halfway through the runner's 2000 ms. It leaves the timer in the opposite
    // of the expected state, so the final value can only come from the job deciding anew after the
    // wait.
    f.pump.PostAfter(1000, [&] {
      enabledInside = f.view.timerRunning;
      f.view.timerRunning = !watching;  // whatever a handler does to it
    });
    f.job->RunFopByRunGui(kWriteBackFop);
    EXPECT_FALSE(enabledInside);
    EXPECT_EQ(f.view.timerRunning, watching) << "on again only while an editor is watched";
  }
}

TEST(RunFopByRunGui, AChangeOfTheSystemClockDuringTheWaitIsNoFailure) {
  // Times count in days here. A deadline on the system clock would have passed after the jump
  // forward, although the runner needs just 4000 ms of its 10000.
  for (double jumpDays : {+1.0, -1.0}) {
    WriteBackJob f;
    f.launcher.lifetimes.push_back({4000, 0});
    f.pump.PostAfter(1000, [&] { f.clock.now += jumpDays; });
    EXPECT_TRUE(f.job->RunFopByRunGui(kWriteBackFop)) << jumpDays;
  }
}

TEST(WriteBack, SuccessShowsTheStateLogsAndMovesTheMark) {
  WriteBackJob f;
  f.view.lastUpdateFailed = true;  // as after an earlier failure
  f.launcher.lifetimes.push_back({100, 0});
  f.job->WriteBack();
  EXPECT_EQ(f.view.statePicture, StatePicture::Updated);
  EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"Datei " + kFileWithABlank + " aktualisiert."});
  EXPECT_EQ(f.view.lastUpdate, "16.12.26 08:59:58");
  // The mark is the date of the file, 08:59:58, not the time of the write-back, 09:00:00.
  EXPECT_EQ(f.job->LastUpdate(), f.files.dates[kFileWithABlank]);
  EXPECT_EQ(f.view.fileDate, "16.12.26 08:59:58");
  EXPECT_EQ(f.view.lastUpdateFailed, std::optional<bool>(false));
  EXPECT_TRUE(f.boxes.shown.empty());
}

TEST(WriteBack, FailureLogsTurnsTheFieldRedMovesTheMarkAndWarns) {
  WriteBackJob f;
  f.view.statePicture = StatePicture::Changed;  // as after a save
  f.launcher.lifetimes.push_back({100, 1});
  f.job->WriteBack();
  EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"Datei " + kFileWithABlank + " NICHT aktualisiert."});
  EXPECT_EQ(f.view.lastUpdateFailed, std::optional<bool>(true));
  // The mark moves on failure too, to the same file date that a success would have set.
  EXPECT_EQ(f.job->LastUpdate(), f.files.dates[kFileWithABlank]);
  EXPECT_EQ(f.view.statePicture, StatePicture::Changed) << "the state picture stays on failure";
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text, "Fehler beim Aktualisieren");
  EXPECT_EQ(f.boxes.shown[0].caption, "Warnung");
  EXPECT_EQ(f.boxes.shown[0].buttons, BoxButtons::Ok);
  EXPECT_EQ(f.boxes.shown[0].icon, BoxIcon::Information);

  // The next successful write-back turns the field back.
  f.launcher.lifetimes.push_back({100, 0});
  f.job->WriteBack();
  EXPECT_EQ(f.view.lastUpdateFailed, std::optional<bool>(false));
}

TEST(WriteBack, ARequestDuringTheRunnerWaitRunsOnceAfterIt) {
  WriteBackJob f;
  f.launcher.lifetimes.push_back({3000, 0});
  f.launcher.lifetimes.push_back({3000, 0});
  // The user presses "Aktualisieren" three times while the runner works.
  for (std::uint64_t at : {500, 1000, 2000}) f.pump.PostAfter(at, [&] { f.job->WriteBack(); });
  // The calls at 500, 1000 and 2000 ms fall into the first runner's 3000 ms and are only
  // remembered, as one request. Four calls thus make two launches, and each of those uses one of
  // the two queued lifetimes.
  f.job->WriteBack();
  // This has to hold before the journal is compared, because a missing second launch would give
  // the journal's size and pass the test below. That search starts at index 1 to skip the first
  // launch.
  ASSERT_EQ(f.launcher.launches.size(), 2u);
  // The second runner started only once the first was done with.
  EXPECT_LT(f.JournalIndex("release 100"), f.JournalIndex("launch " + kRunner + " | " + kWriteBackCommand, 1));
  EXPECT_EQ(f.LogTexts(), (std::vector<std::string>{"Datei " + kFileWithABlank + " aktualisiert.",
                                                    "Datei " + kFileWithABlank + " aktualisiert."}));
  EXPECT_TRUE(f.boxes.shown.empty());
}

// Verwerfen does nothing else, and the runner may still succeed: nothing
// is reported as failed.
TEST(WriteBack, TheEndOfTheRunDuringTheWaitEndsItAtOnceAndReportsNothing) {
  for (bool verwerfen : {true, false}) {
    WriteBackJob f;
    f.launcher.lifetimes.push_back({1000000, 0});
    f.pump.PostAfter(1500, [&] { f.job->WriteBack(); });  // a request still waiting
    f.pump.PostAfter(2000, [&] {
      if (verwerfen)
        f.job->Handle(JobEvent::Discard);
      else
        f.app.RequestQuit();  // from elsewhere: the loop meets it
    });
    const std::uint64_t start = f.clock.monotonicMs;
    f.job->WriteBack();
    EXPECT_EQ(f.Elapsed(start), 2000u) << verwerfen;
    EXPECT_TRUE(f.boxes.shown.empty()) << verwerfen;
    EXPECT_TRUE(f.LogTexts().empty()) << verwerfen;
    EXPECT_FALSE(f.view.lastUpdateFailed.has_value()) << verwerfen;
    EXPECT_EQ(f.launcher.launches.size(), 1u) << "no write-back after the end was asked for";
    EXPECT_TRUE(f.launcher.processes.at(100).running) << "the runner is left running";
    EXPECT_EQ(f.job->Phase(), JobPhase::Ending);
  }
}

// Switches the prepared job to DDE and gives server and mandant different values, so a test can
// see which of them became the service name.
struct DdeJob : WriteBackJob {
  DdeJob() {
    Edit([](JobSettings& s) {
      s.ddeMode = "ddesrvname";
      s.ddeServer = "abasdde";
      s.mandant = "2";
    });
  }
};

TEST(RunFopByDde, OneConversationPerFopOnTheServiceTheModeNames) {
  struct Case {
    const char* mode;
    const char* service;
  } cases[] = {{"ddesrvname", "abasdde"}, {"mandant", "2"}};
  for (const Case& c : cases) {
    DdeJob f;
    f.Edit([&](JobSettings& s) { s.ddeMode = c.mode; });
    EXPECT_TRUE(f.job->RunFopByDde(kWriteBackFop));
    // The item is the FOP command alone, without the runner's arguments.
    EXPECT_EQ(f.journal, (fakes::Journal{"dde set " + std::string(c.service) + "|COMMAND", "dde open",
                                         "dde request " + kWriteBackCommand, "dde close"}))
        << c.mode;
    EXPECT_TRUE(f.launcher.launches.empty());
  }
}

TEST(RunFopByDde, OnlyAnOkReplyIsSuccess) {
  // The reply is trimmed before it is compared, so " ok\r\n" passes, but the comparison respects
  // case and "OK" fails. The log shows the trimmed text, and a null log line means that nothing
  // may be logged.
  struct Case {
    std::string reply;
    bool ok;
    const char* logLine;
  } cases[] = {
      {" ok\r\n", true, nullptr},
      {std::string("ok\0", 3), true, nullptr},
      {"OK", false, "DDE-Ergebnis:OK"},
      {"", false, "DDE-Ergebnis:"},  // refused, failed or too late
      {"Fehler 7\r\n", false, "DDE-Ergebnis:Fehler 7"},
  };
  for (const Case& c : cases) {
    DdeJob f;
    f.dde.reply = c.reply;
    EXPECT_EQ(f.job->RunFopByDde(kWriteBackFop), c.ok) << c.reply;
    if (c.logLine) {
      EXPECT_EQ(f.LogTexts(), std::vector<std::string>{c.logLine});
    } else {
      EXPECT_TRUE(f.LogTexts().empty());
    }
    EXPECT_EQ(f.journal.back(), "dde close");
  }
}

// The reply is waited for in the program's own pump, for at most ten
// seconds, sleeping until a message comes; one past the limit is dropped
// and counts as none.
TEST(RunFopByDde, TheReplyIsAwaitedUpToTheLimitAndALateOneIsAbandoned) {
  struct Case {
    std::optional<std::uint64_t> replyAfterMs;
    bool ok;
    std::uint64_t decidedAfterMs;
  } cases[] = {
      {3000, true, 3000},
      {10000, true, 10000},
      {10001, false, 10001},
      {std::nullopt, false, 10001},  // never
  };
  for (const Case& c : cases) {
    DdeJob f;
    f.dde.replyAfterMs = c.replyAfterMs;
    const std::uint64_t start = f.clock.monotonicMs;
    const std::string what = c.replyAfterMs ? std::to_string(*c.replyAfterMs) : "never";
    EXPECT_EQ(f.job->RunFopByDde(kWriteBackFop), c.ok) << what;
    EXPECT_EQ(f.Elapsed(start), c.decidedAfterMs) << what;
    EXPECT_LE(f.pump.waits, 2) << what << ": the wait slept instead of polling";
    if (c.ok) {
      EXPECT_TRUE(f.LogTexts().empty()) << what;
      EXPECT_EQ(f.dde.abandoned, 0) << what;
    } else {
      EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"DDE-Ergebnis:"}) << what;
      EXPECT_EQ(f.dde.abandoned, 1) << what;
      EXPECT_LT(f.JournalIndex("dde abandon"), f.JournalIndex("dde close")) << what;
    }
    EXPECT_EQ(f.journal.back(), "dde close") << what;
  }
}

TEST(RunFopByDde, ARefusedRequestIsAnEmptyReplyAtOnce) {
  DdeJob f;
  f.dde.takesRequests = false;
  const std::uint64_t start = f.clock.monotonicMs;
  EXPECT_FALSE(f.job->RunFopByDde(kWriteBackFop));
  EXPECT_EQ(f.Elapsed(start), 0u);
  EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"DDE-Ergebnis:"});
  EXPECT_EQ(f.pump.waits, 0);
}

TEST(RunFopByDde, NoServerIsLoggedAndTheLinkClosed) {
  DdeJob f;
  f.dde.serverAnswers = false;
  EXPECT_FALSE(f.job->RunFopByDde(kWriteBackFop));
  EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"DDE-Verbindung gescheitert."});
  // Without a server no request is sent, yet the link is still closed after the failed opening.
  EXPECT_EQ(f.journal, (fakes::Journal{"dde set abasdde|COMMAND", "dde open", "dde close"}));
}

// What the ERP reads is its code page's bytes: a text it holds goes out in
// them, a reply comes back from them, and a text with a letter it lacks is
// never sent, so that no FOP runs on a mandant, service or command the ERP
// would read as another one.
TEST(ErpCodePage, TheRunnerGetsOnlyTextsTheErpCanReadAndSaysWhyNot) {
  struct Case {
    const char* name;
    std::string mandant;
    bool starts;
  } cases[] = {
      {"umlauts the ERP holds", "Müller & Söhne", true},
      {"a Polish letter it lacks", "Łódź", false},
  };
  for (const Case& c : cases) {
    WriteBackJob f;
    f.Edit([&](JobSettings& s) { s.mandant = c.mandant; });
    f.launcher.lifetimes.push_back({1000, 0});
    f.job->WriteBack();
    if (c.starts) {
      ASSERT_EQ(f.launcher.launches.size(), 1u) << c.name;
      // The launcher takes the core's text; its wide start hands an ANSI
      // runner these letters in its code page.
      EXPECT_EQ(f.launcher.launches[0].parameters, kWriteBackCommand + " \"" + c.mandant + "\"") << c.name;
      EXPECT_EQ(f.LogTexts().back(), "Datei " + kFileWithABlank + " aktualisiert.") << c.name;
    } else {
      EXPECT_TRUE(f.launcher.launches.empty()) << c.name;
      EXPECT_EQ(f.LogTexts(), (std::vector<std::string>{
                                  "Nicht an das ERP gesendet: seine Codepage kennt nicht jedes Zeichen von " +
                                      kWriteBackCommand + " \"" + c.mandant + "\"",
                                  "Datei " + kFileWithABlank + " NICHT aktualisiert."}))
          << c.name;
      EXPECT_EQ(f.BoxCount("Warnung"), 1) << c.name;
    }
  }
}

TEST(ErpCodePage, TheDdeServerGetsItsCodePagesBytesAndItsReplyIsLoggedAsLetters) {
  DdeJob f;
  f.Edit([](JobSettings& s) { s.fopTemplate = "Größe ?"; });
  f.dde.reply = "Gr\xF6\xDF" "e falsch";
  EXPECT_FALSE(f.job->RunFopByDde(kWriteBackFop));
  EXPECT_EQ(f.journal, (fakes::Journal{"dde set abasdde|COMMAND", "dde open",
                                       "dde request Gr\xF6\xDF" "e " + kWriteBackFop, "dde close"}));
  EXPECT_EQ(f.LogTexts(), std::vector<std::string>{"DDE-Ergebnis:Größe falsch"});

  for (const char* text : {"ddeserver", "command"}) {
    DdeJob g;
    g.Edit([&](JobSettings& s) {
      if (text == std::string("ddeserver")) s.ddeServer = "Şahin";
      else s.fopTemplate = "Łódź ?";
    });
    EXPECT_FALSE(g.job->RunFopByDde(kWriteBackFop)) << text;
    EXPECT_TRUE(std::none_of(g.journal.begin(), g.journal.end(),
                             [](const std::string& e) { return e.rfind("dde ", 0) == 0; }))
        << text;
    ASSERT_EQ(g.LogTexts().size(), 1u) << text;
    EXPECT_EQ(g.LogTexts()[0].rfind("Nicht an das ERP gesendet: seine Codepage kennt nicht jedes Zeichen von ", 0),
              0u)
        << text;
  }
}

TEST(WriteBack, ARequestDuringADdeRequestWaitsForTheFirstConversationToEnd) {
  DdeJob f;
  int requests = 0;
  f.dde.duringRequest = [&] {
    // Ticks and clicks dispatched while DDE waits for the reply.
    if (++requests == 1) {
      f.job->WriteBack();
      f.job->WriteBack();
    }
  };
  f.job->WriteBack();
  const fakes::Journal one{"dde set abasdde|COMMAND", "dde open", "dde request " + kWriteBackCommand, "dde close"};
  fakes::Journal twice = one;
  twice.insert(twice.end(), one.begin(), one.end());
  fakes::Journal ddeOnly;
  // A write-back also journals effects outside DDE, so only the conversation entries are kept. The
  // first close has to come before the second set, which proves that the conversations do not
  // overlap.
  std::copy_if(f.journal.begin(), f.journal.end(), std::back_inserter(ddeOnly),
               [](const std::string& e) { return e.rfind("dde ", 0) == 0; });
  EXPECT_EQ(ddeOnly, twice);
  EXPECT_EQ(f.LogTexts(), (std::vector<std::string>{"Datei " + kFileWithABlank + " aktualisiert.",
                                                    "Datei " + kFileWithABlank + " aktualisiert."}));
  EXPECT_TRUE(f.boxes.shown.empty());
}

// Commands during the DDE request are decided as during the runner's wait:
// Aktualisieren gives one more write-back once the reply is in, and ticks
// of the watch timer, which runs on, start nothing.
TEST(WriteBack, ARequestDuringTheDdeWaitRunsOnceAfterIt) {
  DdeJob f;
  f.dde.replyAfterMs = 3000;
  for (std::uint64_t at : {500, 1000, 2000}) f.pump.PostAfter(at, [&] { f.job->WriteBack(); });
  f.pump.PostAfter(1500, [&] { f.job->Handle(JobEvent::Tick); });
  const std::uint64_t start = f.clock.monotonicMs;
  f.job->WriteBack();
  const fakes::Journal one{"dde set abasdde|COMMAND", "dde open", "dde request " + kWriteBackCommand, "dde close"};
  fakes::Journal twice = one;
  twice.insert(twice.end(), one.begin(), one.end());
  fakes::Journal ddeOnly;
  std::copy_if(f.journal.begin(), f.journal.end(), std::back_inserter(ddeOnly),
               [](const std::string& e) { return e.rfind("dde ", 0) == 0; });
  EXPECT_EQ(ddeOnly, twice) << "one more, not nested";
  EXPECT_EQ(f.Elapsed(start), 6000u);
  EXPECT_EQ(f.LogTexts(), (std::vector<std::string>{"Datei " + kFileWithABlank + " aktualisiert.",
                                                    "Datei " + kFileWithABlank + " aktualisiert."}));
  EXPECT_TRUE(f.boxes.shown.empty());
}

// Verwerfen, or the end of the run from elsewhere, during the DDE request
// ends the wait at once: the request is abandoned, no further write-back
// starts, and nothing is reported, since the FOP may still run in the ERP.
TEST(WriteBack, TheEndOfTheRunDuringTheDdeWaitEndsItAtOnceAndReportsNothing) {
  for (bool verwerfen : {true, false}) {
    DdeJob f;
    f.dde.replyAfterMs = 8000;
    f.dde.reply = "Fehler";
    f.pump.PostAfter(1500, [&] { f.job->WriteBack(); });  // a request still waiting
    f.pump.PostAfter(2000, [&] {
      if (verwerfen)
        f.job->Handle(JobEvent::Discard);
      else
        f.app.RequestQuit();  // from elsewhere: the loop meets it
    });
    const std::uint64_t start = f.clock.monotonicMs;
    f.job->WriteBack();
    EXPECT_EQ(f.Elapsed(start), 2000u) << verwerfen;
    EXPECT_EQ(f.dde.abandoned, 1) << verwerfen;
    EXPECT_FALSE(f.dde.open) << verwerfen;
    EXPECT_TRUE(f.boxes.shown.empty()) << verwerfen;
    EXPECT_TRUE(f.LogTexts().empty()) << verwerfen;
    EXPECT_FALSE(f.view.lastUpdateFailed.has_value()) << verwerfen;
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "dde request " + kWriteBackCommand), 1)
        << "no write-back after the end was asked for";
    EXPECT_EQ(f.job->Phase(), JobPhase::Ending);
  }
}

TEST(WriteBack, AnErrorInsideAWriteBackDoesNotBlockTheNextOne) {
  DdeJob f;
  f.dde.duringRequest = [] { throw std::runtime_error("platform error"); };
  EXPECT_THROW(f.job->WriteBack(), std::runtime_error);
  // The link is closed even when the exception leaves the request halfway.
  EXPECT_FALSE(f.dde.open);
  f.dde.duringRequest = nullptr;
  // If the failed call had left its busy state behind, this one would merely be remembered and log
  // nothing.
  f.job->WriteBack();
  EXPECT_EQ(f.LogTexts().back(), "Datei " + kFileWithABlank + " aktualisiert.");
}

TEST(RunFinalFop, RunsTheFinalFopAndShowsNothingOfItsOutcome) {
  WriteBackJob f;
  f.job->RunFinalFop();  // no final FOP: nothing at all
  EXPECT_TRUE(f.journal.empty());

  f.Edit([&](JobSettings& s) { s.finalFop = kFinalFop; });
  // Exit code 1 makes the final FOP fail. In WriteBack the same result would log a line, turn the
  // field red and show a warning.
  f.launcher.lifetimes.push_back({100, 1});
  f.job->RunFinalFop();
  ASSERT_EQ(f.launcher.launches.size(), 1u);
  EXPECT_EQ(f.launcher.launches[0].parameters, kFinalCommand);
  EXPECT_TRUE(f.LogTexts().empty());
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_FALSE(f.view.lastUpdateFailed.has_value());
}

}  // namespace
}  // namespace kolvareno

namespace kolvareno {
namespace {

using fakes::EditingJob;
using fakes::kFile;

// A job in an edit whose file holds `bytes`, as the ERP exported them.
struct EditedFile : EditingJob {
  EditedFile() : EditingJob(Setup{true, true, true, std::string("Auftrag 1"), std::nullopt}) {}
  void Save(const std::string& bytes) {
    files.Save(kFile);
    contents.files[kFile] = bytes;
  }
  std::size_t WriteBacks() const {
    const auto commands = RunnerCommands();
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), kWriteBackCommand));
  }
};

// A runner, or the ERP client, that writes the file while its FOP runs: the
// same bytes again are no new save, other bytes are, and neither loops.
TEST(WriteBack, AFopThatRewritesTheFileCostsOneWriteBackPerSave) {
  const struct Case {
    const char* what;
    bool sameBytes;
    std::size_t writeBacksForTwoSaves;
  } cases[] = {
      {"the runner writes the file's own bytes back", true, 2},
      {"the user saves other bytes while the FOP runs", false, 4},
  };
  for (const Case& c : cases) {
    EditedFile f;
    f.Edit([](JobSettings& s) { s.autoExit = false; });
    // The user's save during a FOP comes once for each save before it.
    bool savedDuringTheFop = false;
    f.launcher.whileLaunching = [&](const std::string&, const std::string& parameters) {
      if (parameters != kWriteBackCommand) return;
      const std::string now = f.contents.files[kFile];
      if (c.sameBytes) {
        f.Save(now);
      } else if (!savedDuringTheFop) {
        savedDuringTheFop = true;
        f.Save(now + ", geändert");
      }
    };
    for (const char* text : {"Auftrag 2", "Auftrag 3"}) {
      savedDuringTheFop = false;
      f.Save(text);
      for (int tick = 0; tick < 6; ++tick) {
        f.NextRunner();
        f.view.Tick();
      }
    }
    EXPECT_EQ(f.WriteBacks(), c.writeBacksForTwoSaves) << c.what;
    EXPECT_EQ(f.view.statePicture, StatePicture::Updated) << c.what;
    // The end of the edit has nothing left to write back or to copy.
    f.launcher.lifetimes.clear();
    f.NextRunner();
    f.EndEditor();
    f.view.Tick();
    EXPECT_EQ(f.WriteBacks(), c.writeBacksForTwoSaves) << c.what;
    EXPECT_EQ(f.RunnerCommands().back(), kFinalCommand) << c.what;
    f.job->Handle(JobEvent::Discard);
    EXPECT_TRUE(f.backups.requests.empty()) << c.what;
  }
}

// However long the watch's interval, a wait for a whole save looks twice a
// second: Fertig during a 2.5-s save writes it back soon after it ends.
TEST(WriteBack, AWaitForAWholeSaveLooksTwiceASecondWhateverTheInterval) {
  EditedFile f;
  f.Edit([](JobSettings& s) { s.interval = 60000; });
  f.files.heldForWriting.insert(kFile);
  f.Save("Auftrag 2");
  const std::uint64_t released = f.clock.monotonicMs + 2500;
  f.pump.PostAt(released, [&f] { f.files.heldForWriting.clear(); });
  f.NextRunner();
  f.NextRunner();
  f.job->FinishJob();
  ASSERT_GE(f.launcher.launches.size(), 2u);
  const std::uint64_t startedAt = f.launcher.startedAtMs.at(f.launcher.launches[1].handle);
  EXPECT_GE(startedAt, released);
  EXPECT_LE(startedAt, released + 500);
}

}  // namespace
}  // namespace kolvareno
