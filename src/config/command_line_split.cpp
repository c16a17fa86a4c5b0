/*
 * Walks the command line once, character by character; a double quote only flips the grouping
 * state, so `ab" "cd` comes out as the single parameter `ab cd`.
 */
#include "config/command_line_split.h"

namespace kolvareno {

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> parameters;
  std::string current;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
    } else if (static_cast<unsigned char>(c) <= 32 && !quoted) {
      if (!current.empty()) parameters.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parameters.push_back(current);
  return parameters;
}

}  // namespace kolvareno
