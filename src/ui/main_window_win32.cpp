#include "ui/main_window_win32.h"

#include <commctrl.h>

#include <optional>
#include <utility>

#include "base/platform_error.h"
#include "ui/combo_box_win32.h"
#include "ui/commands.h"
#include "ui/control_ids.h"
#include "ui/display_scale_win32.h"
#include "ui/link_label_win32.h"
#include "ui/log_box_win32.h"
#include "ui/logo_picture_win32.h"
#include "ui/menus_win32.h"
#include "ui/platform_text_win32.h"
#include "ui/point_font_win32.h"
#include "ui/resource_ids_win32.h"
#include "ui/simple_controls_win32.h"
#include "ui/text_field_win32.h"
#include "ui/timer_win32.h"

namespace kolvareno {

namespace {

// The window as designed at 96 pixels per inch: the client area that the
// controls' places refer to (the outer size 497 x 399 with the standard
// frame and menu bar), and the smallest client area the user may drag it to
// (outer 497 x 322). Frames differ between systems and scales, so the outer
// sizes are worked out from these.
constexpr ClientSize kDesignClient{489, 353};
constexpr ClientSize kMinClient{489, 276};
constexpr WindowFrame kFrame{WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, true};

constexpr int kFieldHeight = 21;
constexpr int kCheckHeight = 17;
constexpr int kLabelHeight = 13;
constexpr int kButtonTop = 315;
constexpr int kButtonHeight = 25;
constexpr int kLabelId = -1;  // labels are never addressed

// The first activation's handler runs after WM_ACTIVATE has been answered, so
// that it may show and activate another window.
constexpr UINT kMsgFormActivate = WM_APP + 1;

// What every control of this window shares when it is made.
struct Factory {
  HWND parent;
  HFONT font;
  int dpi;
  LinkOpener& links;

