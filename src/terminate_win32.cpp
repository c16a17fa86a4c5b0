// What the program prints when an exception ends it. libstdc++'s own handler
// says the same, but it names the exception's type through its demangler,
// which alone is a tenth of the program; the type's mangled name, which
// c++filt reads, tells a developer as much. The program has no console, so
// the text reaches only a parent that reads its standard error; abort()
// then ends it as before.
//
// Defined here, in an object of the program's own, the name is taken before
// the linker would look for it in libstdc++.
#include <exception>  // says which standard library this is

#if defined(__GLIBCXX__)

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  static bool terminating = false;
  if (terminating) {
    std::fputs("terminate called recursively\n", stderr);
    std::abort();
  }
  terminating = true;
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) {
    std::fputs("terminate called without an active exception\n", stderr);
    std::abort();
  }
  const char* name = type->name();
  if (*name == '*') ++name;  // a type local to its object
  std::fputs("terminate called after throwing an instance of '", stderr);
  std::fputs(name, stderr);
  std::fputs("'\n", stderr);
  try {
    throw;
  } catch (const std::exception& error) {
    std::fputs("  what():  ", stderr);
    std::fputs(error.what(), stderr);
    std::fputs("\n", stderr);
  } catch (...) {
  }
  std::abort();
}

}  // namespace __gnu_cxx

#endif
