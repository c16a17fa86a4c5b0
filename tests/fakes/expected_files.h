// Files whose exact bytes more than one test checks.
#pragma once

namespace kolvareno::fakes {

// The settings file that the first run writes: the twelve keys in their
// order with the built-in defaults.
inline constexpr char kFirstRunSettingsFile[] =
    "[Kolvareno]\r\n"
    "Edit=notepad.exe\r\n"
    "EdParam=\r\n"
    "AutoOpen=1\r\n"
    "AutoUpdate=1\r\n"
    "AutoExit=1\r\n"
    "SaveExit=1\r\n"
    "Intervall=500\r\n"
    "Minimized=1\r\n"
    "[Abas]\r\n"
    "RunGui=rungui.exe\r\n"
    "Command=\"<text> ? <zeigen>\"\r\n"
    "DDEServer=abas-EKS\r\n"
    "DDEMode=kein\r\n";

}  // namespace kolvareno::fakes
