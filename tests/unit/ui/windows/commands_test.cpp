#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fakes/runner_job.h"
#include "ui/names/control_ids.h"
#include "ui/windows/commands.h"

namespace kolvareno {
namespace {

using fakes::RunnerJob;

// A job with an editor, a runner and a file, so that each command leaves a
// trace of its own in the journal.
struct CommandJob : RunnerJob {
  CommandJob() : RunnerJob("C:\\Temp\\abas.txt") {
    Edit([](JobSettings& s) { s.editor = "C:\\Editor\\edit.exe"; });
    NextRunner();
  }

  // What the command did, told from the outside: which programs it started,
  // whether it ended the run, showed the help or wrote the settings.
  std::string Effect() const {
    std::vector<std::string> parts;
    for (const auto& launch : launcher.launches)
      parts.push_back(launch.program == "C:\\Editor\\edit.exe" ? "editor" : "runner");
    if (std::count(journal.begin(), journal.end(), "help")) parts.push_back("help");
    if (!profiles.files.empty()) parts.push_back("saved");
    if (app.quitRequests) parts.push_back("quit");
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return joined;
  }
};

TEST(Commands, EveryButtonAndMenuItemRunsItsCommandAndNothingElse) {
  const struct Case {
    int id;
    const char* effect;
  } cases[] = {
      {IdBtOpen, "editor"},          {IdMenuOpen, "editor"},          {IdPopupOpen, "editor"},
      {IdBtReWrite, "runner"},       {IdMenuReWrite, "runner"},       {IdPopupReWrite, "runner"},
      {IdBtReady, "runner quit"},    {IdMenuReady, "runner quit"},    {IdPopupReady, "runner quit"},
      // Verwerfen ends the run and does nothing else, from all three places.
      {IdBtAbort, "quit"},           {IdMenuDiscard, "quit"},         {IdPopupDiscard, "quit"},
      {IdBtSavePrm, "saved"},        {IdMenuSaveSettings, "saved"},   {IdPopupSaveSettings, "saved"},
      {IdMenuHelp, "help"},          {IdPopupHelp, "help"},
  };
  for (const Case& c : cases) {
    CommandJob f;
    const std::optional<JobEvent> command = CommandForId(c.id);
    ASSERT_TRUE(command) << c.id;
    f.job->Handle(*command);
    EXPECT_EQ(f.Effect(), c.effect) << c.id;
  }
  // Ids that are neither buttons nor menu items run nothing.
  for (int id : {0, int{IdEdFile}, int{IdMoLog}, int{IdTimer1}}) EXPECT_FALSE(CommandForId(id)) << id;
}

TEST(Commands, BothMenusOfferEveryCommandAndEveryItemIsBound) {
  const auto commandsOf = [](const std::vector<MenuItemLayout>& items, std::set<JobEvent>& found) {
    for (const MenuItemLayout& item : items) {
      if (item.id == 0) continue;  // a separator
      const std::optional<JobEvent> command = CommandForId(item.id);
      ASSERT_TRUE(command) << item.caption;
      found.insert(*command);
    }
  };
  const std::set<JobEvent> all = {JobEvent::Open,    JobEvent::ReWrite,      JobEvent::Ready,
                                    JobEvent::Discard, JobEvent::SaveSettings, JobEvent::Help};
  std::set<JobEvent> inMainMenu, inPopup;
  for (const MenuGroupLayout& group : MainMenuLayout()) commandsOf(group.items, inMainMenu);
  commandsOf(PopupMenuLayout(), inPopup);
  EXPECT_EQ(inMainMenu, all);
  EXPECT_EQ(inPopup, all);
}

}  // namespace
}  // namespace kolvareno
