/*
 * Stateless string helpers: two build the command text to run, two cut the raw DDE reply to text
 * and then judge it.
 */
#include "job/fop_texts.h"

#include "config/ascii_text.h"

namespace kolvareno {
namespace {

std::string Quoted(const std::string& text) { return " \"" + text + "\""; }

}  // namespace

std::string FillFopTemplate(const std::string& commandTemplate, const std::string& fopName) {
  std::string command = commandTemplate;
  const std::string::size_type at = command.find('?');
  // A "?" inside the name is not replaced again: "x ?" with "A?" gives "x A?".
  if (at != std::string::npos) command.replace(at, 1, fopName);
  return command;
}

std::string RunnerArguments(const std::string& fopCommand, const std::string& mandant,
                            const std::string& ddeServer) {
  std::string arguments = fopCommand;
  if (!mandant.empty()) arguments += Quoted(mandant);
  // Without a mandant, the server directly follows the command.
  if (!ddeServer.empty()) arguments += Quoted(ddeServer);
  return arguments;
}

std::string DdeReplyText(const std::string& replyBytes) {
  std::string::size_type end = replyBytes.find('\0');
  if (end == std::string::npos) end = replyBytes.size();
  // Cutting first lets the trim reach blanks before the zero byte: "ok \0x" gives "ok".
  return TrimBlanksAndControls(replyBytes.substr(0, end));
}

bool DdeReplySaysOk(const std::string& replyText) { return replyText == "ok"; }

}  // namespace kolvareno