  ControlOptions Options(int id, std::string text, Placement place, DWORD style = 0) const {
    ControlOptions options;
    options.parent = parent;
    options.id = id;
    options.text = std::move(text);
    options.place = place;
    options.designClient = kDesignClient;
    options.dpi = dpi;
    options.font = font;
    options.style = style;
    return options;
  }
  ButtonOptions Button(int id, const char* caption, int left, int width, int pictureId,
                       bool isDefault = false) const {
    return {Options(id, caption, {left, kButtonTop, width, kButtonHeight, Anchor::FollowBottom}), isDefault,
            pictureId};
  }
  ControlOptions LabelAt(const char* text, int left, int fieldTop, int width, Anchor anchor = Anchor::TopLeft) const {
    // A label stands two pixels below the top of its field.
    return Options(kLabelId, text, {left, fieldTop + 2, width, kLabelHeight, anchor});
  }
  TextFieldOptions Field(int id, int left, int top, int width, Anchor anchor, bool readOnly,
                         FieldColour colour) const {
    return {Options(id, "", {left, top, width, kFieldHeight, anchor}), readOnly, colour};
  }
  TextFieldOptions Editable(int id, int left, int top, int width, Anchor anchor) const {
    return Field(id, left, top, width, anchor, false, FieldColour::Normal);
  }
  TextFieldOptions Display(int id, int left, int top, int width, Anchor anchor) const {
    return Field(id, left, top, width, anchor, true, FieldColour::BtnFace);
  }
  ControlOptions Check(int id, const char* caption, int top) const {
    return Options(id, caption, {395, top, 81, kCheckHeight, Anchor::FollowRight});
  }
};

}  // namespace

// The window's controls, declared in the focus order: creation order is the
// Tab order, and each label is made just before the field its accelerator
// leads to.
struct Win32MainWindow::Parts {
  explicit Parts(const Factory& f)
      : BtAbort(f.Button(IdBtAbort, "&Verwerfen", 8, 89, IDI_BT_ABORT)),
        BtOpen(f.Button(IdBtOpen, "&Öffnen", 104, 89, IDI_BT_YES, true)),
        BtReWrite(f.Button(IdBtReWrite, "&Aktualisieren", 200, 89, IDI_BT_RETRY)),
        BtReady(f.Button(IdBtReady, "&Fertig", 296, 89, IDI_BT_IGNORE)),
        BtSavePrm(f.Button(IdBtSavePrm, "&Parameter", 392, 85, IDI_BT_ALL)),
        LbFile(f.LabelAt("bearbeitete &Datei", 8, 40, 103)),
        EdFile(f.Editable(IdEdFile, 112, 40, 273, Anchor::Widen)),
        CbAutoOpen(f.Check(IdCbAutoOpen, "auto. &öffnen", 40)),
        LbFileDat(f.LabelAt("Dateidatum", 8, 64, 103)),
        // As wide as its twin EdActuDat, so that the whole date shows; the
        // label beside it moves right by as much.
        EdFileDat(f.Display(IdEdFileDat, 112, 64, 97, Anchor::Widen)),
        LbActuDat(f.LabelAt("Aktualisierung", 216, 64, 70, Anchor::FollowRight)),
        EdActuDat(f.Display(IdEdActuDat, 288, 64, 97, Anchor::FollowRight)),
        CBAutoUpdate(f.Check(IdCBAutoUpdate, "Auto&Update", 64)),
        LbEdit(f.LabelAt("aufgerufener &Editor", 8, 88, 103)),
        EdEdit(f.Editable(IdEdEdit, 112, 88, 273, Anchor::Widen)),
        EdEdparam(f.Editable(IdEdEdparam, 395, 88, 81, Anchor::FollowRight)),
        LbZFOP(f.LabelAt("&Aktualisier-FOP", 8, 112, 103)),
        EdZFOP(f.Display(IdEdZFOP, 112, 112, 273, Anchor::Widen)),
        LbEdHandle(f.Options(IdLbEdHandle, "0", {395, 114, 81, kLabelHeight, Anchor::FollowRight})),
        LbSFOP(f.LabelAt("&Schluss-FOP", 8, 136, 103)),
        EdSFOP(f.Display(IdEdSFOP, 112, 136, 273, Anchor::Widen)),
        CbSaveExit(f.Check(IdCbSaveExit, "Sicher&n Exit", 136)),
        LbRunFOP(f.LabelAt("&FOP-Start", 8, 160, 103)),
        EdRunFOP(f.Display(IdEdRunFOP, 112, 160, 273, Anchor::Widen)),
        CbAutoExit(f.Check(IdCbAutoExit, "AutoE&xit", 160)),
        LbRunGUI(f.LabelAt("Aufruf Abas (&rungui)", 8, 184, 103)),
        EdRunGUI(f.Display(IdEdRunGUI, 112, 184, 273, Anchor::Widen)),
        CbMinimized(f.Check(IdCbMinimized, "&minimiert", 184)),
        LbMandant(f.LabelAt("mehr &Parm (Mandant)", 8, 208, 103)),
        EdMandant(f.Display(IdEdMandant, 112, 208, 89, Anchor::Widen)),
        LbDDESrv(WithNotify(f.LabelAt("DDE &Server", 208, 208, 78, Anchor::FollowRight))),
        EdDDESrv(f.Field(IdEdDDESrv, 288, 208, 97, Anchor::FollowRight, false, FieldColour::BtnFace)),
        LbDDEMode(f.LabelAt("&DDE", 456, 208, 28, Anchor::FollowRight)),
        CB_DDEMode({f.Options(IdCB_DDEMode, "", {392, 208, 65, kFieldHeight, Anchor::FollowRight}),
                    {"kein", "ddesrvname", "mandant"}}),
        LbLog(f.LabelAt("Log", 8, 232, 103)),
        MoLog(f.Options(IdMoLog, "", {112, 232, 369, 75, Anchor::Grow})),
        logo(f.Options(IdMainLogo, "", {8, 0, 97, 41, Anchor::TopLeft}), LoadLogoPicture(GetModuleHandleA(nullptr))),
        link(MakerLinkOptions(f.Options(IdMainLink, "", {336, 8, 105, 17, Anchor::FollowRight}), f.links)),
        Timer1(f.parent, IdTimer1) {
    for (Control* control : AllControls()) host.Add(*control);
  }

