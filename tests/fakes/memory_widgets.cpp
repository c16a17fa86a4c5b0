/*
 * Calls the stored handlers directly, so a text change or a due tick returns only after they
 * finish.
 */
#include "fakes/memory_widgets.h"

namespace kolvareno::fakes {

void MemoryTextField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (onChange_) onChange_();
}

bool MemoryTimer::Tick() {
  if (!enabled_ || interval_ <= 0 || !onTick_) return false;
  onTick_();
  return true;
}

}  // namespace kolvareno::fakes
