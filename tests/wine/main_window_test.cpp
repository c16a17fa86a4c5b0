// The main window built in this process, without a job: its hints and its
// menus, read from the controls themselves.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <map>
#include <optional>
#include <string>

#include "base/strconv_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/names/control_ids.h"
#include "ui/widgets/platform_text_win32.h"
#include "ui/windows/main_window_controls.h"
#include "ui/windows/main_window_win32.h"
#include "wine/harness/in_process.h"

namespace kolvareno {
namespace {

class NoLinks : public LinkOpener {
 public:
  void OpenLink(const std::string&) override {}
};

struct BuiltWindow {
  rig::SilentBoxes boxes;
  ErrorReport report{boxes};
  NoLinks links;
  Win32Application app{report, "Kolvareno"};
  Win32MainWindow window{report, app, links};
  BuiltWindow() { window.Create(); }
};

std::string ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(sizeof name / sizeof name[0]));
  return Utf8FromWide(name);
}

BOOL CALLBACK FindToolTip(HWND hwnd, LPARAM context) {
  auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(context);
  if (GetWindow(hwnd, GW_OWNER) == found->first && ClassName(hwnd) == Utf8FromWide(TOOLTIPS_CLASSW))
    found->second = hwnd;
  return TRUE;
}

// Each tool's control, told by its id, or by its caption for a label, or by
// its parent's id and its class for the part of a control; and the hint it
// shows.
HWND ToolTipOf(HWND main) {
  std::pair<HWND, HWND> search{main, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

std::map<std::string, std::string> Hints(HWND main) {
  const HWND toolTip = ToolTipOf(main);
  std::map<std::string, std::string> hints;
  if (!toolTip) return hints;
  const int count = static_cast<int>(SendMessageW(toolTip, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // TTM_ENUMTOOLSW copies the text without asking the buffer's size;
    // this one holds the longest a tooltip gives.
    wchar_t listed[1024] = {};
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.lpszText = listed;
    if (!SendMessageW(toolTip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
      continue;
    // The text as the tool keeps it, read with the buffer's size given.
    wchar_t wide[1024] = {};
    TOOLINFOW textInfo{};
    textInfo.cbSize = sizeof textInfo;
    textInfo.hwnd = info.hwnd;
    textInfo.uId = info.uId;
    textInfo.lpszText = wide;
    SendMessageW(toolTip, TTM_GETTEXTW, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(&textInfo));
    const std::string text = Utf8FromWide(wide);
    HWND control = reinterpret_cast<HWND>(info.uId);
    const HWND parent = GetParent(control);
    if (parent != main) {
      // A part of a control, such as a combo box's edit: named after it.
      hints[std::to_string(GetDlgCtrlID(parent)) + " " + ClassName(control)] = text;
      continue;
    }
    const int id = GetDlgCtrlID(control);
    hints[id > 0 ? std::to_string(id) : GetWindowString(control)] = text;
  }
  return hints;
}

TEST(MainWindow, EveryControlWithAHintShowsItsOwnAndTheLogBoxNone) {
  BuiltWindow built;
  const std::map<std::string, std::string> expected = {
      {std::to_string(IdBtAbort),
       "Kolvareno beenden, Schlussprogramm und  Aktualisierungsprogramm werden NICHT aufgerufen"},
      {std::to_string(IdBtOpen), "Bearbeitungsprogramm aufrufen"},
      {std::to_string(IdBtReWrite), "Aktualisierungsprogramm wird aufgerufen"},
      {std::to_string(IdBtReady),
       "Kolvareno beenden, Schlussprogramm und ggf. Aktualisierungsprogramm werden aufgerufen"},
      {std::to_string(IdBtSavePrm), "Standardparameter speichern"},
      {std::to_string(IdEdFile), "Zur Bearbeitung übergebene (temporäre) Datei"},
      {std::to_string(IdCbAutoOpen), "das Bearbeitungsprogramm wird automatisch gestartet"},
      {std::to_string(IdEdFileDat), "aktuelles Dateidatum"},
      {std::to_string(IdEdActuDat), "zuletzt aktualisiert"},
      {std::to_string(IdCBAutoUpdate), "Änderungen der temp. Datei werden automatisch zurückgeschrieben"},
      {std::to_string(IdEdEdit), "Programm zum Bearbeiten der Datei"},
      {std::to_string(IdEdZFOP), "dieses Programm (FOP) schreibt die temoräre Datei zurück"},
      {std::to_string(IdEdSFOP), "dieses Programm (FOP) wird beim Ende des Bearbeitungsprogramms aufgerufen"},
      {std::to_string(IdCbSaveExit), "Bei Ende des Bearbeitungsprogramms auch Aktualisierungsprogramm starten"},
      {std::to_string(IdEdRunFOP), "mti diesem Kommando werden FOPs gestartet"},
      {std::to_string(IdCbAutoExit), "Bei Ende des Bearbeitungsprogramms auch Kolvareno beenden"},
      {std::to_string(IdEdRunGUI), "GUI-Programm zum Ausführen von Abas-Kommandos"},
      {std::to_string(IdCbMinimized), "Kolvareno minimiert starten"},
      {std::to_string(IdEdMandant), "weitere Parameter (z.B. Mandant)"},
      {"DDE &Server", "DDE-Servername"},
      {std::to_string(IdCB_DDEMode), "DDE benutzen"},
      // The mouse over the combo's text is over its edit part.
      {std::to_string(IdCB_DDEMode) + " Edit", "DDE benutzen"},
  };
  EXPECT_EQ(Hints(built.window.Handle()), expected);
}

// The controls are not subclassed for their hints: the tooltip learns of the
// mouse from the application's loop. A move over a field that the loop
// dispatches shows the field's hint.
TEST(MainWindow, TheLoopHandsTheMouseToTheHintsSoThatAHoverShowsOne) {
  BuiltWindow built;
  const HWND main = built.window.Handle();
  ShowWindow(main, SW_SHOWNORMAL);
  UpdateWindow(main);
  SetForegroundWindow(main);
  const HWND toolTip = ToolTipOf(main);
  ASSERT_NE(toolTip, nullptr);
  SendMessageW(toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
  const HWND field = GetDlgItem(main, IdEdFile);
  RECT place;
  GetWindowRect(field, &place);
  POINT point{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  SetCursorPos(point.x, point.y);
  ScreenToClient(field, &point);
  PostMessageW(field, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
  const rig::Deadline deadline(3000);
  while (!IsWindowVisible(toolTip) && !deadline.Passed())
    rig::PumpFor(20, [&built] { built.app.DispatchPendingMessages(); });
  ASSERT_TRUE(IsWindowVisible(toolTip));
  TOOLINFOW current{};
  current.cbSize = sizeof current;
  ASSERT_TRUE(SendMessageW(toolTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
  EXPECT_EQ(reinterpret_cast<HWND>(current.uId), field);
}

// A menu item's caption as the menu holds it.
std::string MenuCaption(HMENU menu, int position) {
  wchar_t caption[64] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), caption, static_cast<int>(sizeof caption / sizeof caption[0]),
                 MF_BYPOSITION);
  return Utf8FromWide(caption);
}

// The menu bar as the window shows it: each item's caption and command id.
TEST(MainWindow, TheMenuBarOffersEveryCommandWithItsAccelerator) {
  BuiltWindow built;
  HMENU bar = GetMenu(built.window.Handle());
  ASSERT_NE(bar, nullptr);
  std::string shown;
  for (int group = 0; group < GetMenuItemCount(bar); ++group) {
    shown += MenuCaption(bar, group) + ":";
    HMENU popup = GetSubMenu(bar, group);
    for (int item = 0; item < GetMenuItemCount(popup); ++item) {
      const UINT id = GetMenuItemID(popup, item);
      shown += " " + (id == 0 ? std::string("-") : MenuCaption(popup, item) + "=" + std::to_string(id));
    }
    shown += "\n";
  }
  EXPECT_EQ(shown,
            "&Datei: &Öffnen=301 &Aktualisieren=302 &Fertig=303 - &Verwerfen=304\n"
            "&Parameter: &speichern=305\n"
            "&?: &Hilfe=306\n");
}

// Tab goes from the log box to the maker's link, and on from there to the
// first button, as through every field.
TEST(MainWindow, TheLinkLabelIsATabStopInTheWindowsTabOrder) {
  BuiltWindow built;
  const HWND main = built.window.Handle();
  const HWND link = GetDlgItem(main, IdMainLink);
  ASSERT_NE(link, nullptr);
  EXPECT_NE(GetWindowLongW(link, GWL_STYLE) & WS_TABSTOP, 0);
  ShowWindow(main, SW_SHOWNA);
  EXPECT_EQ(GetNextDlgTabItem(main, GetDlgItem(main, IdMoLog), FALSE), link);
  EXPECT_EQ(GetNextDlgTabItem(main, link, FALSE), GetDlgItem(main, IdBtAbort));
  EXPECT_EQ(GetNextDlgTabItem(main, GetDlgItem(main, IdBtAbort), TRUE), link);
  ShowWindow(main, SW_HIDE);
}

// Whether this system's oleacc keeps the names a program sets (Wine's does
// not: E_NOTIMPL).
bool AnnotationsWork(HWND control) {
  void* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              &services)))
    return false;
  auto* props = static_cast<IAccPropServices*>(services);
  const MSAAPROPID name = PROPID_ACC_NAME;
  const bool works = SUCCEEDED(props->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                      PROPID_ACC_NAME, L"?"));
  if (works) props->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
  props->Release();
  return works;
}

std::optional<std::string> AccessibleNameRead(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      !accessible)
    return std::nullopt;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  std::optional<std::string> name;
  if (accessible->get_accName(self, &text) == S_OK && text) name = Utf8FromWide(text);
  SysFreeString(text);
  accessible->Release();
  return name;
}

// What a screen reader asks each field for, through Active Accessibility.
// A field whose label stands just before it is named by that label, on
// every system; the program's own names (the editor's parameters have no
// label) hold where oleacc keeps them, which Wine's does not.
TEST(MainWindow, EveryFieldHasTheNameAScreenReaderReads) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ASSERT_TRUE(SUCCEEDED(com));
  struct Uninit {
    ~Uninit() { CoUninitialize(); }
  } uninit;
  BuiltWindow built;
  const HWND main = built.window.Handle();
  const MainControlRange rows = MainWindowControls();
  const bool annotated = AnnotationsWork(GetDlgItem(main, IdEdEdparam));
  int checked = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Wine's oleacc names no combo box by its label.
    const bool field = rows[i].kind == ControlKind::TextField || rows[i].kind == ControlKind::LogBox ||
                       (annotated && rows[i].kind == ControlKind::ComboBox);
    if (!field) continue;
    const bool labelled = i > 0 && rows[i - 1].kind == ControlKind::Label && !rows[i].name;
    if (!labelled && !annotated) continue;
    ++checked;
    EXPECT_EQ(AccessibleNameRead(GetDlgItem(main, rows[i].id)), std::optional<std::string>(AccessibleName(rows, i)))
        << "control " << rows[i].id;
  }
  EXPECT_GE(checked, 11);  // every labelled field
}

}  // namespace
}  // namespace kolvareno
