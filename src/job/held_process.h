// A process handle that the job holds for a while, given back to the
// platform on every way out: the process itself runs on.
#pragma once

#include <utility>

#include "launch/process_launcher.h"

namespace kolvareno {

class HeldProcess {
 public:
  HeldProcess() = default;
  HeldProcess(ProcessLauncher& launcher, ProcessHandle handle) : launcher_(&launcher), handle_(handle) {}
  ~HeldProcess() { Reset(); }
  HeldProcess(HeldProcess&& other) noexcept
      : launcher_(other.launcher_), handle_(std::exchange(other.handle_, 0)) {}
  HeldProcess& operator=(HeldProcess&& other) noexcept {
    if (this != &other) {
      Reset();
      launcher_ = other.launcher_;
      handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
  }
  HeldProcess(const HeldProcess&) = delete;
  HeldProcess& operator=(const HeldProcess&) = delete;

  ProcessHandle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }

 private:
  void Reset() {
    if (handle_ != 0) launcher_->ReleaseProcess(std::exchange(handle_, 0));
  }

  ProcessLauncher* launcher_ = nullptr;
  ProcessHandle handle_ = 0;
};

}  // namespace kolvareno
