// The program's entry: builds the application object, the main window, the
// edit job on the main window's controls and the hidden help window, wires
// the window's commands and activation to the job, then runs the event loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>

#include "base/platform_error.h"
#include "base/startup_marks.h"
#include "base/strconv_win32.h"
#include "config/command_line_source_win32.h"
#include "config/profile_store_win32.h"
#include "job/announced_boxes.h"
#include "job/fm_kolvareno.h"
#include "job/job_services.h"
#include "job/scope_exit.h"
#include "launch/backup_store_win32.h"
#include "launch/file_content_reader_win32.h"
#include "launch/file_probe_win32.h"
#include "launch/process_launcher_win32.h"
#include "tray/notify_icon_shell_win32.h"
#include "tray/task_bar_tools.h"
#include "tray/tray_icon_image_win32.h"
#include "ui/app/application_timers_win32.h"
#include "ui/app/application_win32.h"
#include "ui/app/error_report.h"
#include "ui/app/tray_app_window_win32.h"
#include "ui/pictures/state_images_win32.h"
#include "ui/platform/clock_win32.h"
#include "ui/platform/dde_client_conv_win32.h"
#include "ui/platform/erp_code_page_win32.h"
#include "ui/platform/link_opener_win32.h"
#include "ui/platform/message_boxes_win32.h"
#include "ui/platform/message_pump_win32.h"
#include "ui/widgets/platform_text_win32.h"
#include "ui/windows/controls_job_view.h"
#include "ui/windows/help_window_win32.h"
#include "ui/windows/main_window_win32.h"

namespace kolvareno {
namespace {

// Empty when the system cannot tell, and so for a name with an unpaired
// surrogate: no UTF-8 names the folder that the settings file and the help
// are looked for in.
std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      return StrictUtf8FromWide(path).value_or(std::string());
    }
    path.resize(path.size() * 2);  // truncated: try a longer buffer
  }
}

// Boxes shown before the application window exists have no owner; the
// report is re-pointed at the real boxes as soon as there is one.
class ForwardingBoxes : public MessageBoxes {
 public:
  void SetTarget(MessageBoxes* target) { target_ = target; }
  BoxResult Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override {
    if (target_) return target_->Show(text, caption, buttons, icon);
    Win32MessageBoxes unowned(nullptr);
    return unowned.Show(text, caption, buttons, icon);
  }

 private:
  MessageBoxes* target_ = nullptr;
};

// The UI thread's single-threaded apartment, which the shell needs before
// ShellExecuteEx and the link opener: shell extensions, .lnk editors and
// packaged mail programs are COM objects of this apartment. OLE1 DDE is left
// out; the ERP's DDE conversation is DDEML's own. S_FALSE (someone, a DLL
// loaded early, made the apartment already) counts as ours to leave too.
// RPC_E_CHANGED_MODE (the thread is in the multithreaded apartment already)
// or a failure leave the program running without it: the shell then starts
// what it can, and what it cannot start is reported where it is started.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

