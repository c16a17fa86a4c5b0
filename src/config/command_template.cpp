/*
 * Trims a stored command template and encloses it in double quotes: ` cmd ?"` becomes `"cmd ?"`.
 */
#include "config/command_template.h"

#include "config/ascii_text.h"

namespace kolvareno {

std::string NormalizeCommandTemplate(const std::string& stored) {
  std::string text = TrimBlanksAndControls(stored);
  if (text.empty()) return text;
  if (text.front() != '"') text.insert(text.begin(), '"');
  if (text.back() != '"') text += '"';
  return text;
}

}  // namespace kolvareno
