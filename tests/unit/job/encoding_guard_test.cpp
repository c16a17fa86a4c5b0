#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fakes/editing_job.h"
#include "job/encoding_guard.h"

namespace kolvareno {
namespace {

using fakes::EditingJob;
using fakes::kFile;
using fakes::kFinalCommand;
using fakes::kWriteBackCommand;
using fakes::RunnerJob;
using fakes::ShownBox;
using std::string_literals::operator""s;

// "Größe" as each editor would save it.
const std::string kAscii = "Groesse";
const std::string kAnsi = "Gr\xF6\xDF" "e";
const std::string kUtf8 = "Gr\xC3\xB6\xC3\x9F" "e";
const std::string kUtf8Marked = "\xEF\xBB\xBF" + kUtf8;
const std::string kUtf16 = "\xFF\xFEG\0r\0\xF6\0\xDF\0e\0"s;
const std::string kUtf16Unmarked = "G\0r\0\xF6\0\xDF\0e\0"s;
// What an editor that reads everything as UTF-8 saves of the ANSI text.
const std::string kReplaced = "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e";

const std::string kWrongUtf8 = "wurde als UTF-8 gespeichert, das ERP erwartet ANSI.";
const std::string kWrongUtf16 = "wurde als UTF-16 gespeichert, das ERP erwartet ANSI.";
const std::string kGarbled = "Umlaute und Sonderzeichen kämen verfälscht an.";
const std::string kLost = "Sie wären im ERP verloren.";

// The edit with SaveExit off, on a file exported with `exported` (none: no
// file).
EditingJob::Setup Exported(const std::optional<std::string>& exported) {
  EditingJob::Setup setup;
  setup.saveExit = false;
  setup.fileThere = exported.has_value();
  setup.exported = exported;
  return setup;
}

struct GuardJob : EditingJob {
  explicit GuardJob(const std::optional<std::string>& exported = kAnsi) : EditingJob(Exported(exported)) {
    for (int i = 0; i < 4; ++i) NextRunner();
  }
  // A save of `bytes`, a second after the one before.
  void Save(const std::string& bytes) {
    files.Save(kFile, EncodeDateTime({2026, 12, 16, 8, 0, ++saves}));
    contents.files[kFile] = bytes;
  }
  // The guard's questions: the boxes with the exclamation icon.
  std::vector<ShownBox> Questions() const {
    std::vector<ShownBox> questions;
    std::copy_if(boxes.shown.begin(), boxes.shown.end(), std::back_inserter(questions),
                 [](const ShownBox& box) { return box.icon == BoxIcon::Exclamation; });
    return questions;
  }
  std::size_t WriteBacks() const {
    const auto commands = RunnerCommands();
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), kWriteBackCommand));
  }
  std::vector<std::string> LogSince(std::size_t from) const {
    const auto texts = LogTexts();
    return {texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end()};
  }
  int saves = 0;
};

TEST(ExpectedEncoding, IsTheExportsUnlessThatIsPlainOrAnsi) {
  EXPECT_EQ(ExpectedEncoding(TextEncoding::Ascii), TextEncoding::Ansi);
  EXPECT_EQ(ExpectedEncoding(TextEncoding::Ansi), TextEncoding::Ansi);
  EXPECT_EQ(ExpectedEncoding(TextEncoding::Utf8), TextEncoding::Utf8);
  EXPECT_EQ(ExpectedEncoding(TextEncoding::Utf16), TextEncoding::Utf16);
}

struct GuardCase {
  const char* what;
  std::optional<std::string> exported;  // none: no file at the open
  std::string saved;
  std::string finding, consequence;     // empty: no question
};