int RunProgram(HINSTANCE instance) {
  StartupMark("entry");
  // Before any window and shell call, and left after every one of them.
  const ComApartment apartment;
  StartupMark("COM");
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  StartupMark("common controls");

  ForwardingBoxes reportBoxes;
  ErrorReport report(reportBoxes, &ShowBareErrorBox);

  Win32Application app(report, "Kolvareno");
  Win32MessageBoxes boxes(app.Handle());
  reportBoxes.SetTarget(&boxes);
  // Drawn at each size the system asks for, when first asked.
  app.SetStateIconSource([instance](int index, int size) { return LoadStateIcon(instance, index, size); });
  StartupMark("application window, state pictures");

  Win32Clock clock;
  Win32ProcessLauncher launcher(app.Handle());
  Win32FileProbe files;
  Win32FileContentReader contents;
  Win32BackupStore backups(contents);
  Win32ProfileStore profiles;
  const std::string programPath = ProgramPath();
  Win32ShellLinkOpener links(app.Handle());
  Win32HelpWindow help(report, contents, links, programPath);
  // The tray icon, set as the main window stores it. Its start-up tick is
  // held back until the start-up sequence below has ended: the sequence's
  // boxes dispatch messages, and the tick must act on the value that the
  // sequence computes for it, not on the stored one.
  Win32TrayAppWindow trayWindow(app);
  Win32NotifyIconShell shell;
  Win32ApplicationTimers trayTimers(app, /*ticking=*/false);
  TSysTrayIcon tray(trayWindow, shell, std::make_unique<Win32TrayIconImage>(), trayTimers);
  tray.SetFlags(7);
  tray.SetHint("Kolvareno");
  tray.SetHideOnMinimze(true);
  tray.SetIconOnMinimze(true);
  tray.SetStartMinimized(true);  // the start-up overwrites it
  app.SetStateIconListener([&tray](HICON icon) { tray.SetIcon(ToTrayIconHandle(icon)); });
  // Every box from here on, the general error report's too, brings the
  // program's button back and is announced by the tray icon.
  AnnouncedBoxes announcedBoxes(boxes, tray);
  reportBoxes.SetTarget(&announcedBoxes);
  struct BoxesReset {
    ForwardingBoxes& reportBoxes;
    MessageBoxes& boxes;
    ~BoxesReset() { reportBoxes.SetTarget(&boxes); }
  } boxesReset{reportBoxes, boxes};
  struct ListenerReset {
    Win32Application& app;
    ~ListenerReset() { app.SetStateIconListener(nullptr); }
  } listenerReset{app};
  Win32MessagePump pump(app);
  Win32DdeClientConv dde;
  const Win32ErpCodePage erp;
  JobServices services{app,  announcedBoxes, clock, launcher, files,       contents,
                       backups, profiles, help,  tray,     pump, dde, erp, programPath,
                       CommandLineParametersFromPlatform()};

  // Declared after the application: owned windows must go before their owner.
  StartupMark("services, tray component");
  Win32MainWindow mainWindow(report, app, links);
  mainWindow.Create();
  tray.SetPopUpMenu(&mainWindow.PopupMenu1());
  // Declared after the main window: the job goes first, and the window's
  // callbacks with it.
  ControlsJobView view(mainWindow.Controls(), app);
  TFmKolvareno job(view, services);
  mainWindow.SetOnCommand([&job](JobEvent event) { job.Handle(event); });
  mainWindow.SetOnActivate([&job] { job.FormActivate(); });
  // The task-bar button's Close is the close box too.
  const MessageHookId closeHook = app.AddMessageHook([&job](UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_CLOSE) return false;
    job.Handle(JobEvent::Discard);
    result = 0;
    return true;
  });
  // The Windows session's end. The system sends both messages to every
  // top-level window of ours; the main and the help window hand them on to
  // the application window, so this hook answers for all of them. Asking
  // the job again is harmless, but once the session ends the run is over:
  // the other windows' turns answer at once. The icon goes before the
  // answer, on every way out, since the process may be ended right after.
  bool sessionEnded = false;
  const MessageHookId sessionHook = app.AddMessageHook(
      [&job, &tray, &sessionEnded](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message == WM_QUERYENDSESSION) {
          result = job.QueryEndSession() ? TRUE : FALSE;
          return true;
        }
        if (message != WM_ENDSESSION) return false;
        result = 0;
        if (!wParam) {
          job.EndSession(false);
        } else if (!sessionEnded) {
          sessionEnded = true;
          const ScopeExit iconOut([&tray] { tray.Withdraw(); });
          job.EndSession(true);
        }
        return true;
      });
  struct CallbacksReset {
    Win32MainWindow& window;
    Win32Application& app;
    MessageHookId closeHook;
    MessageHookId sessionHook;
    ~CallbacksReset() {
      window.SetOnCommand(nullptr);
      window.SetOnActivate(nullptr);
      app.RemoveMessageHook(closeHook);
      app.RemoveMessageHook(sessionHook);
    }
  } callbacksReset{mainWindow, app, closeHook, sessionHook};
  // The start-up's errors are reported here; the program goes on with what
  // the start-up did.
  report.Guard([&job] { job.FormCreate(); });
  help.Create(app.Handle());
  app.AddDialogWindow(help.Handle());
  StartupMark("help window");
  trayTimers.StartTicking();
  const int quitCode = app.Run(mainWindow.FirstShowCommand());
  tray.SetPopUpMenu(nullptr);  // the menu goes with the main window
  return quitCode;
}

}  // namespace
}  // namespace kolvareno

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    return kolvareno::RunProgram(instance);
  } catch (const std::exception& error) {
    // Only the building of the windows can get here: without them there is
    // no program to go on with.
    kolvareno::ShowMessageBoxString(nullptr, kolvareno::ErrorReportText(error.what()), "Kolvareno",
                                    MB_OK | MB_ICONSTOP | MB_TOPMOST | MB_SETFOREGROUND);
    return 1;
  }
}
