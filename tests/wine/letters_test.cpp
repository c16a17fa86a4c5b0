// Every letter in every name, with kolvareno.exe started for real: a file, an
// editor and a runner in a folder whose name the ANSI code page (CP1252
// here) cannot hold, an editor named so in a settings file saved as
// Unicode, and what the ERP's peers read, byte for byte, in that code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/strconv_win32.h"
#include "ui/names/control_ids.h"
#include "wine/harness/edit_job.h"

namespace kolvareno {
namespace {

using rig::CountContaining;
using rig::kFinalFop;
using rig::kJobMs;
using rig::kWriteBackFop;
using rig::ProgramRun;

// Turkish and Polish letters: none of "ŞŁź" is in CP1252, so a best-fit
// conversion would turn this into "Sükrü Lódz", another folder.
const std::string kForeignFolder = "Şükrü Łódź";

bool MakeFolder(const std::string& path) { return CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != FALSE; }

bool CopyPeer(const std::string& name, const std::string& folder) {
  return CopyFileW(WideFromUtf8(rig::ExeDirectory() + name).c_str(), WideFromUtf8(folder + name).c_str(), FALSE) !=
         FALSE;
}

// The ERP's file, the editor and the runner all in a folder of that name,
// beside the program's own folder.
struct ForeignFolderJob {
  ProgramRun run;
  std::string folder = run.Folder().File(kForeignFolder + "\\");
  std::string file = folder + "auftrag 1.txt";
  std::string editor = folder + "scripted_editor.exe";
  // The editor's parameters are passed on as they are: a log path with a
  // blank would be two words.
  std::string editorLog = run.Folder().File("editor.log");
  std::string runner = folder + "fake_runner.exe";
  std::string runnerLog = folder + "runner.log";
  std::string store = folder + "store.txt";

