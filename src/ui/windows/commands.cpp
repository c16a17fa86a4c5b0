/*
 * Maps button and menu item ids to job commands through one constant table, and holds the main
 * menu and the popup menu as data that uses the same ids. The two meet only through the id: a
 * layout gives an item its caption and id, the table gives that id its command. A new menu item
 * therefore needs an entry in both.
 */
#include "ui/windows/commands.h"

#include "ui/names/control_ids.h"

namespace kolvareno {

namespace {

struct Binding {
  int id;
  JobCommand command;
};

// BtAbort, Verwerfen1 and Verwerfen2 are three ways to the same discard: a
// menu item that looks like a command and does nothing would leave the user
// wondering whether the job was discarded.
constexpr Binding kBindings[] = {
    {IdBtOpen, JobCommand::Open},
    {IdMenuOpen, JobCommand::Open},
    {IdPopupOpen, JobCommand::Open},
    {IdBtReWrite, JobCommand::ReWrite},
    {IdMenuReWrite, JobCommand::ReWrite},
    {IdPopupReWrite, JobCommand::ReWrite},
    {IdBtReady, JobCommand::Ready},
    {IdMenuReady, JobCommand::Ready},
    {IdPopupReady, JobCommand::Ready},
    {IdBtAbort, JobCommand::Discard},
    {IdMenuDiscard, JobCommand::Discard},
    {IdPopupDiscard, JobCommand::Discard},
    {IdBtSavePrm, JobCommand::SaveSettings},
    {IdMenuSaveSettings, JobCommand::SaveSettings},
    {IdPopupSaveSettings, JobCommand::SaveSettings},
    {IdMenuHelp, JobCommand::Help},
    {IdPopupHelp, JobCommand::Help},
};

}  // namespace

// Searches the table from the top and stops at the first match, so an id listed twice would reach
// only its first command.
std::optional<JobCommand> CommandForId(int id) {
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