  static ControlOptions WithNotify(ControlOptions options) {
    options.style |= SS_NOTIFY;  // so that the label shows its own hint
    return options;
  }

  std::vector<Control*> AllControls() {
    return {&BtAbort,   &BtOpen,     &BtReWrite, &BtReady,    &BtSavePrm,    &LbFile,     &EdFile,
            &CbAutoOpen, &LbFileDat, &EdFileDat, &LbActuDat,  &EdActuDat,    &CBAutoUpdate, &LbEdit,
            &EdEdit,    &EdEdparam,  &LbZFOP,    &EdZFOP,     &LbEdHandle,   &LbSFOP,     &EdSFOP,
            &CbSaveExit, &LbRunFOP,  &EdRunFOP,  &CbAutoExit, &LbRunGUI,     &EdRunGUI,   &CbMinimized,
            &LbMandant, &EdMandant,  &LbDDESrv,  &EdDDESrv,   &LbDDEMode,    &CB_DDEMode, &LbLog,
            &MoLog,     &logo,       &link};
  }

  // The hints, as the mouse shows them over each control.
  void AddHints(HWND owner) {
    toolTip.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                                  nullptr, GetModuleHandleA(nullptr), nullptr));
    if (!toolTip) return;  // no hints is no reason to stop the program
    SendMessageA(toolTip.Get(), TTM_SETMAXTIPWIDTH, 0, MulDiv(600, BtAbort.Dpi(), 96));
    const std::pair<Control*, const char*> hints[] = {
        {&BtAbort,
         "Kolvareno beenden, Schlussprogramm und  Aktualisierungsprogramm werden NICHT aufgerufen"},
        {&BtOpen, "Bearbeitungsprogramm aufrufen"},
        {&BtReWrite, "Aktualisierungsprogramm wird aufgerufen"},
        {&BtReady, "Kolvareno beenden, Schlussprogramm und ggf. Aktualisierungsprogramm werden aufgerufen"},
        {&BtSavePrm, "Standardparameter speichern"},
        {&EdFile, "Zur Bearbeitung übergebene (temporäre) Datei"},
        {&CbAutoOpen, "das Bearbeitungsprogramm wird automatisch gestartet"},
        {&EdFileDat, "aktuelles Dateidatum"},
        {&EdActuDat, "zuletzt aktualisiert"},
        {&CBAutoUpdate, "Änderungen der temp. Datei werden automatisch zurückgeschrieben"},
        {&EdEdit, "Programm zum Bearbeiten der Datei"},
        {&EdZFOP, "dieses Programm (FOP) schreibt die temoräre Datei zurück"},
        {&EdSFOP, "dieses Programm (FOP) wird beim Ende des Bearbeitungsprogramms aufgerufen"},
        {&CbSaveExit, "Bei Ende des Bearbeitungsprogramms auch Aktualisierungsprogramm starten"},
        {&EdRunFOP, "mti diesem Kommando werden FOPs gestartet"},
        {&CbAutoExit, "Bei Ende des Bearbeitungsprogramms auch Kolvareno beenden"},
        {&EdRunGUI, "GUI-Programm zum Ausführen von Abas-Kommandos"},
        {&CbMinimized, "Kolvareno minimiert starten"},
        {&EdMandant, "weitere Parameter (z.B. Mandant)"},
        {&LbDDESrv, "DDE-Servername"},
        {&CB_DDEMode, "DDE benutzen"},
    };
    for (const auto& hint : hints) AddToolTipString(toolTip.Get(), owner, hint.first->Handle(), hint.second);
  }

  Win32Button BtAbort, BtOpen, BtReWrite, BtReady, BtSavePrm;
  Win32Label LbFile;
  Win32TextField EdFile;
  Win32CheckBox CbAutoOpen;
  Win32Label LbFileDat;
  Win32TextField EdFileDat;
  Win32Label LbActuDat;
  Win32TextField EdActuDat;
  Win32CheckBox CBAutoUpdate;
  Win32Label LbEdit;
  Win32TextField EdEdit, EdEdparam;
  Win32Label LbZFOP;
  Win32TextField EdZFOP;
  Win32Label LbEdHandle;
  Win32Label LbSFOP;
  Win32TextField EdSFOP;
  Win32CheckBox CbSaveExit;
  Win32Label LbRunFOP;
  Win32TextField EdRunFOP;
  Win32CheckBox CbAutoExit;
  Win32Label LbRunGUI;
  Win32TextField EdRunGUI;
  Win32CheckBox CbMinimized;
  Win32Label LbMandant;
  Win32TextField EdMandant;
  Win32Label LbDDESrv;
  Win32TextField EdDDESrv;
  Win32Label LbDDEMode;
  Win32ComboBox CB_DDEMode;
  Win32Label LbLog;
  Win32LogBox MoLog;
  Win32LogoPicture logo;
  Win32LinkLabel link;
  Win32Timer Timer1;
  ControlHost host;
  UniqueHwnd toolTip;
};


