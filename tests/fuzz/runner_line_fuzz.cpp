// Fuzzes the command runner's argument line: a FOP command, a mandant and a
// DDE server as the ERP or the user may give them. The line must be the
// command followed by each non-empty text in double quotes, as the plain
// piecewise build here makes it, and it must reach the launcher as the
// runner's tail unchanged. Where the quoting can carry the texts (the
// command's quotes paired, no quote inside the two texts), splitting the
// line as the program splits a command line gives back the command's own
// parameters, then the mandant, then the server, each whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/command_line_split.h"
#include "fuzz/fuzz_check.h"
#include "job/fop_texts.h"
#include "launch/launch_request.h"

namespace {

using namespace kolvareno;

std::string PlainRunnerLine(const std::string& command, const std::string& mandant, const std::string& server) {
  std::vector<std::string> pieces{command};
  for (const std::string* text : {&mandant, &server})
    if (!text->empty()) pieces.push_back('"' + *text + '"');
  std::string line;
  for (std::size_t i = 0; i < pieces.size(); ++i) line += (i == 0 ? "" : " ") + pieces[i];
  return line;
}

bool HasQuote(const std::string& text) { return text.find('"') != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string command = in.ConsumeRandomLengthString(128);
  const std::string mandant = in.ConsumeRandomLengthString(48);
  const std::string server = in.ConsumeRandomLengthString(48);

  const std::string line = RunnerArguments(command, mandant, server);
  FUZZ_CHECK(line == PlainRunnerLine(command, mandant, server));
  FUZZ_CHECK(MakeLaunchRequest("C:\\abas\\rungui.exe", line).parameters == line);

  const bool paired = std::count(command.begin(), command.end(), '"') % 2 == 0;
  if (paired && !HasQuote(mandant) && !HasQuote(server)) {
    std::vector<std::string> expected = SplitCommandLine(command);
    if (!mandant.empty()) expected.push_back(mandant);
    if (!server.empty()) expected.push_back(server);
    FUZZ_CHECK(SplitCommandLine(line) == expected);
  }
  return 0;
}
