// The controls of a window as the job sees them. The job's logic reads and
// writes the main window's fields only through these interfaces, so it runs
// against real Win32 controls in the program and against in-memory controls
// in the tests. Texts are UTF-8 strings throughout; the Win32 controls
// convert them to UTF-16 and back where they cross into the system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kolvareno {

// Background colours a text field can be drawn in.
enum class FieldColour {
  Normal,   // the platform's ordinary edit-field colour
  BtnFace,  // the window's own colour (read-only fields, the log)
  Red,      // the last-update field after a failed write-back
};

// A single-line text field; also the text part of a combo box.
class TextField {
 public:
  virtual ~TextField() = default;
  virtual std::string Text() const = 0;
  // Sets the text. The change handler runs only when the text differs from
  // what the field holds: setting the same text again is no change.
  virtual void SetText(const std::string& text) = 0;
  virtual bool ReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual FieldColour Colour() const = 0;
  virtual void SetColour(FieldColour colour) = 0;
  // Called on every change of the text, by the user's typing or by SetText.
  virtual void SetOnChange(std::function<void()> handler) = 0;
};

class CheckBox {
 public:
  virtual ~CheckBox() = default;
  virtual bool Checked() const = 0;
  // Sets the state. The change handler runs only when the state differs.
  virtual void SetChecked(bool checked) = 0;
  // Called on every change of the state, by the user's click or by
  // SetChecked.
  virtual void SetOnChange(std::function<void()> handler) = 0;
};

class Label {
 public:
  virtual ~Label() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// The multi-line, read-only log box: lines are only ever appended.
class LogBox {
 public:
  virtual ~LogBox() = default;
  // Appends one line at the end and scrolls it into view.
  virtual void AppendLine(const std::string& line) = 0;
  virtual std::vector<std::string> Lines() const = 0;
};

// A timer of the GUI thread. It ticks only while it is enabled and its
// interval is greater than 0; the first tick comes one interval after it was
// enabled, and at most one tick is ever pending.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Milliseconds. 0 or less gives no ticks at all.
  virtual std::int32_t Interval() const = 0;
  virtual void SetInterval(std::int32_t milliseconds) = 0;
  virtual void SetOnTick(std::function<void()> handler) = 0;
};

// The top-level window itself.
class Window {
 public:
  virtual ~Window() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Puts the window into its minimised state; a window not shown yet comes
  // up minimised.
  virtual void Minimize() = 0;
};

}  // namespace kolvareno