Win32MainWindow::Win32MainWindow(ErrorReport& report, Win32Application& app, LinkOpener& links)
    : WindowBase(report), app_(app), links_(links) {}

Win32MainWindow::~Win32MainWindow() {
  DetachHandler();
  parts_.reset();  // the controls go while their parent still exists
}

void Win32MainWindow::Create() {
  dpi_ = ScreenDpi();
  font_ = CreateDialogFont();
  const SIZE outer = OuterSize(kDesignClient);
  WindowOptions options;
  options.className = kMainWindowClass;
  options.caption = "Kolvareno";
  options.style = kFrame.style;
  options.exStyle = kFrame.exStyle;
  options.width = outer.cx;
  options.height = outer.cy;
  options.left = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
  options.top = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
  options.owner = app_.Handle();
  options.classIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KOLVARENO));
  CreateWindowFrom(options);

  // The window destroys its menu with itself.
  SetMenu(Handle(), BuildMainMenu().Release());
  popupMenu1_ = std::make_unique<Win32PopupMenu>(Handle(), [this](int id) { RunCommandFor(id); });
  parts_ = std::make_unique<Parts>(Factory{Handle(), font_.Get(), dpi_, links_});
  parts_->AddHints(Handle());
  BindCommands();

  RECT client;
  GetClientRect(Handle(), &client);
  parts_->host.FollowParent({client.right, client.bottom});
  app_.SetMainWindow(Handle());
}

JobControls Win32MainWindow::Controls() {
  Parts& p = *parts_;
  JobControlPointers c;
  c.EdFile = &p.EdFile;
  c.EdEdit = &p.EdEdit;
  c.EdEdparam = &p.EdEdparam;
  c.EdZFOP = &p.EdZFOP;
  c.EdSFOP = &p.EdSFOP;
  c.EdRunFOP = &p.EdRunFOP;
  c.EdRunGUI = &p.EdRunGUI;
  c.EdMandant = &p.EdMandant;
  c.EdDDESrv = &p.EdDDESrv;
  c.CB_DDEMode = &p.CB_DDEMode;
  c.CbAutoOpen = &p.CbAutoOpen;
  c.CBAutoUpdate = &p.CBAutoUpdate;
  c.CbAutoExit = &p.CbAutoExit;
  c.CbSaveExit = &p.CbSaveExit;
  c.CbMinimized = &p.CbMinimized;
  c.Timer1 = &p.Timer1;
  c.EdFileDat = &p.EdFileDat;
  c.EdActuDat = &p.EdActuDat;
  c.LbEdHandle = &p.LbEdHandle;
  c.MoLog = &p.MoLog;
  c.Self = this;
  return JobControls(c);
}

