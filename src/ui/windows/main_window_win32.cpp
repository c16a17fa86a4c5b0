#include "ui/windows/main_window_win32.h"

#include <commctrl.h>

#include <optional>
#include <utility>

#include "base/startup_marks.h"
#include "ui/names/control_ids.h"
#include "ui/names/resource_ids.h"
#include "ui/pictures/logo_picture_win32.h"
#include "ui/widgets/combo_box_win32.h"
#include "ui/widgets/link_label_win32.h"
#include "ui/widgets/log_box_win32.h"
#include "ui/widgets/platform_text_win32.h"
#include "ui/widgets/text_field_win32.h"
#include "ui/windows/commands.h"
#include "ui/windows/main_window_controls.h"

namespace kolvareno {

namespace {

constexpr FormDesign kDesign{kMainDesignClient, kMainMinClient,
                             {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, true}};

// The activation's handler runs after WM_ACTIVATE has been answered, so that
// it may show and activate another window.
constexpr UINT kMsgFormActivate = WM_APP + 1;

}  // namespace

Win32MainWindow::Win32MainWindow(ErrorReport& report, Win32Application& app, LinkOpener& links)
    : FormWindow(report, kDesign), app_(app), links_(links) {}

Win32MainWindow::~Win32MainWindow() {
  if (toolTip_) app_.RemoveHintWindow(toolTip_.Get());
  DetachHandler();
}

void Win32MainWindow::Create() {
  WindowOptions options;
  options.className = kMainWindowClass;
  options.caption = "Kolvareno";
  options.owner = app_.Handle();
  options.classIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KOLVARENO));
  // Centred on the screen.
  const SIZE outer = OuterSize(kMainDesignClient);
  options.left = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
  options.top = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
  CreateForm(options);
  // Made on a monitor of another scale, its icons are drawn for that one.
  app_.ScaleStateIcons(Dpi());

  // The window destroys its menu with itself.
  SetMenu(Handle(), BuildMainMenu().Release());
  popupMenu1_ = std::make_unique<Win32PopupMenu>(Handle(), [this](int id) { RunCommandFor(id); });
  StartupMark("main window, menus");
  AddControls();
  StartupMark("main window's controls, pictures");
  AddHints();
  AddAccessibleNames();
  LayOut();
  StartupMark("hints, layout");
  app_.SetMainWindow(Handle());
}

void Win32MainWindow::AddControls() {
  for (const MainControl& row : MainWindowControls()) {
    ControlOptions options = OptionsFor(row.id, row.place, row.text, DialogFont());
    switch (row.kind) {
      case ControlKind::Button: {
        Win32Button& button = Add<Win32Button>(ButtonOptions{options, row.isDefault, row.pictureId});
        const int id = row.id;
        button.SetOnClick([this, id] { RunCommandFor(id); });
        buttons_.push_back(&button);
        break;
      }
      case ControlKind::Label: {
        // A label with a hint must answer the mouse to show it.
        if (*row.hint) options.style |= SS_NOTIFY;
        Win32Label& label = Add<Win32Label>(options);
        if (row.labelSlot) controls_.*row.labelSlot = &label;
        break;
      }
      case ControlKind::TextField: {
        Win32TextField& field = Add<Win32TextField>(TextFieldOptions{options, row.readOnly, row.colour});
        if (row.textSetting) controls_.textSettings.push_back({&field, row.textSetting, row.readOnly});
        if (row.textSlot) controls_.*row.textSlot = &field;
        break;
      }
      case ControlKind::ComboBox: {
        std::vector<std::string> items;
        for (const char* const* item = row.items; item && *item; ++item) items.emplace_back(*item);
        Win32ComboBox& combo = Add<Win32ComboBox>(ComboBoxOptions{options, std::move(items)});
        if (row.textSetting) controls_.textSettings.push_back({&combo, row.textSetting, row.readOnly});
        break;
      }
      case ControlKind::CheckBox: {
        Win32CheckBox& check = Add<Win32CheckBox>(options);
        if (row.checkSetting) controls_.checkSettings.push_back({&check, row.checkSetting});
        break;
      }
      case ControlKind::LogBox: {
        Win32LogBox& log = Add<Win32LogBox>(options);
        if (row.logSlot) controls_.*row.logSlot = &log;
        break;
      }
      case ControlKind::Logo:
        Add<Win32LogoPicture>(options, GetModuleHandleW(nullptr));
        break;
      case ControlKind::Link:
        Add<Win32LinkLabel>(MakerLinkOptions(options, links_));
        break;
    }
  }
  timer1_ = std::make_unique<Win32Timer>(Handle(), IdTimer1);
  controls_.Timer1 = timer1_.get();
  controls_.Self = this;
}

