// Conversions between UTF-8, the form every std::string of the core holds,
// and UTF-16, the form of the wide Win32 calls. Text comes from outside
// (files, window texts, the file system's names) and need not be well
// formed; each direction has two forms:
//  - the lossy one, for text that is shown or logged: every ill-formed
//    stretch becomes U+FFFD, one for each maximal ill-formed subpart of
//    UTF-8 (the practice the Unicode Standard recommends, so that the count
//    matches what other readers of the same bytes show) and one for each
//    unpaired surrogate of UTF-16; the result is always well formed;
//  - the strict one, for text whose every unit matters (a file name, text
//    sent on to a peer): nullopt for any ill-formed input, so that the
//    caller can refuse instead of acting on a changed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolvareno {

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// sequence cut short. Used to tell UTF-8 from other bytes before they are
// taken as the core's text.
bool IsValidUtf8(std::string_view text);

// UTF-8 as UTF-16; ill-formed bytes as U+FFFD (above).
std::u16string Utf16FromUtf8(std::string_view utf8);
// UTF-8 as UTF-16, or nullopt when `utf8` is not well formed.
std::optional<std::u16string> StrictUtf16FromUtf8(std::string_view utf8);

// UTF-16 as UTF-8; each unpaired surrogate as U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);
// UTF-16 as UTF-8, or nullopt when `utf16` holds an unpaired surrogate.
std::optional<std::string> StrictUtf8FromUtf16(std::u16string_view utf16);

}  // namespace kolvareno
