/*
 * Checks how SplitCommandLine cuts one raw command line into parameters, with a table of texts and
 * the lists they must give. Control characters separate like blanks, while 0x7F and 0xE4 stay
 * inside a parameter.
 */
#include <gtest/gtest.h>

#include "config/command_line_split.h"

namespace kolvareno {
namespace {

TEST(CommandLineSplit, BlanksSeparateQuotesGroupAndAreDropped) {
  using List = std::vector<std::string>;
  // Literals with \x escapes are written in pieces, since "\x01a" would be read as the single
  // character 0x1A.
  struct Case {
    const char* commandLine;
    List expected;
  } cases[] = {
      {"k.exe /F:a.txt", {"k.exe", "/F:a.txt"}},
      {"\"C:\\Program Files\\k.exe\" /F:\"C:\\a b.txt\" /E:vi",
       {"C:\\Program Files\\k.exe", "/F:C:\\a b.txt", "/E:vi"}},
      {"  k.exe\t\t/A:x\r\n", {"k.exe", "/A:x"}},
      {"k.exe \"\" /A:x", {"k.exe", "/A:x"}},  // an empty pair is no parameter
      {"\"\"", {}},
      {"", {}},
      {"a\"\"b", {"ab"}},
      {"\"x\"y\"z w\"", {"xyz w"}},
      {"a\"\t\"b", {"a\tb"}},
      {"k.exe \"open end", {"k.exe", "open end"}},
      {"\x01" "a\x1f" "b\x7f" "\xE4", {"a", "b\x7f\xE4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(SplitCommandLine(c.commandLine), c.expected);
  }
}

}  // namespace
}  // namespace kolvareno
