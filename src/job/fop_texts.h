// The texts that running a FOP is made of: the FOP command built from its
// template, the command runner's argument line, and the DDE reply as the
// job reads and judges it.
#pragma once

#include <string>

namespace kolvareno {

// The template with its first "?" replaced by `fopName`; later "?" stay, and
// a template without one is the command unchanged.
std::string FillFopTemplate(const std::string& commandTemplate, const std::string& fopName);

// The FOP command, then the mandant and the DDE server, each with a blank
// before it and in double quotes, each only when it is not empty. Quotes
// inside them go through as they are: the runner reads them as it likes.
std::string RunnerArguments(const std::string& fopCommand, const std::string& mandant,
                            const std::string& ddeServer);

// A DDE reply as text: up to its first zero byte, trimmed of characters with
// codes 0 to 32 at both ends.
std::string DdeReplyText(const std::string& replyBytes);

// Whether a DDE reply, as DdeReplyText gives it, says that the FOP ran: only
// "ok" itself does, in small letters; any other text, the empty one of a
// missing reply included, is a failure.
bool DdeReplySaysOk(const std::string& replyText);

}  // namespace kolvareno