// A save that the default answer (Yes) lets through: every case is written
// back, and only the garbled ones ask first and log what they found.
TEST(EncodingGuard, AsksExactlyWhenASaveWouldReachTheErpGarbled) {
  const GuardCase cases[] = {
      {"ANSI saved as ANSI with new umlauts", kAnsi, kAnsi + "\xE4\xFC", "", ""},
      {"ANSI saved as plain ASCII", kAnsi, kAscii, "", ""},
      {"UTF-8 saved as plain ASCII", kUtf8, kAscii, "", ""},
      {"UTF-8 saved as UTF-8", kUtf8, kUtf8 + "\xC3\xA4", "", ""},
      {"marked UTF-8 saved as unmarked UTF-8", kUtf8Marked, kUtf8, "", ""},
      {"UTF-16 saved as UTF-16", kUtf16, kUtf16 + "a\0"s, "", ""},
      {"ASCII saved as ANSI", kAscii, kAnsi, "", ""},
      {"replacements kept as many as exported", kReplaced, kReplaced + "!", "", ""},
      {"ANSI saved as marked UTF-8", kAnsi, kUtf8Marked, kWrongUtf8, kGarbled},
      {"ANSI saved as UTF-8", kAnsi, kUtf8, kWrongUtf8, kGarbled},
      {"ANSI saved as UTF-16", kAnsi, kUtf16, kWrongUtf16, kGarbled},
      {"no export saved as UTF-8", std::nullopt, kUtf8, kWrongUtf8, kGarbled},
      {"UTF-8 saved as ANSI", kUtf8, kAnsi, "wurde als ANSI gespeichert, das ERP erwartet UTF-8.", kGarbled},
      {"UTF-16 saved as UTF-8", kUtf16, kUtf8, "wurde als UTF-8 gespeichert, das ERP erwartet UTF-16.", kGarbled},
      {"UTF-16 saved as plain ASCII", kUtf16, kAscii, "wurde als ASCII gespeichert, das ERP erwartet UTF-16.", kGarbled},
      {"unmarked UTF-16 saved as ANSI", kUtf16Unmarked, kAnsi, "wurde als ANSI gespeichert, das ERP erwartet UTF-16.",
       kGarbled},
      {"UTF-16 saved with a replacement character", kUtf16, kUtf16 + "\xFD\xFF"s,
       "enthält 1 Zeichen, die der Editor nicht lesen konnte.", kLost},
      {"ANSI saved with replacements, as UTF-8 too", kAnsi, kReplaced,
       "enthält 2 Zeichen, die der Editor nicht lesen konnte.", kLost},
      {"one more replacement than exported", kReplaced, kReplaced + "\xEF\xBF\xBD",
       "enthält 3 Zeichen, die der Editor nicht lesen konnte.", kLost},
  };
  for (const GuardCase& c : cases) {
    GuardJob f(c.exported);
    const std::size_t logged = f.LogTexts().size();
    f.Save(c.saved);
    f.view.Tick();
    EXPECT_EQ(f.WriteBacks(), 1u) << c.what;
    const std::vector<std::string> log = f.LogSince(logged);
    if (c.finding.empty()) {
      EXPECT_TRUE(f.boxes.shown.empty()) << c.what;
      EXPECT_EQ(log, std::vector<std::string>{"Datei " + kFile + " aktualisiert."}) << c.what;
      continue;
    }
    ASSERT_EQ(f.boxes.shown.size(), 1u) << c.what;
    const ShownBox& box = f.boxes.shown[0];
    EXPECT_EQ(box.text, kFile + "\r" + c.finding + "\r" + c.consequence + "\r\rTrotzdem zurückschreiben ?") << c.what;
    EXPECT_EQ(box.caption, "Warnung");
    EXPECT_EQ(box.buttons, BoxButtons::YesNo);
    EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    EXPECT_EQ(log, (std::vector<std::string>{"Datei " + kFile + " " + c.finding, "Datei " + kFile + " aktualisiert."}))
        << c.what;
  }
}

TEST(EncodingGuard, NoKeepsTheSaveOutOfTheErpAndTheNextSaveIsLookedAtAfresh) {
  GuardJob f;
  f.Save(kUtf8Marked);
  f.boxes.answers.push_back(BoxResult::No);
  f.view.Tick();
  EXPECT_EQ(f.WriteBacks(), 0u);
  EXPECT_EQ(f.LogTexts().back(), "Datei " + kFile + " nicht zurückgeschrieben.");
  EXPECT_EQ(f.job->LastUpdate(), f.files.Peek(kFile).date) << "the change mark stands at the refused save";
  f.view.Tick();
  f.view.Tick();
  EXPECT_EQ(f.Questions().size(), 1u) << "the same save is not asked about again";
  EXPECT_EQ(f.WriteBacks(), 0u);

  f.Save(kAnsi + "\xE4");
  f.view.Tick();
  EXPECT_EQ(f.WriteBacks(), 1u);
  EXPECT_EQ(f.Questions().size(), 1u);
  f.Save(kReplaced);
  f.view.Tick();
  EXPECT_EQ(f.Questions().size(), 2u);
}

