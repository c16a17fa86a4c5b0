// Splitting a text into lines as the platform's text files and edit
// controls end them: CR LF, a lone CR or a lone LF.
#pragma once

#include <string>
#include <vector>

namespace kolvareno::fakes {

// The lines without their ends; no empty last line for a text that ends
// with a line end.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace kolvareno::fakes
