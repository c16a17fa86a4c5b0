/*
 * Scans the text once from left to right, taking one quoted or unquoted word per round.
 */
#include "config/mandant_words.h"

namespace kolvareno {
namespace {

bool IsSeparator(char c) {
  auto u = static_cast<unsigned char>(c);
  // Code 0 does not separate; it stays part of a word.
  return u >= 1 && u <= 32;
}

}  // namespace

std::vector<std::string> SplitMandantWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  const std::size_t end = text.size();
  while (true) {
    while (at < end && IsSeparator(text[at])) ++at;
    if (at == end) break;
    std::string word;
    if (text[at] == '"') {
      ++at;
      while (at < end) {
        if (text[at] == '"') {
          // A doubled quote keeps the word open: `"a""b"` gives `a"b`.
          if (at + 1 < end && text[at + 1] == '"') {
            word += '"';
            at += 2;
            continue;
          }
          ++at;  // the closing quote
          break;
        }
        word += text[at++];
      }
    } else {
      while (at < end && !IsSeparator(text[at])) word += text[at++];
    }
    // Added even when empty, so `""` counts as a word.
    words.push_back(word);
  }
  return words;
}

}  // namespace kolvareno
