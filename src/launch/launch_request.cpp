#include "launch/launch_request.h"

namespace kolvareno {

std::string DirectoryPart(const std::string& name) {
  const std::string::size_type last = name.find_last_of("\\:");
  if (last == std::string::npos) return std::string();
  return name.substr(0, last + 1);
}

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
  request.directory = DirectoryPart(request.file);
  return request;
}

}  // namespace kolvareno
