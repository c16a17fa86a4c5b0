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
  IdMainLogo,
  IdMainLink,
  // The help window's controls.
  IdMmHelp = 201,
  IdBtOKHelp,
  IdHelpLogo,
  IdHelpLink,
  // Not a control: the watch timer's id on the main window.
  IdTimer1 = 1,
};

// The items of the main menu MainMenu1 and of the tray icon's PopupMenu1.
enum MenuId : int {
  IdMenuOpen = 301,     // ffnen3
  IdMenuReWrite,        // Aktualisieren2
  IdMenuReady,          // Fertig2
  IdMenuDiscard,        // Verwerfen2
  IdMenuSaveSettings,   // speichern1
  IdMenuHelp,           // Hilfe2
  IdPopupOpen = 401,    // ffnen1
  IdPopupReWrite,       // Aktualisieren1
  IdPopupReady,         // Fertig1
  IdPopupDiscard,       // Verwerfen1
  IdPopupSaveSettings,  // Parameter1
  IdPopupHelp,          // Hilfe1
};

}  // namespace kolvareno
