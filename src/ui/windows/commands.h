// Every place the main window's commands are chosen from: the five buttons,
// the main menu MainMenu1 and the tray icon's popup menu PopupMenu1. Each
// control or menu item leads to exactly one command, which the window hands
// to the job.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "job/job_phase.h"

namespace kolvareno {

// The command of a button or menu item id (control_ids.h); nothing for any
// other id.
std::optional<JobEvent> CommandForId(int id);

// One item of a menu as it is built: its caption with the accelerator's "&",
// and its id; an id of 0 is a separator.
struct MenuItemLayout {
  std::string caption;
  int id = 0;
};

struct MenuGroupLayout {
  std::string caption;
  std::vector<MenuItemLayout> items;
};

// The main menu bar, group by group, and the tray icon's popup menu.
const std::vector<MenuGroupLayout>& MainMenuLayout();
const std::vector<MenuItemLayout>& PopupMenuLayout();

}  // namespace kolvareno
