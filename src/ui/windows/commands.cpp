#include "ui/windows/commands.h"

#include "ui/names/control_ids.h"

namespace kolvareno {

namespace {

struct Binding {
  int id;
  JobEvent command;
};

// BtAbort, Verwerfen1 and Verwerfen2 are three ways to the same discard: a
// menu item that looks like a command and does nothing would leave the user
// wondering whether the job was discarded.
constexpr Binding kBindings[] = {
    {IdBtOpen, JobEvent::Open},
    {IdMenuOpen, JobEvent::Open},
    {IdPopupOpen, JobEvent::Open},
    {IdBtReWrite, JobEvent::ReWrite},
    {IdMenuReWrite, JobEvent::ReWrite},
    {IdPopupReWrite, JobEvent::ReWrite},
    {IdBtReady, JobEvent::Ready},
    {IdMenuReady, JobEvent::Ready},
    {IdPopupReady, JobEvent::Ready},
    {IdBtAbort, JobEvent::Discard},
    {IdMenuDiscard, JobEvent::Discard},
    {IdPopupDiscard, JobEvent::Discard},
    {IdBtSavePrm, JobEvent::SaveSettings},
    {IdMenuSaveSettings, JobEvent::SaveSettings},
    {IdPopupSaveSettings, JobEvent::SaveSettings},
    {IdMenuHelp, JobEvent::Help},
    {IdPopupHelp, JobEvent::Help},
};

}  // namespace

std::optional<JobEvent> CommandForId(int id) {
  for (const Binding& binding : kBindings)
    if (binding.id == id) return binding.command;
  return std::nullopt;
}

// Built at the first call and kept until the program ends, so callers may hold the reference.
const std::vector<MenuGroupLayout>& MainMenuLayout() {
  static const std::vector<MenuGroupLayout> layout = {
      {"&Datei",
       {{"&Öffnen", IdMenuOpen},
        {"&Aktualisieren", IdMenuReWrite},
        {"&Fertig", IdMenuReady},
        {"", 0},
        {"&Verwerfen", IdMenuDiscard}}},
      {"&Parameter", {{"&speichern", IdMenuSaveSettings}}},
      {"&?", {{"&Hilfe", IdMenuHelp}}},
  };
  return layout;
}

const std::vector<MenuItemLayout>& PopupMenuLayout() {
  static const std::vector<MenuItemLayout> layout = {
      {"&Öffnen", IdPopupOpen},
      {"&Aktualisieren", IdPopupReWrite},
      {"&Fertig", IdPopupReady},
      {"", 0},
      {"&Verwerfen", IdPopupDiscard},
      {"", 0},
      {"&Parameter", IdPopupSaveSettings},
      {"", 0},
      {"&Hilfe", IdPopupHelp},
  };
  return layout;
}

}  // namespace kolvareno
