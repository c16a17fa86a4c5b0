/*
 * Tests how command line switches change settings that were loaded before them. Switched runs
 * ApplySwitches on the settings from Loaded, so an expectation shows either a switch's value or a
 * loaded one left alone; help and debug come back apart, in SwitchRequests. SwitchedJob takes the
 * same path through a whole job and reads the result from its fake view. The last two tests call
 * the helpers DdeModeWord and SplitMandantAndServer directly, with texts that are awkward to pass
 * as switches.
 */
#include <gtest/gtest.h>

#include "config/job_switches.h"
#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;
using List = std::vector<std::string>;

// What a settings file gave, before the switches.
JobSettings Loaded() {
  // The texts set here are not empty and the flags are on, so that a text cleared or a flag
  // switched off can be told from one left alone.
  JobSettings s;
  s.file = "old.txt";
  s.editor = "notepad.exe";
  s.editorParameters = "-n";
  s.writeBackFop = "old.zfop";
  s.finalFop = "old.sfop";
  s.fopTemplate = "\"<text> ? <zeigen>\"";
  s.runner = "rungui.exe";
  s.mandant = "old mandant";
  s.ddeServer = "abas-EKS";
  s.ddeMode = "Mandant";
  s.autoOpen = s.autoUpdate = s.autoExit = s.saveExit = s.minimized = true;
  s.interval = 500;
  return s;
}

// The comma is the decimal separator that on/off values are read with. Tests that look only at the
// settings leave requests null.
JobSettings Switched(const List& parameters, SwitchRequests* requests = nullptr) {
  JobSettings s = Loaded();
  const SwitchRequests asked = ApplySwitches(s, parameters, ',');
  if (requests) *requests = asked;
  return s;
}

TEST(Switches, NoParametersClearTheJobsOwnSettingsAndKeepTheRest) {
  SwitchRequests requests;
  const JobSettings s = Switched({}, &requests);
  // These four are emptied when their switches are missing, so that the file or FOP of an earlier
  // job, such as old.txt, cannot reach this one.
  for (const std::string* text : {&s.file, &s.writeBackFop, &s.finalFop, &s.mandant}) EXPECT_EQ(*text, "");
  EXPECT_EQ(s.editor, "notepad.exe");
  EXPECT_EQ(s.editorParameters, "-n");
  EXPECT_EQ(s.fopTemplate, "\"<text> ? <zeigen>\"");
  EXPECT_EQ(s.runner, "rungui.exe");
  EXPECT_EQ(s.ddeServer, "abas-EKS");
  EXPECT_EQ(s.ddeMode, "mandant");  // normalised without /Q:
  EXPECT_EQ(s.interval, 500);
  EXPECT_TRUE(s.autoOpen);
  EXPECT_FALSE(requests.showHelp);
  EXPECT_FALSE(requests.unlockFields);
}

// A value followed by parameters without a slash takes them in, each quoted. /P: goes on to be
// split: a, b, c becomes "a" "b" "c", of which the last word is the server and the rest, a b, the
// mandant. A server given that way wins over /D:. Of two /E: switches the first in sorted order
// counts, a.exe, not the first given.
TEST(Switches, TextValues) {
  struct Case {
    List parameters;
    // A pointer to member lets one table check different settings.
    std::string JobSettings::*setting;
    std::string expected;
  } cases[] = {
      {{"/F:C:\\a b.txt"}, &JobSettings::file, "C:\\a b.txt"},
      {{"/F:C:\\a", "b.txt"}, &JobSettings::file, "\"C:\\a\" \"b.txt\""},
      {{"/f:x.txt"}, &JobSettings::file, "x.txt"},
      {{"/F:", "C:\\a", "b.txt"}, &JobSettings::file, "\"C:\\a\" \"b.txt\""},
      {{"/E:"}, &JobSettings::editor, "notepad.exe"},
      {{"/E:b.exe", "/E:a.exe"}, &JobSettings::editor, "a.exe"},
      {{"/E:vim.exe", "-u", "NONE"}, &JobSettings::editor, "\"vim.exe\" \"-u\" \"NONE\""},
      {{"/C:-x"}, &JobSettings::editorParameters, "-x"},
      {{"/R:run.exe"}, &JobSettings::runner, "run.exe"},
      {{"/A:XCPFOPX.TMP"}, &JobSettings::writeBackFop, "XCPFOPX.TMP"},
      {{"/S:XCPFOPS.TMP"}, &JobSettings::finalFop, "XCPFOPS.TMP"},
      {{"/K:<t> ? x"}, &JobSettings::fopTemplate, "<t> ? x"},  // used as given, not normalised
      {{"/P:m1", "srv1", "/D:other"}, &JobSettings::mandant, "m1"},
      {{"/P:m1", "srv1", "/D:other"}, &JobSettings::ddeServer, "srv1"},
      {{"/P:m1", "/D:other"}, &JobSettings::ddeServer, "other"},
      {{"/P:m1"}, &JobSettings::ddeServer, "abas-EKS"},
      {{"/P:a", "b", "c"}, &JobSettings::mandant, "a b"},
      {{"/P:a", "b", "c"}, &JobSettings::ddeServer, "c"},
      {{"/Q:2"}, &JobSettings::ddeMode, "mandant"},
      {{"/Q:DDESRVNAME"}, &JobSettings::ddeMode, "ddesrvname"},
      {{"/Q:0"}, &JobSettings::ddeMode, "kein"},
      {{"/Q:"}, &JobSettings::ddeMode, "mandant"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& p : c.parameters) trace += p + " | ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(Switched(c.parameters).*c.setting, c.expected);
  }
}

