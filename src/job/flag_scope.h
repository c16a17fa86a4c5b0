// Sets a flag for the length of a scope and clears it on every way out, an
// error report's included, so that a guard can never stay stuck.
#pragma once

namespace kolvareno {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace kolvareno
