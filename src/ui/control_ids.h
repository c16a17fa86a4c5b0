// Identifiers of the windows' controls and the windows' class names.
// The window uses them to build and address its controls; the tests that run
// the program under Wine use them to read the controls from outside.
#pragma once

namespace kolvareno {

constexpr const char* kAppWindowClass = "TApplication";
constexpr const char* kMainWindowClass = "TFmKolvareno";
constexpr const char* kHelpWindowClass = "TFmHelp";

enum ControlId : int {
  IdEdFile = 101,
  IdEdFileDat,
  IdEdActuDat,
  IdEdEdit,
  IdEdEdparam,
  IdEdZFOP,
  IdEdSFOP,
  IdEdRunFOP,
  IdEdRunGUI,
  IdEdMandant,
  IdEdDDESrv,
  IdCB_DDEMode,
  IdCbAutoOpen,
  IdCBAutoUpdate,
  IdCbAutoExit,
  IdCbSaveExit,
  IdCbMinimized,
  IdLbEdHandle,
  IdMoLog,
  IdBtAbort,
  IdBtOpen,
  IdBtReWrite,
  IdBtReady,
  IdBtSavePrm,
  // The help window's controls.
  IdMmHelp = 201,
  IdBtOKHelp,
  IdHelpLogo,
  IdHelpLink,
  // Not a control: the watch timer's id on the main window.
  IdTimer1 = 1,
};

// The main menu's commands.
enum MenuId : int {
  IdMenuOpen = 301,     // ffnen3
  IdMenuReWrite,        // Aktualisieren2
  IdMenuReady,          // Fertig2
  IdMenuDiscard,        // Verwerfen2: bound to nothing
  IdMenuSaveSettings,   // speichern1
  IdMenuHelp,           // Hilfe2
};

}  // namespace kolvareno