TEST(EncodingGuard, TheEndHandlingGoesOnWithTheFinalFopAfterEitherAnswer) {
  for (const BoxResult answer : {BoxResult::Yes, BoxResult::No}) {
    GuardJob f;
    f.Edit([](JobSettings& s) { s.autoUpdate = false; });
    f.Edit([](JobSettings& s) { s.saveExit = true; });
    f.Save(kUtf16);
    f.view.Tick();
    ASSERT_TRUE(f.boxes.shown.empty()) << "without AutoUpdate the watch writes nothing back";
    f.EndEditor();
    f.boxes.answers.push_back(answer);
    f.view.Tick();
    EXPECT_EQ(f.Questions().size(), 1u);
    EXPECT_EQ(f.boxes.shown.size(), 1u) << "no question whether to try again";
    std::vector<std::string> expected{kFinalCommand};
    if (answer == BoxResult::Yes) expected.insert(expected.begin(), kWriteBackCommand);
    EXPECT_EQ(f.RunnerCommands(), expected);
    EXPECT_EQ(f.app.quitRequests, 1);
  }
}

// Yes counts for that save: when its write-back fails, trying it again
// does not ask once more.
TEST(EncodingGuard, ASaveLetThroughIsNotAskedAboutAgainWhenItsWriteBackIsRetried) {
  GuardJob f;
  f.launcher.lifetimes.clear();
  f.NextRunner(1);  // the write-back fails,
  f.NextRunner(0);  // its retry goes through,
  f.NextRunner(0);  // then the final FOP
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.Edit([](JobSettings& s) { s.saveExit = true; });
  f.Save(kUtf8);
  f.EndEditor();
  f.boxes.answers = {BoxResult::Yes, BoxResult::Ok, BoxResult::Yes};  // the guard, the failure, the retry
  f.view.Tick();
  EXPECT_EQ(f.Questions().size(), 1u);
  EXPECT_EQ(f.RunnerCommands(), (std::vector<std::string>{kWriteBackCommand, kWriteBackCommand, kFinalCommand}));
}

// The save sent is the save judged: one made while the question stood is
// judged in turn before anything goes, and the Yes given for the first
// does not carry over to it.
TEST(EncodingGuard, ASaveMadeWhileTheQuestionStandsIsJudgedBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    std::string second;
    BoxResult secondAnswer;
    std::size_t questions, writeBacks;
  };
  const Case cases[] = {
      {"a second garbled save is asked about, Yes", kReplaced, BoxResult::Yes, 2, 1},
      {"a second garbled save is asked about, No", kReplaced, BoxResult::No, 2, 0},
      {"a second sound save goes without a question", kAnsi + "\xE4", BoxResult::Yes, 1, 1},
  };
  for (const Case& c : cases) {
    GuardJob f;
    f.Save(kUtf8);
    f.boxes.answers = {BoxResult::Yes, c.secondAnswer};
    f.boxes.whileShown = [&] {
      f.boxes.whileShown = nullptr;
      f.Save(c.second);
    };
    f.view.Tick();
    const auto questions = f.Questions();
    ASSERT_EQ(questions.size(), c.questions) << c.what;
    if (c.questions == 2) {
      EXPECT_NE(questions[1].text.find("enthält 2 Zeichen"), std::string::npos) << c.what;
    }
    EXPECT_EQ(f.WriteBacks(), c.writeBacks) << c.what;
    f.view.Tick();
    EXPECT_EQ(f.Questions().size(), c.questions) << c.what << ": the second save is decided";
    EXPECT_EQ(f.WriteBacks(), c.writeBacks) << c.what;
  }
}

// A command is the user asking for a write-back: it is looked at even when
// the watch has let the save go, and No to Fertig still ends the run.
TEST(EncodingGuard, AktualisierenAndFertigAskAboutASaveTheWatchWasToldNoFor) {
  GuardJob f;
  f.Save(kUtf8);
  f.boxes.answers = {BoxResult::No, BoxResult::No, BoxResult::No};
  f.view.Tick();
  f.job->WriteBack();
  EXPECT_EQ(f.Questions().size(), 2u);
  f.job->FinishJob();
  EXPECT_EQ(f.Questions().size(), 3u);
  EXPECT_EQ(f.WriteBacks(), 0u);
  EXPECT_EQ(f.app.quitRequests, 1);
}

TEST(EncodingGuard, AFileThatCannotBeReadIsLoggedAndWrittenBack) {
  GuardJob f;
  f.Save(kUtf8);
  f.contents.locked.insert(kFile);
  f.view.Tick();
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_EQ(f.WriteBacks(), 1u);
  const auto log = f.LogTexts();
  EXPECT_EQ(log[log.size() - 2], "Datei " + kFile + " nicht lesbar, Kodierung nicht geprüft.");
}

