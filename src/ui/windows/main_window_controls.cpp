#include "ui/windows/main_window_controls.h"

#include <iterator>
#include <string>

#include "ui/names/control_ids.h"
#include "ui/names/resource_ids.h"

namespace kolvareno {
namespace {

constexpr int kFieldHeight = 21;
constexpr int kCheckHeight = 17;
constexpr int kLabelHeight = 13;
// Buttons span 315 to 340, 13 above the bottom of the 353-high design client.
constexpr int kButtonTop = 315;
constexpr int kButtonHeight = 25;

using Slots = JobControlPointers;

constexpr MainControl Button(int id, const char* caption, int left, int width, int pictureId, const char* hint,
                   bool isDefault = false) {
  MainControl c{ControlKind::Button, id, caption, {left, kButtonTop, width, kButtonHeight, Anchor::FollowBottom}, hint};
  c.pictureId = pictureId;
  // Enter outside the buttons is answered by DefaultButtonId, which names IdBtOpen itself, so
  // moving this flag to another row means changing that method too.
  c.isDefault = isDefault;
  return c;
}

// A label stands two pixels below the top of its field.
constexpr MainControl LabelAt(const char* text, int left, int fieldTop, int width, Anchor anchor = Anchor::TopLeft,
                    const char* hint = "") {
  // With fieldTop 40 the label runs from 42 to 55, inside the field's 40 to 61. The hint may be
  // empty but not null, since AddControls and AddHints read its first character.
  return {ControlKind::Label, kLabelId, text, {left, fieldTop + 2, width, kLabelHeight, anchor}, hint};
}

using Text = std::string JobSettings::*;

// A field that holds a setting.
constexpr MainControl Field(int id, Placement place, bool readOnly, FieldColour colour, Text setting,
                            const char* hint = "") {
  place.height = kFieldHeight;
  MainControl c{ControlKind::TextField, id, "", place, hint};
  c.readOnly = readOnly;
  c.colour = colour;
  c.textSetting = setting;
  return c;
}

constexpr MainControl Editable(int id, Placement place, Text setting, const char* hint = "") {
  return Field(id, place, false, FieldColour::Normal, setting, hint);
}

// A setting the ERP fills, shown in the window's colour and protected from
// typing (the debug switch lifts the protection).
constexpr MainControl Protected(int id, Placement place, Text setting, const char* hint = "") {
  return Field(id, place, true, FieldColour::BtnFace, setting, hint);
}

// What the job shows, in the window's colour; nobody types there.
constexpr MainControl Display(int id, Placement place, TextField* Slots::*slot, const char* hint = "") {
  MainControl c = Field(id, place, true, FieldColour::BtnFace, nullptr, hint);
  c.textSlot = slot;
  return c;
}

// A field with no label just before it, named for a screen reader all the
// same: the editor's parameters sit beside the editor's field, whose label
// a reader would otherwise give them too.
constexpr MainControl Named(MainControl c, const char* name) {
  c.name = name;
  return c;
}

constexpr MainControl Check(int id, const char* caption, int top, bool JobSettings::*setting, const char* hint) {
  MainControl c{ControlKind::CheckBox, id, caption, {395, top, 81, kCheckHeight, Anchor::FollowRight}, hint};
  c.checkSetting = setting;
  return c;
}

// Written out instead of using LabelAt because the job changes this label, which therefore needs
// an id and a slot of its own. Its top of 114 is the 112 of the EdZFOP line plus the usual two
// pixels.
constexpr MainControl HandleLabel() {
  MainControl c{ControlKind::Label, IdLbEdHandle, "0", {395, 114, 81, kLabelHeight, Anchor::FollowRight}, ""};
  c.labelSlot = &Slots::LbEdHandle;
  return c;
}

// AddControls copies entries until it meets the null, so new modes go in front of it.
constexpr const char* kDdeModes[] = {"kein", "ddesrvname", "mandant", nullptr};

constexpr MainControl DdeModeCombo() {
  MainControl c = Field(IdCB_DDEMode, {392, 208, 65, 0, Anchor::FollowRight}, false, FieldColour::Normal,
                        &JobSettings::ddeMode, "DDE benutzen");
  c.kind = ControlKind::ComboBox;
  c.items = kDdeModes;
  return c;
}

constexpr MainControl LogBoxRow() {
  // Ends at 232 + 75 = 307, eight above the buttons.
  MainControl c{ControlKind::LogBox, IdMoLog, "", {112, 232, 369, 75, Anchor::Grow}, ""};
  c.logSlot = &Slots::MoLog;
  return c;
}

constexpr MainControl kTable[] = {
    Button(IdBtAbort, "&Verwerfen", 8, 89, IDI_BT_ABORT,
           "Kolvareno beenden, Schlussprogramm und  Aktualisierungsprogramm werden NICHT aufgerufen"),
    Button(IdBtOpen, "&Öffnen", 104, 89, IDI_BT_YES, "Bearbeitungsprogramm aufrufen", true),
    Button(IdBtReWrite, "&Aktualisieren", 200, 89, IDI_BT_RETRY, "Aktualisierungsprogramm wird aufgerufen"),
    Button(IdBtReady, "&Fertig", 296, 89, IDI_BT_IGNORE,
           "Kolvareno beenden, Schlussprogramm und ggf. Aktualisierungsprogramm werden aufgerufen"),
    Button(IdBtSavePrm, "&Parameter", 392, 85, IDI_BT_ALL, "Standardparameter speichern"),
    LabelAt("bearbeitete &Datei", 8, 40, 103),
    Editable(IdEdFile, {112, 40, 273, 0, Anchor::Widen}, &JobSettings::file,
             "Zur Bearbeitung übergebene (temporäre) Datei"),
    Check(IdCbAutoOpen, "auto. &öffnen", 40, &JobSettings::autoOpen,
          "das Bearbeitungsprogramm wird automatisch gestartet"),
    LabelAt("Dateidatum", 8, 64, 103),
    // As wide as its twin EdActuDat, so that the whole date shows; the
    // label beside it moves right by as much.
    Display(IdEdFileDat, {112, 64, 97, 0, Anchor::Widen}, &Slots::EdFileDat, "aktuelles Dateidatum"),
    LabelAt("Aktualisierung", 216, 64, 70, Anchor::FollowRight),
    Display(IdEdActuDat, {288, 64, 97, 0, Anchor::FollowRight}, &Slots::EdActuDat, "zuletzt aktualisiert"),
    Check(IdCBAutoUpdate, "Auto&Update", 64, &JobSettings::autoUpdate,
          "Änderungen der temp. Datei werden automatisch zurückgeschrieben"),
    LabelAt("aufgerufener &Editor", 8, 88, 103),
    Editable(IdEdEdit, {112, 88, 273, 0, Anchor::Widen}, &JobSettings::editor, "Programm zum Bearbeiten der Datei"),
    Named(Editable(IdEdEdparam, {395, 88, 81, 0, Anchor::FollowRight}, &JobSettings::editorParameters),
          "Parameter des Editors"),
    LabelAt("&Aktualisier-FOP", 8, 112, 103),
    Protected(IdEdZFOP, {112, 112, 273, 0, Anchor::Widen}, &JobSettings::writeBackFop,
            "dieses Programm (FOP) schreibt die temoräre Datei zurück"),
    HandleLabel(),
    LabelAt("&Schluss-FOP", 8, 136, 103),
    Protected(IdEdSFOP, {112, 136, 273, 0, Anchor::Widen}, &JobSettings::finalFop,
            "dieses Programm (FOP) wird beim Ende des Bearbeitungsprogramms aufgerufen"),
    Check(IdCbSaveExit, "Sicher&n Exit", 136, &JobSettings::saveExit,
          "Bei Ende des Bearbeitungsprogramms auch Aktualisierungsprogramm starten"),
    LabelAt("&FOP-Start", 8, 160, 103),
    Protected(IdEdRunFOP, {112, 160, 273, 0, Anchor::Widen}, &JobSettings::fopTemplate,
            "mti diesem Kommando werden FOPs gestartet"),
    Check(IdCbAutoExit, "AutoE&xit", 160, &JobSettings::autoExit,
          "Bei Ende des Bearbeitungsprogramms auch Kolvareno beenden"),
    LabelAt("Aufruf Abas (&rungui)", 8, 184, 103),
    Protected(IdEdRunGUI, {112, 184, 273, 0, Anchor::Widen}, &JobSettings::runner,
            "GUI-Programm zum Ausführen von Abas-Kommandos"),
    Check(IdCbMinimized, "&minimiert", 184, &JobSettings::minimized, "Kolvareno minimiert starten"),
    LabelAt("mehr &Parm (Mandant)", 8, 208, 103),
    Protected(IdEdMandant, {112, 208, 89, 0, Anchor::Widen}, &JobSettings::mandant, "weitere Parameter (z.B. Mandant)"),
    LabelAt("DDE &Server", 208, 208, 78, Anchor::FollowRight, "DDE-Servername"),
    Field(IdEdDDESrv, {288, 208, 97, 0, Anchor::FollowRight}, false, FieldColour::BtnFace, &JobSettings::ddeServer),
    LabelAt("&DDE", 456, 208, 28, Anchor::FollowRight),
    DdeModeCombo(),
    LabelAt("Log", 8, 232, 103),
    LogBoxRow(),
    {ControlKind::Logo, IdMainLogo, "", {8, 0, 97, 41, Anchor::TopLeft}, ""},
    {ControlKind::Link, IdMainLink, "", {336, 8, 105, 17, Anchor::FollowRight}, ""},
};

}  // namespace

// The table lives as long as the program, so the returned pointers stay valid, and repeated calls
// give the same rows under the same indexes.
MainControlRange MainWindowControls() { return {std::begin(kTable), std::end(kTable)}; }

namespace {

std::string WithoutAccelerator(const char* text) {
  std::string shown;
  for (const char* c = text; *c; ++c) {
    if (*c == '&' && c[1] != '\0') ++c;  // "&&" shows one "&"
    shown += *c;
  }
  return shown;
}

}  // namespace

std::string AccessibleName(MainControlRange rows, std::size_t index) {
  const MainControl& row = rows[index];
  switch (row.kind) {
    case ControlKind::TextField:
    case ControlKind::ComboBox:
    case ControlKind::LogBox:
      if (row.name) return WithoutAccelerator(row.name);
      if (index > 0 && rows[index - 1].kind == ControlKind::Label) return WithoutAccelerator(rows[index - 1].text);
      return std::string();
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::Label:
      return WithoutAccelerator(row.text);
    case ControlKind::Logo:
    case ControlKind::Link:
      break;
  }
  return std::string();
}

}  // namespace kolvareno