void Win32MainWindow::AddHints() {
  toolTip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
  if (!toolTip_) return;  // no hints is no reason to stop the program
  SendMessageW(toolTip_.Get(), TTM_SETMAXTIPWIDTH, 0, MulDiv(600, Dpi(), 96));
  app_.AddHintWindow(toolTip_.Get());
  const MainControlRange rows = MainWindowControls();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!*rows[i].hint) continue;
    const HWND control = ControlAt(i).Handle();
    AddToolTipString(toolTip_.Get(), Handle(), control, rows[i].hint);
    // A drop-down combo box's text is an edit control of its own, which gets
    // the mouse there; the combo itself only has the arrow.
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof(combo);
    if (rows[i].kind == ControlKind::ComboBox && GetComboBoxInfo(control, &combo) && combo.hwndItem &&
        combo.hwndItem != control)
      AddToolTipString(toolTip_.Get(), Handle(), combo.hwndItem, rows[i].hint);
  }
}

void Win32MainWindow::AddAccessibleNames() {
  // The fields only: a button, check box or label is named by its own text
  // already, and a name set on it would hide its accelerator's "&".
  const MainControlRange rows = MainWindowControls();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlKind kind = rows[i].kind;
    if (kind != ControlKind::TextField && kind != ControlKind::ComboBox && kind != ControlKind::LogBox) continue;
    const std::string name = AccessibleName(rows, i);
    if (!name.empty()) accessibleNames_.Set(ControlAt(i).Handle(), name);
  }
}

void Win32MainWindow::RunCommandFor(int id) {
  const std::optional<JobEvent> command = CommandForId(id);
  if (command && onCommand_) onCommand_(*command);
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
  for (const Win32Button* button : buttons_)
    if (button->Handle() == focus) return button->Id();
  return IdBtOpen;
}

// "Verwerfen" at the first activation.
HWND Win32MainWindow::FirstFocus() const { return GetDlgItem(Handle(), IdBtAbort); }

void Win32MainWindow::OnActivated() { PostMessageW(Handle(), kMsgFormActivate, 0, 0); }

void Win32MainWindow::OnDpiChanged() {
  if (toolTip_) SendMessageW(toolTip_.Get(), TTM_SETMAXTIPWIDTH, 0, MulDiv(600, Dpi(), 96));
  // The window's own icons, drawn at the sizes of the new scale.
  app_.ScaleStateIcons(Dpi());
}

LRESULT Win32MainWindow::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0) RunCommandFor(LOWORD(wParam));
      return 0;
    case WM_TIMER:
      if (timer1_ && wParam == timer1_->Id()) timer1_->Tick();
      return 0;
    case kMsgFormActivate:
      if (onActivate_) onActivate_();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(DefaultButtonId(), DC_HASDEFID);
    case WM_SHOWWINDOW:
      if (wParam) shown_ = true;
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        app_.Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box and Alt+F4 are Verwerfen: the job marks its end, and
      // the windows go when the loop has ended.
      if (onCommand_)
        onCommand_(JobEvent::Discard);
      else
        app_.RequestQuit();
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

}  // namespace kolvareno