TEST(EncodingGuard, ReadsTheFileOnlyAtTheOpenAndBeforeAWriteBack) {
  GuardJob f;
  EXPECT_EQ(f.contents.reads, 1) << "the export, at the open";
  for (int i = 0; i < 3; ++i) f.view.Tick();
  EXPECT_EQ(f.contents.reads, 1) << "quiet ticks read nothing";
  f.Save(kAnsi + "\xE4");
  f.view.Tick();
  f.view.Tick();
  EXPECT_EQ(f.contents.reads, 2);
  // Once a save was sent, the next is compared with it before it goes: that
  // one read serves the guard too.
  f.Save(kAnsi + "\xF6");
  f.view.Tick();
  f.view.Tick();
  EXPECT_EQ(f.contents.reads, 3);
  EXPECT_EQ(f.WriteBacks(), 2u);
}

// Without an open there is no export to compare with: Aktualisieren writes
// back as it always did, without reading the file.
TEST(EncodingGuard, BeforeAnyOpenEverySaveGoesAsItIs) {
  RunnerJob f(kFile);
  f.files.Save(kFile);
  f.contents.files[kFile] = kUtf8Marked;
  f.NextRunner();
  f.job->WriteBack();
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_EQ(f.RunnerCommands(), std::vector<std::string>{kWriteBackCommand});
  EXPECT_EQ(f.contents.reads, 0);
}

// The editor started again after a hand-off goes on with the same edit: its
// saves are still compared with the first export, not with what the file
// holds by then.
TEST(EncodingGuard, OeffnenAfterAHandOffKeepsTheFirstExport) {
  GuardJob f;
  f.Edit([](JobSettings& s) { s.autoUpdate = false; });
  f.HandOff();
  ASSERT_EQ(f.job->Phase(), JobPhase::HandedOff);
  f.Save(kUtf8);
  f.view.Tick();

  f.NextEditor();
  f.job->OpenEditor();
  ASSERT_EQ(f.job->Phase(), JobPhase::Watching);
  f.boxes.answers.push_back(BoxResult::No);
  f.job->WriteBack();
  EXPECT_EQ(f.Questions().size(), 1u);
  EXPECT_EQ(f.WriteBacks(), 0u);
}

// An editor opened again once the first has ended goes on with the same
// edit: its saves are compared with the ERP's export, not with a save the
// user let through before.
TEST(EncodingGuard, OeffnenAfterTheEditorsEndKeepsTheFirstExport) {
  GuardJob f;
  f.Edit([](JobSettings& s) { s.autoExit = false; });
  f.Save(kUtf8);
  f.view.Tick();  // asked, and let through
  ASSERT_EQ(f.Questions().size(), 1u);
  f.EndEditor();
  f.view.Tick();
  ASSERT_EQ(f.job->Phase(), JobPhase::Idle);

  f.launcher.lifetimes.clear();
  f.NextEditor();
  f.NextRunner();
  f.job->OpenEditor();
  ASSERT_EQ(f.job->Phase(), JobPhase::Watching);
  // Other words in the same encoding: the bytes the ERP has would be no save.
  f.Save(kUtf8 + " und Breite");
  f.view.Tick();
  EXPECT_EQ(f.Questions().size(), 2u);
  EXPECT_EQ(f.WriteBacks(), 2u);
}

TEST(EncodingGuard, VerwerfenWhileTheQuestionStandsStartsNoFop) {
  GuardJob f;
  f.Save(kUtf8);
  f.boxes.whileShown = [&f] { f.job->Handle(JobEvent::Discard); };
  f.view.Tick();
  EXPECT_TRUE(f.RunnerCommands().empty());
  EXPECT_EQ(f.app.quitRequests, 1);
}

// No keeps the save out of the ERP although the watch then takes it as
// done: Verwerfen after it keeps a copy, after Yes there is nothing to keep.
TEST(EncodingGuard, ASaveKeptOutOfTheErpIsCopiedWhenTheRunEnds) {
  for (const BoxResult answer : {BoxResult::No, BoxResult::Yes}) {
    GuardJob f;
    f.Save(kUtf8);
    f.boxes.answers.push_back(answer);
    f.view.Tick();
    f.job->Handle(JobEvent::Discard);
    const bool no = answer == BoxResult::No;
    ASSERT_EQ(f.backups.requests.size(), no ? 1u : 0u);
    if (no) {
      EXPECT_EQ(f.LogTexts().back(), "Datei " + kFile + " nicht im ERP, gesichert als " + f.backups.answer.copy + ".");
    }
  }
}

}  // namespace
}  // namespace kolvareno
