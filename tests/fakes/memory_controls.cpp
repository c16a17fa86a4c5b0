#include "fakes/memory_controls.h"

#include "ui/windows/main_window_controls.h"

namespace kolvareno::fakes {
namespace {

template <typename Memory, typename Interface>
Interface* Make(std::vector<std::unique_ptr<Interface>>& store) {
  // Each control has its own heap allocation, so its address stays valid when the vector grows.
  store.push_back(std::make_unique<Memory>());
  return store.back().get();
}

}  // namespace

MemoryControls::MemoryControls() {
  for (const MainControl& row : MainWindowControls()) {
    if (row.textSetting) pointers_.textSettings.push_back({Make<MemoryTextField>(fields_), row.textSetting, row.readOnly});
    if (row.textSlot) pointers_.*row.textSlot = Make<MemoryTextField>(fields_);
    if (row.checkSetting) pointers_.checkSettings.push_back({Make<MemoryCheckBox>(checks_), row.checkSetting});
    if (row.labelSlot) pointers_.*row.labelSlot = Make<MemoryLabel>(labels_);
    if (row.logSlot) pointers_.*row.logSlot = Make<MemoryLogBox>(logs_);
  }
  pointers_.Timer1 = &timer;
  pointers_.Self = &window;
}

}  // namespace kolvareno::fakes
