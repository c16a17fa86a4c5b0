// The main window's controls, written once: the window creates them from
// this table in its order, which is also the Tab order (each label just
// before the field its accelerator leads to), gives each its hint, and hands
// the job the ones it works on. The tests give the job memory controls made
// from the same table.
#pragma once

#include <cstddef>
#include <string>

#include "base/widgets.h"
#include "ui/windows/job_controls.h"
#include "ui/widgets/placement.h"

namespace kolvareno {

// The main window's client area as designed at 96 pixels per inch (the
// outer size 497 x 399 with the standard frame and menu bar), and the
// smallest the user may drag it to (outer 497 x 322).
constexpr ClientSize kMainDesignClient{489, 353};
constexpr ClientSize kMainMinClient{489, 276};

enum class ControlKind { Button, Label, TextField, ComboBox, CheckBox, LogBox, Logo, Link };

// Plain data throughout, so that the table is built by the compiler, not
// at run time.
struct MainControl {
  ControlKind kind;
  int id;            // control_ids.h; kLabelId for the labels nobody addresses
  const char* text;  // caption; empty for fields
  Placement place;
  const char* hint;  // shown over the control; empty for none
  // Text fields and the combo box: whether the user may type, and the
  // colour they are drawn in.
  bool readOnly = false;
  FieldColour colour = FieldColour::Normal;
  // Buttons: the picture beside the caption (resource_ids.h), and whether
  // Enter presses it where the focus does not take Enter itself.
  int pictureId = 0;
  bool isDefault = false;
  const char* const* items = nullptr;  // the combo box's list, ending in a null
  // The setting the field, the combo box or the check box holds; null for
  // the rest. A new setting of the window is its row here.
  std::string JobSettings::*textSetting = nullptr;
  bool JobSettings::*checkSetting = nullptr;
  // The job's slot a display fills, by its kind; null for the rest.
  TextField* JobControlPointers::*textSlot = nullptr;
  Label* JobControlPointers::*labelSlot = nullptr;
  LogBox* JobControlPointers::*logSlot = nullptr;
  // The name a screen reader reads for a field that has no label just
  // before it; null where the label or the control's own text names it.
  const char* name = nullptr;
};

constexpr int kLabelId = -1;

struct MainControlRange {
  const MainControl* first;
  const MainControl* last;  // one past the end
  const MainControl* begin() const { return first; }
  const MainControl* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
  const MainControl& operator[](std::size_t i) const { return first[i]; }
};

// Every control of the main window, in creation and Tab order.
MainControlRange MainWindowControls();

// The name a screen reader reads for row `index` of `rows`, without the
// accelerator's "&": a field's (text field, combo box, log box) own name,
// else the text of the label just before it; a check box's, button's or
// label's own text. Empty for the pictures and the link, which the window
// names otherwise, and for a field with neither.
std::string AccessibleName(MainControlRange rows, std::size_t index);

}  // namespace kolvareno
