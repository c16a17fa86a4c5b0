// What LaunchProgram asks the shell for, decided apart from the shell call so
// that the choice of verb, file, parameters and directory can be checked
// without Windows.
#pragma once

#include <string>

namespace kolvareno {

struct LaunchRequest {
  std::string verb;        // "open" for a program, "edit" for a document
  std::string file;        // the program, or the document
  std::string parameters;  // the program's command-line tail; empty for "edit"
  std::string directory;   // where the process starts; empty: the current one
};

// With a program: open it with `parameters` as its tail, unchanged. With an
// empty program: edit `parameters` as a document name, with no tail.
LaunchRequest MakeLaunchRequest(const std::string& program, const std::string& parameters);

}  // namespace kolvareno
