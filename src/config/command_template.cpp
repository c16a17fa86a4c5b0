#include "config/command_template.h"

namespace kolvareno {
namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) < 33; }

}  // namespace

std::string NormalizeCommandTemplate(const std::string& stored) {
  std::size_t begin = 0, end = stored.size();
  while (begin < end && IsBlankOrControl(stored[begin])) ++begin;
  while (end > begin && IsBlankOrControl(stored[end - 1])) --end;
  std::string text = stored.substr(begin, end - begin);
  if (text.empty()) return text;
  if (text.front() != '"') text.insert(text.begin(), '"');
  if (text.back() != '"') text += '"';
  return text;
}

}  // namespace kolvareno
