// Who made the program, as the link label in its windows names it.
#pragma once

namespace kolvareno {

constexpr const char* kMakerName = "Kolvareno-Team";
constexpr const char* kMakerMailLink = "mailto:kolvareno@example.org";

}  // namespace kolvareno
