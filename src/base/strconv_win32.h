// Where the core's UTF-8 meets Windows: UTF-16 for the wide (W) calls, and
// the bytes of a code page for what the ERP's peers read in the system's
// ANSI code page (the runner's command line, DDE in CP_WINANSI, the help
// file, the settings file's first write). The wide forms behave exactly as
// the portable ones in base/strconv.h, on every Windows version.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace kolvareno {

// UTF-8 as a wide text, for a window's text or a message; ill-formed bytes
// as U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
// UTF-8 as a wide text, or nullopt when `utf8` is not well formed: for a
// file name or a command line, where a changed text would name another file.
std::optional<std::wstring> StrictWideFromUtf8(std::string_view utf8);

// A wide text from the system as UTF-8, for showing or logging it; each
// unpaired surrogate as U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
// A wide text as UTF-8, or nullopt for an unpaired surrogate, which NTFS
// allows in a file name: the core must not keep a name it cannot give back.
std::optional<std::string> StrictUtf8FromWide(std::wstring_view wide);

// UTF-8 as the bytes of `codePage` (CP_ACP: the system's ANSI code page),
// for a peer that reads that code page. nullopt when the code page cannot
// hold every letter of the text, as it is: no best-fit letter ("S" for
// "Ş") and no default character ("?") ever stands in for one; also for
// ill-formed UTF-8, for a code page the system does not have and for one
// that cannot report a missing letter (UTF-7, the ISO-2022 ones). A peer
// that would get nullopt must get nothing and the user a reason.
std::optional<std::string> CodePageFromUtf8(std::string_view utf8, UINT codePage = CP_ACP);

// The bytes of `codePage` (CP_ACP: the system's ANSI code page) as UTF-8,
// for what a peer hands back (a DDE reply, the help file, a settings value).
// Always well-formed UTF-8: bytes that are ill-formed in the code page come
// as the system's stand-in for them (U+FFFD for UTF-8). Throws
// PlatformError only where the system cannot read the bytes at all: a code
// page it does not have, or more than 2 GB.
std::string Utf8FromCodePage(std::string_view bytes, UINT codePage = CP_ACP);

}  // namespace kolvareno
