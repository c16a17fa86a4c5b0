/*
 * An empty program name alone decides between opening a program and editing a document.
 */
#include "launch/launch_request.h"

#include "base/path_parts.h"

namespace kolvareno {

LaunchRequest MakeLaunchRequest(const std::string& program, const std::string& parameters) {
  LaunchRequest request;
  if (!program.empty()) {
    request.verb = "open";
    request.file = program;
    request.parameters = parameters;
  } else {
    request.verb = "edit";
    request.file = parameters;
  }
  // Follows both branches because the directory derives from the file they set.
  request.directory = DirectoryPart(request.file);
  return request;
}

}  // namespace kolvareno
