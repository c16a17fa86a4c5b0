#include "job/save_in_progress.h"

namespace kolvareno {

SaveLook SaveInProgress::Look(bool heldForWriting, const FileStamp& stamp, std::uint64_t nowMs) {
  if (!heldForWriting) {
    waiting_ = false;
    return {SaveProgress::Whole, false};
  }
  // A save already let go as left open stays whole: the next write-back of
  // it, or the one the end handling waited for, does not wait again.
  if (leftOpen_ && *leftOpen_ == stamp) return {SaveProgress::LeftOpen, false};
  // What the file looked like before this wait is not known: its stillness
  // is counted from the first look.
  if (!waiting_ || stamp != lastStamp_) stillSinceMs_ = nowMs;
  if (!waiting_) told_ = false;
  waiting_ = true;
  lastStamp_ = stamp;
  if (nowMs - stillSinceMs_ >= kHeldOpenStillMs) {
    waiting_ = false;
    leftOpen_ = stamp;
    return {SaveProgress::LeftOpen, true};
  }
  const bool tell = !told_;
  told_ = true;
  return {SaveProgress::Writing, tell};
}

}  // namespace kolvareno
