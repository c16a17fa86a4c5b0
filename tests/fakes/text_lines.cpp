/*
 * Walks the text once and closes a line at each line end, so blank lines are kept: "a\n\nb" gives
 * "a", "" and "b".
 */
#include "fakes/text_lines.h"

namespace kolvareno::fakes {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace kolvareno::fakes
