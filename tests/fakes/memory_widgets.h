// In-memory controls: they hold what the job set and behave as the real
// controls do where the job relies on it (a change handler that does not run
// for the same text, a timer that only ticks when asked to).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/widgets.h"

namespace kolvareno::fakes {

class MemoryTextField : public TextField {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override;
  bool ReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  FieldColour Colour() const override { return colour_; }
  void SetColour(FieldColour colour) override { colour_ = colour; }
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
  // The text changes without a change notification, as a drop-down combo
  // box rewrites its edit part when its list closes.
  void RewriteSilently(const std::string& text) { text_ = text; }

 private:
  std::string text_;
  bool readOnly_ = false;
  FieldColour colour_ = FieldColour::Normal;
  std::function<void()> onChange_;
};

class MemoryCheckBox : public CheckBox {
 public:
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override {
    if (checked == checked_) return;
    checked_ = checked;
    if (onChange_) onChange_();
  }
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }

 private:
  bool checked_ = false;
  std::function<void()> onChange_;
};

class MemoryLabel : public Label {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

class MemoryLogBox : public LogBox {
 public:
  void AppendLine(const std::string& line) override { lines_.push_back(line); }
  std::vector<std::string> Lines() const override { return lines_; }

 private:
  std::vector<std::string> lines_;
};

class MemoryTimer : public Timer {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override { interval_ = milliseconds; }
  void SetOnTick(std::function<void()> handler) override { onTick_ = std::move(handler); }
  // Runs one tick as the platform would: only when the timer would tick.
  // Returns whether it ticked.
  bool Tick();

 private:
  bool enabled_ = false;
  std::int32_t interval_ = 1000;  // a fresh timer component's interval
  std::function<void()> onTick_;
};

class MemoryWindow : public Window {
 public:
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void Minimize() override { minimized = true; }
  bool minimized = false;

 private:
  std::string caption_ = "Kolvareno";
};

}  // namespace kolvareno::fakes