  bool Prepare(const std::string& script) {
    return MakeFolder(folder) && CopyPeer("scripted_editor.exe", folder) && CopyPeer("fake_runner.exe", folder) &&
           rig::WriteFileBytes(file, "alt\r\n") && rig::WriteFileBytes(folder + "scripted_editor.script", script) &&
           rig::WriteFileBytes(folder + "fake_runner.cfg", "/log:" + runnerLog + "\r\n/copy:" + file +
                                                                "\r\n/store:" + store + "\r\n/append\r\n/ms:300\r\n");
  }
};

// The editor gets the file's true name and saves into it, the save reaches
// the ERP, the end runs the final FOP, and the window shows every name as
// it is. The runner's command line holds the mandant's umlaut as the one
// CP1252 byte an ANSI runner always read.
TEST(LettersUnderWine, AFileAnEditorAndARunnerInAFolderTheAnsiCodePageLacks) {
  ForeignFolderJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave neu\nsleep 1500\n"));
  ASSERT_TRUE(job.run.StartSettled({"\"/F:" + job.file + "\"", "\"/E:" + job.editor + "\"",
                                    "\"/C:/log:" + job.editorLog + "\"", "\"/R:" + job.runner + "\"", "/Q:kein",
                                    "/A:" + kWriteBackFop, "/S:" + kFinalFop, "/M:0", "\"/P:Müller abasdde\""}));
  EXPECT_EQ(job.run.ControlText(IdEdFile), job.file);
  EXPECT_EQ(job.run.ControlText(IdEdEdit), job.editor);
  EXPECT_EQ(job.run.ControlText(IdEdMandant), "Müller");

  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  const std::vector<std::string> editorLog = rig::SplitLines(rig::ReadFileBytes(job.editorLog).value_or(""));
  EXPECT_EQ(CountContaining(editorLog, "save neu"), 1);
  EXPECT_EQ(CountContaining(editorLog, "failed"), 0) << "the editor was given another name";
  // The write-back's and the final FOP's runs each took the file.
  EXPECT_EQ(rig::StoreEntries(job.store), (std::vector<std::string>{"neu", "neu"}));
  std::vector<std::string> commandLines;
  for (const rig::RunnerRun& run : rig::ReadRunnerLog(job.runnerLog)) commandLines.push_back(run.commandLine);
  ASSERT_EQ(commandLines.size(), 2u);
  EXPECT_NE(commandLines[0].find(kWriteBackFop + " <zeigen>\" \"M\xFC" "ller\" \"abasdde\""), std::string::npos)
      << commandLines[0];
  EXPECT_NE(commandLines[1].find(kFinalFop), std::string::npos);
}

// No switch names the editor: the settings file does, saved as Unicode,
// with a path no ANSI file could hold. It starts, and its save reaches the
// ERP.
TEST(LettersUnderWine, AnEditorNamedInAUnicodeSettingsFile) {
  ForeignFolderJob job;
  ASSERT_TRUE(job.Prepare("sleep 800\nsave aus der Einstellung\nsleep 1500\n"));
  ASSERT_TRUE(rig::WriteFileBytes(job.run.Folder().File("Kolvareno.Ini"),
                                  rig::Utf16LeFileBytes("[Kolvareno]\r\nEdit=" + job.editor + "\r\nEdParam=/log:" +
                                                 job.editorLog + "\r\n[Abas]\r\nRunGui=" + job.runner + "\r\n")));
  ASSERT_TRUE(job.run.StartSettled({"\"/F:" + job.file + "\"", "/Q:kein", "/A:" + kWriteBackFop,
                                    "/S:" + kFinalFop, "/M:0"}));
  EXPECT_EQ(job.run.ControlText(IdEdEdit), job.editor);
  EXPECT_EQ(job.run.WaitForExit(kJobMs), std::optional<DWORD>(0));
  EXPECT_EQ(rig::StoreEntries(job.store), (std::vector<std::string>{"aus der Einstellung", "aus der Einstellung"}));
}

// Over DDE the ERP reads the FOP command in its code page: an umlaut
// arrives as its CP1252 byte, and a command with a letter that code page
// lacks is never sent, with the reason in the log.
TEST(LettersUnderWine, TheDdeServerReadsTheCommandInTheAnsiCodePage) {
  struct Case {
    const char* name;
    std::string commandTemplate;
    bool sent;
  } cases[] = {{"Umlauts", "Größe ?", true}, {"PolishLetters", "Łódź ?", false}};
  for (const Case& c : cases) {
    ProgramRun run;
    const std::string file = run.Folder().File("auftrag.txt");
    ASSERT_TRUE(rig::WriteFileBytes(file, "Text\r\n"));
    const std::string service = std::string("KvErpLetters") + c.name;
    rig::FakeErp erp;
    ASSERT_TRUE(erp.Start("", service));
    ASSERT_TRUE(run.StartSettled({"/F:" + file, "/A:XCPFOPX.TMP", "/O:0", "/M:0", "/Q:ddesrvname", "/D:" + service,
                                  "\"/K:" + c.commandTemplate + "\""}));
    ASSERT_TRUE(run.ClickButton(IdBtReWrite));
    if (c.sent) {
      EXPECT_EQ(CountContaining(run.WaitForLogText("Datei " + file + " aktualisiert."), "aktualisiert."), 1)
          << c.name;
      EXPECT_EQ(erp.Requests(), std::vector<std::string>{"Gr\xF6\xDF" "e XCPFOPX.TMP"}) << c.name;
    } else {
      HWND box = run.WaitForMessageBox("Warnung", kJobMs);
      ASSERT_NE(box, nullptr) << c.name;
      const std::vector<std::string> lines = run.WaitForLogText("Datei " + file + " NICHT aktualisiert.");
      EXPECT_EQ(CountContaining(lines, "Nicht an das ERP gesendet: seine Codepage kennt nicht jedes Zeichen von " +
                                           c.commandTemplate.substr(0, c.commandTemplate.size() - 1) +
                                           "XCPFOPX.TMP"),
                1)
          << c.name;
      EXPECT_TRUE(rig::PressButton(box, IDOK));
      EXPECT_TRUE(erp.LogLines().empty()) << "the ERP was asked";
    }
  }
}

}  // namespace
}  // namespace kolvareno