// A value that cannot be read keeps the loaded one: abc leaves 500, and no leaves autoUpdate on.
// $3E8 is 3*256 + 14*16 + 8 = 1000. With the comma as separator 0,0 is a number equal to zero,
// thus off.
TEST(Switches, IntervalAndOnOffValues) {
  struct Case {
    const char* parameter;
    std::int32_t interval;
    bool autoUpdate;
  } cases[] = {
      {"/I:$3E8", 1000, true}, {"/I:0x3E8", 1000, true}, {"/I:abc", 500, true},
      {"/I:-1", -1, true},     {"/U:0", 500, false},     {"/U:false", 500, false},
      {"/U:FALSE", 500, false}, {"/U:0,0", 500, false},  {"/U:no", 500, true},
      {"/U:2", 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    const JobSettings s = Switched({c.parameter});
    EXPECT_EQ(s.interval, c.interval);
    EXPECT_EQ(s.autoUpdate, c.autoUpdate);
  }
  // All four flags were loaded on, so the joint check fails if one of them stays on.
  const JobSettings off = Switched({"/X:0", "/N:0", "/M:0", "/O:0"});
  EXPECT_FALSE(off.autoExit || off.saveExit || off.minimized || off.autoOpen);
}

TEST(Switches, HelpAndDebugAreRequestsOfTheRun) {
  SwitchRequests help;
  // Text after the name is taken as the switch's value, so /?xyz still counts as /? given.
  Switched({"/F:x", "/?xyz"}, &help);
  EXPECT_TRUE(help.showHelp);
  EXPECT_FALSE(help.unlockFields);
  SwitchRequests debug;
  Switched({"/DEBUG"}, &debug);
  EXPECT_TRUE(debug.unlockFields);
  EXPECT_FALSE(debug.showHelp);
}

// The job applies the switches to its settings and shows them in the
// window's fields.
struct SwitchedJob : JobFixture {
  explicit SwitchedJob(List parameters) : JobFixture(std::move(parameters)) {
    // The editor is set before the command line is applied. It stands for a loaded setting that no
    // switch in these tests names and that must survive.
    Edit([](JobSettings& s) { s.editor = "notepad.exe"; });
    job->ApplyCommandLine();
  }
};

TEST(Switches, TheJobShowsTheSwitchedSettingsInItsFields) {
  SwitchedJob f({"/F:neu.txt", "/I:250", "/U:0", "/P:m1", "srv1"});
  EXPECT_EQ(f.view.settings.file, "neu.txt");
  EXPECT_EQ(f.view.settings.editor, "notepad.exe");
  EXPECT_EQ(f.view.settings.mandant, "m1");
  EXPECT_EQ(f.view.settings.ddeServer, "srv1");
  EXPECT_FALSE(f.view.settings.autoUpdate);
  EXPECT_EQ(f.view.settings.interval, 250);
  EXPECT_EQ(f.job->Settings().file, "neu.txt");
}

TEST(Switches, HelpAndDebug) {
  SwitchedJob help({"/F:x", "/?xyz"});
  EXPECT_TRUE(help.job->ShowHelpPending());
  EXPECT_FALSE(help.view.protectedFieldsUnlocked);

  SwitchedJob debug({"/DEBUG"});
  EXPECT_TRUE(debug.view.protectedFieldsUnlocked);
}

// Case is ignored, but the whole text must match: a leading blank or an added 2 gives kein, as
// does every other text here that is no known word or number. An empty text gives kein too,
// whereas an empty /Q: above ends as mandant, because it keeps the loaded mode.
TEST(Switches, DdeModeWords) {
  struct Case {
    const char* mode;
    const char* expected;
  } cases[] = {
      {"1", "ddesrvname"}, {"ddesrvname", "ddesrvname"}, {"DdeSrvName", "ddesrvname"},
      {"2", "mandant"},    {"MANDANT", "mandant"},        {"kein", "kein"},
      {"0", "kein"},       {"", "kein"},                  {" mandant", "kein"},
      {"3", "kein"},       {"mandant2", "kein"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(DdeModeWord(c.mode), c.expected);
  }
}

// The last of two or more words becomes the server, and the others are joined by single blanks. A
// quote at the start of a word groups up to the closing one, where the word ends, so "a"b is two
// words; a doubled quote inside stands for one. Within an unquoted word a quote is an ordinary
// character.
TEST(Switches, SplitMandantWords) {
  const char* untouched = "abas-EKS";
  struct Case {
    const char* text;
    const char* mandant;
    const char* server;
  } cases[] = {
      {"", "", untouched},
      {" \t\r\n", "", untouched},
      {"m1", "m1", untouched},
      {"m1 srv1", "m1", "srv1"},
      {"\t m1 \r\n srv1 ", "m1", "srv1"},
      {"a b c", "a b", "c"},
      {"\"a\" \"b\" \"c\"", "a b", "c"},
      {"\"my mandant\" srv", "my mandant", "srv"},
      {"\"say \"\"hi\"\"\" srv", "say \"hi\"", "srv"},
      {"\"a\"b", "a", "b"},
      {"a\"b c", "a\"b", "c"},
      {"\"open word", "open word", untouched},
      {"m1 \"\"", "m1", untouched},
      {"\"\"", "", untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JobSettings s;
    // Preset so that a server left alone can be told from one that was emptied.
    s.ddeServer = untouched;
    s.mandant = c.text;
    SplitMandantAndServer(s);
    EXPECT_EQ(s.mandant, c.mandant);
    EXPECT_EQ(s.ddeServer, c.server);
  }
}

}  // namespace
}  // namespace kolvareno
