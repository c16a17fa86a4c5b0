// Work that must happen when a scope is left: on every way out, or only when
// an error unwinds it, so that the job's state is sound whatever a step
// ended with, without catching and rethrowing.
#pragma once

#include <exception>
#include <utility>

namespace kolvareno {

template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

// Runs the action only when the scope is left by an exception.
template <typename Action>
class OnUnwind {
 public:
  explicit OnUnwind(Action action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
  ~OnUnwind() {
    if (std::uncaught_exceptions() > exceptions_) action_();
  }
  OnUnwind(const OnUnwind&) = delete;
  OnUnwind& operator=(const OnUnwind&) = delete;

 private:
  Action action_;
  int exceptions_;
};

}  // namespace kolvareno