void Win32MainWindow::BindCommands() {
  Parts& p = *parts_;
  for (Win32Button* button : {&p.BtAbort, &p.BtOpen, &p.BtReWrite, &p.BtReady, &p.BtSavePrm}) {
    const int id = button->Id();
    button->SetOnClick([this, id] { RunCommandFor(id); });
  }
}

void Win32MainWindow::RunCommandFor(int id) {
  const std::optional<JobCommand> command = CommandForId(id);
  if (command && onCommand_) onCommand_(*command);
}

SIZE Win32MainWindow::OuterSize(ClientSize designClient) const {
  return ScaledOuterSize(designClient.width, designClient.height, DisplayScale{dpi_}, kFrame);
}

std::string Win32MainWindow::Caption() const { return GetWindowString(Handle()); }

void Win32MainWindow::SetCaption(const std::string& caption) {
  if (Caption() != caption) SetWindowString(Handle(), caption);
}

void Win32MainWindow::Minimize() {
  if (!shown_) {
    startMinimized_ = true;  // the event loop shows it minimised
    return;
  }
  // Minimising the main window minimises the application, as its minimise
  // box does: the task-bar button (and the tray) stand for the program.
  app_.Minimize();
}

int Win32MainWindow::DefaultButtonId() const {
  // A focused button takes Enter itself; everywhere else Enter means
  // "Öffnen". A dialog would move the default style between the buttons;
  // IsDialogMessage asks here instead.
  HWND focus = GetFocus();
  if (parts_) {
    for (const Win32Button* button :
         {&parts_->BtAbort, &parts_->BtOpen, &parts_->BtReWrite, &parts_->BtReady, &parts_->BtSavePrm}) {
      if (button->Handle() == focus) return button->Id();
    }
  }
  return IdBtOpen;
}

void Win32MainWindow::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) return;
  // An activation that finds the focus inside already leaves it there: the
  // system may report the same activation twice (Wine does when the X server
  // confirms it late), and that must not throw the user's focus back.
  HWND current = GetFocus();
  const bool focusInside = current && IsChild(Handle(), current);
  if (HIWORD(wParam) == 0 && !focusInside) RestoreFocus();  // not minimised
  PostMessageA(Handle(), kMsgFormActivate, 0, 0);
}

void Win32MainWindow::NoteFocus(int notification) {
  // Remembered as it moves, not when the window is left: by the time a
  // deactivation is reported the thread may have lost its focus already.
  if (notification != EN_SETFOCUS && notification != CBN_SETFOCUS && notification != BN_SETFOCUS)
    return;
  HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
}

void Win32MainWindow::RestoreFocus() {
  // The control that had the focus last, "Verwerfen" at the first activation.
  SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : parts_->BtAbort.Handle());
}

LRESULT Win32MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam != 0) NoteFocus(HIWORD(wParam));
  if (parts_) {
    LRESULT result = 0;
    if (parts_->host.HandleMessage(message, wParam, lParam, result)) return result;
  }
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0) RunCommandFor(LOWORD(wParam));
      return 0;
    case WM_TIMER:
      if (parts_ && wParam == parts_->Timer1.Id()) parts_->Timer1.Tick();
      return 0;
    case WM_ACTIVATE:
      if (parts_) {
        OnActivate(wParam);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The window itself never keeps the keyboard (the application window
      // hands it here when its task-bar button is clicked): it goes on to
      // the control that had it, or the focus memory above would be lost at
      // the next deactivation.
      if (parts_) {
        RestoreFocus();
        return 0;
      }
      break;
    case kMsgFormActivate:
      if (onActivate_) onActivate_();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(DefaultButtonId(), DC_HASDEFID);
    case WM_SIZE:
      if (parts_ && wParam != SIZE_MINIMIZED) parts_->host.FollowParent({LOWORD(lParam), HIWORD(lParam)});
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) shown_ = true;
      break;
    case WM_GETMINMAXINFO:
      SetLeastTrackSize(lParam, OuterSize(kMinClient));
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        app_.Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box ends the run; the windows go when the loop has ended.
      app_.RequestQuit();
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace kolvareno
