#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "ui/names/control_ids.h"
#include "ui/windows/main_window_controls.h"

namespace kolvareno {
namespace {

std::string NameOf(int id) {
  const MainControlRange rows = MainWindowControls();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) return AccessibleName(rows, i);
  ADD_FAILURE() << "no control " << id;
  return std::string();
}

// A screen reader must be able to tell every field from every other one.
TEST(AccessibleNames, EveryFieldAndCheckBoxHasANameOfItsOwn) {
  const MainControlRange rows = MainWindowControls();
  std::set<std::string> names;
  int fields = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlKind kind = rows[i].kind;
    if (kind != ControlKind::TextField && kind != ControlKind::ComboBox && kind != ControlKind::LogBox &&
        kind != ControlKind::CheckBox)
      continue;
    ++fields;
    const std::string name = AccessibleName(rows, i);
    EXPECT_FALSE(name.empty()) << "control " << rows[i].id;
    EXPECT_EQ(name.find('&'), std::string::npos) << name;
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
  }
  EXPECT_GE(fields, 18);  // the table's text fields, combo box, log box and check boxes
}

TEST(AccessibleNames, AreTheLabelsBeforeTheFieldsOrTheFieldsOwn) {
  const struct {
    int id;
    const char* name;
  } cases[] = {
      {IdEdFile, "bearbeitete Datei"},      {IdEdEdit, "aufgerufener Editor"},
      {IdEdEdparam, "Parameter des Editors"},  // no label of its own
      {IdEdActuDat, "Aktualisierung"},      {IdCB_DDEMode, "DDE"},
      {IdMoLog, "Log"},                     {IdCBAutoUpdate, "AutoUpdate"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.id), c.name) << c.id;
}

}  // namespace
}  // namespace kolvareno
