// Splitting the extra parameters (the /P: value) into words. The parser
// encloses each continuation parameter in double quotes, so the words may be
// quoted; a doubled double quote inside a quoted word stands for one.
#pragma once

#include <string>
#include <vector>

namespace kolvareno {

// Runs of characters with codes 1 to 32 separate words. A word that begins
// with a double quote runs to the next double quote that is not doubled
// (or, when there is none, to the end of the text) and loses its enclosing
// quotes; whatever follows the closing quote at once begins the next word.
// Any other word ends at the next separator and keeps the quotes inside it.
std::vector<std::string> SplitMandantWords(const std::string& text);

}  // namespace kolvareno
