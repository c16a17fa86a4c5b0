// What every fuzz target checks its promises with. A broken promise names
// itself on stderr and aborts, which libFuzzer reports as a crash and keeps
// the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kolvareno::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace kolvareno::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::kolvareno::fuzz::Fail(#condition, __FILE__, __LINE__))
