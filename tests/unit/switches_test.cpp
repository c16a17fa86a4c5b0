/*
 * Checks how command-line switches change the fields of a job that a settings file has already
 * filled. The Switches fixture presets every field it tests, then applies the parameters in its
 * constructor, so a test only builds one and reads the fields afterwards. Tables cover text
 * values, the interval, on and off values, help and debug. The last two tests call the DDE mode
 * normaliser and the mandant splitter directly, without a command line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fakes/job_fixture.h"

namespace kolvareno {
namespace {

using fakes::JobFixture;
using List = std::vector<std::string>;

// A job whose fields hold what a settings file gave, before the switches.
struct Switches : JobFixture {
  explicit Switches(List parameters) : JobFixture(std::move(parameters)) {
    // The presets are recognisable values, so a test can tell a field that was kept from one that
    // was cleared or replaced.
    EdFile.SetText("old.txt");
    EdEdit.SetText("notepad.exe");
    EdEdparam.SetText("-n");
    EdZFOP.SetText("old.zfop");
    EdSFOP.SetText("old.sfop");
    EdRunFOP.SetText("\"<text> ? <zeigen>\"");
    EdRunGUI.SetText("rungui.exe");
    EdMandant.SetText("old mandant");
    EdDDESrv.SetText("abas-EKS");
    CB_DDEMode.SetText("Mandant");
    // All boxes start checked, so a switch that turns one off shows.
    for (auto* box : {&CbAutoOpen, &CBAutoUpdate, &CbAutoExit, &CbSaveExit, &CbMinimized})
      box->SetChecked(true);
    Timer1.SetInterval(500);
    // All seven fields start locked, so the debug test can see which ones are unlocked.
    for (auto* field : {&EdFile, &EdEdit, &EdRunGUI, &EdRunFOP, &EdZFOP, &EdSFOP, &EdMandant})
      field->SetReadOnly(true);
    // Has to come last: the switches act on top of the presets, and presets written afterwards
    // would overwrite their effect.
    job->ApplyCommandLine();
  }
};

TEST(Switches, NoParametersClearTheJobFieldsAndKeepTheSettings) {
  Switches f({});
  // These four belong to a single job, so what the settings left in them is emptied even when no
  // switch is given.
  for (auto* field : {&f.EdFile, &f.EdZFOP, &f.EdSFOP, &f.EdMandant}) EXPECT_EQ(field->Text(), "");
  EXPECT_EQ(f.EdEdit.Text(), "notepad.exe");
  EXPECT_EQ(f.EdEdparam.Text(), "-n");
  EXPECT_EQ(f.EdRunFOP.Text(), "\"<text> ? <zeigen>\"");
  EXPECT_EQ(f.EdRunGUI.Text(), "rungui.exe");
  EXPECT_EQ(f.EdDDESrv.Text(), "abas-EKS");
  EXPECT_EQ(f.CB_DDEMode.Text(), "mandant");  // normalised without /Q:
  EXPECT_EQ(f.Timer1.Interval(), 500);
  EXPECT_TRUE(f.CbAutoOpen.Checked());
  EXPECT_FALSE(f.job->ShowHelpPending());
  EXPECT_TRUE(f.EdRunGUI.ReadOnly());
}

TEST(Switches, TextValues) {
  using Read = std::function<std::string(const JobFixture&)>;
  const Read file = [](const JobFixture& f) { return f.EdFile.Text(); };
  const Read editor = [](const JobFixture& f) { return f.EdEdit.Text(); };
  const Read mandant = [](const JobFixture& f) { return f.EdMandant.Text(); };
  const Read server = [](const JobFixture& f) { return f.EdDDESrv.Text(); };
  const Read mode = [](const JobFixture& f) { return f.CB_DDEMode.Text(); };
  const Read command = [](const JobFixture& f) { return f.EdRunFOP.Text(); };
  // One word is stored bare, while several are each quoted and joined with a blank; an empty value
  // before them adds no word. A repeated switch takes its last value, and an empty /E: keeps the
  // preset. For /P: the last of several words is the server and beats a later /D:, which counts
  // only when /P: has a single word. An empty /Q: leaves the preset "Mandant", which is then
  // normalised; an empty mode itself would become "kein".
  struct Case {
    List parameters;
    Read read;
    std::string expected;
  } cases[] = {
      {{"/F:C:\\a b.txt"}, file, "C:\\a b.txt"},
      {{"/F:C:\\a", "b.txt"}, file, "\"C:\\a\" \"b.txt\""},
      {{"/f:x.txt"}, file, "x.txt"},
      {{"/F:", "C:\\a", "b.txt"}, file, "\"C:\\a\" \"b.txt\""},
      {{"/E:"}, editor, "notepad.exe"},
      {{"/E:b.exe", "/E:a.exe"}, editor, "a.exe"},
      {{"/E:vim.exe", "-u", "NONE"}, editor, "\"vim.exe\" \"-u\" \"NONE\""},
      {{"/K:<t> ? x"}, command, "<t> ? x"},  // used as given, not normalised
      {{"/P:m1", "srv1", "/D:other"}, mandant, "m1"},
      {{"/P:m1", "srv1", "/D:other"}, server, "srv1"},
      {{"/P:m1", "/D:other"}, server, "other"},
      {{"/P:m1"}, server, "abas-EKS"},
      {{"/P:a", "b", "c"}, mandant, "a b"},
      {{"/P:a", "b", "c"}, server, "c"},
      {{"/Q:2"}, mode, "mandant"},
      {{"/Q:DDESRVNAME"}, mode, "ddesrvname"},
      {{"/Q:0"}, mode, "kein"},
      {{"/Q:"}, mode, "mandant"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& p : c.parameters) trace += p + " | ";
    SCOPED_TRACE(trace);
    // A fresh job for each row, so no value carries over from the row before.
    Switches f(c.parameters);
    EXPECT_EQ(c.read(f), c.expected);
  }
}

TEST(Switches, IntervalAndOnOffValues) {
  // Hex is read after $ or 0x: 3E8 is 3*256 + 14*16 + 8 = 1000. Text that is no number keeps the
  // preset 500, while -1 is taken as it is. Only the zero forms and "false", in either case,
  // uncheck the box; "no" does not.
  struct Case {
    const char* parameter;
    std::int32_t interval;
    bool autoUpdate;
  } cases[] = {
      {"/I:$3E8", 1000, true}, {"/I:0x3E8", 1000, true}, {"/I:abc", 500, true},
      {"/I:-1", -1, true},     {"/U:0", 500, false},     {"/U:false", 500, false},
      {"/U:FALSE", 500, false}, {"/U:0,0", 500, false},  {"/U:no", 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    Switches f({c.parameter});
    EXPECT_EQ(f.Timer1.Interval(), c.interval);
    EXPECT_EQ(f.CBAutoUpdate.Checked(), c.autoUpdate);
  }
  Switches off({"/X:0", "/N:0", "/M:0", "/O:0"});
  EXPECT_FALSE(off.CbAutoExit.Checked() || off.CbSaveExit.Checked() ||
               off.CbMinimized.Checked() || off.CbAutoOpen.Checked());
  Switches two({"/U:2"});
  EXPECT_TRUE(two.CBAutoUpdate.Checked());
}

TEST(Switches, HelpAndDebug) {
  // Text after /? does not stop it from asking for help, and help alone unlocks nothing.
  Switches help({"/F:x", "/?xyz"});
  EXPECT_TRUE(help.job->ShowHelpPending());
  EXPECT_TRUE(help.EdRunGUI.ReadOnly());

  Switches debug({"/DEBUG"});
  for (auto* field : {&debug.EdRunGUI, &debug.EdRunFOP, &debug.EdZFOP, &debug.EdSFOP,
                      &debug.EdMandant})
    EXPECT_FALSE(field->ReadOnly());
  // Debug opens five of the seven locked fields; the file and the editor stay read-only.
  EXPECT_TRUE(debug.EdFile.ReadOnly());
  EXPECT_TRUE(debug.EdEdit.ReadOnly());
}

TEST(Switches, DdeModeWords) {
  // A word matches in upper or lower case but only as a whole, and blanks are not trimmed, so "
  // mandant" and "mandant2" both fall back to "kein", as do the empty text and unknown numbers.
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
    EXPECT_EQ(TFmKolvareno::NormalizeDdeMode(c.mode), c.expected);
  }
}

TEST(Switches, SplitMandantWords) {
  // Put into the server field before each split; finding it again proves that the split did not
  // write there.
  const char* untouched = "abas-EKS";
  // With two or more words the last is the server and the others are joined by single blanks,
  // without their quotes. A closing quote ends a word even with no blank after it, a doubled quote
  // inside quotes stands for one, and a quote in the middle of a bare word is kept. An unclosed
  // quote runs to the end, so "open word" is a single word. An empty last word leaves the server
  // alone.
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
    JobFixture f;
    f.EdDDESrv.SetText(untouched);
    f.EdMandant.SetText(c.text);
    // Reads the text from EdMandant and writes the shortened mandant back to the same field, so
    // the text must be set before the call.
    f.job->SplitMandant();
    EXPECT_EQ(f.EdMandant.Text(), c.mandant);
    EXPECT_EQ(f.EdDDESrv.Text(), c.server);
  }
}

}  // namespace
}  // namespace kolvareno
