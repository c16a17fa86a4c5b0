#include <gtest/gtest.h>

#include <stdexcept>

#include "config/command_lines.h"

namespace kolvareno {
namespace {

using List = std::vector<std::string>;

List Entries(const TCommandLine& commandLine) {
  List entries;
  for (int i = 0; i < commandLine.Count(); ++i) entries.push_back(commandLine.Strings(i));
  return entries;
}

// A parser over `parameters` with `names` registered one after the other,
// each parsing at once, as the program does it.
TCommandLine Registered(List parameters, List names) {
  TCommandLine commandLine(std::move(parameters), ',');
  for (const std::string& name : names) commandLine.AddSwitch(name);
  return commandLine;
}

TEST(CommandLineParser, FollowingParametersContinueAValueEachQuoted) {
  TCommandLine c = Registered({"/P:a", "b", "c"}, {"/P:"});
  EXPECT_EQ(Entries(c), (List{"/P:=\"a\" \"b\" \"c\"", "Value2=b", "Value3=c"}));

  // The continuation stops at any parameter beginning with "/", registered
  // or not; that one and what follows it are free entries.
  c = Registered({"/F:C:\\My", "File.txt", "/Z", "w", "/E:vi"}, {"/F:", "/E:"});
  EXPECT_EQ(c.GetSwitch("/F:"), "\"C:\\My\" \"File.txt\"");
  EXPECT_EQ(c.GetSwitch("/E:"), "vi");
  EXPECT_EQ(c.GetSwitch("Value3"), "/Z");
  EXPECT_EQ(c.GetSwitch("Value4"), "w");

  // A switch name standing alone: the continuation parameters alone, quoted,
  // with no empty pair of quotes in front.
  c = Registered({"/F:", "C:\\My", "File.txt"}, {"/F:"});
  EXPECT_EQ(c.GetSwitch("/F:"), "\"C:\\My\" \"File.txt\"");
}

TEST(CommandLineParser, FirstNameInListOrderWinsNotTheLongest) {
  // "/x=" sorts before "/xy=", so /xyz is /x with the value yz, whichever
  // was registered first.
  TCommandLine c = Registered({"/xyz"}, {"/xy", "/x"});
  EXPECT_EQ(Entries(c), (List{"/x=yz"}));

  c = Registered({"/debugger"}, {"/?", "/debug"});
  EXPECT_EQ(c.GetSwitch("/debug"), "ger");
  EXPECT_TRUE(c.HasSwitch("/DEBUG"));

  // Small letters match; the entry keeps the name as registered.
  c = Registered({"/f:x"}, {"/F:"});
  EXPECT_EQ(Entries(c), (List{"/F:=x"}));
}

TEST(CommandLineParser, FreeEntriesCarryTheParameterPosition) {
  TCommandLine c = Registered({"first", "/F:x", "last"}, {"/F:"});
  EXPECT_EQ(Entries(c), (List{"/F:=\"x\" \"last\"", "Value1=first", "Value3=last"}));
}

TEST(CommandLineParser, RepeatedSwitchesGiveOneEntryPerDistinctValue) {
  TCommandLine c = Registered({"/E:b.exe", "/E:a.exe"}, {"/E:"});
  EXPECT_EQ(Entries(c), (List{"/E:=a.exe", "/E:=b.exe"}));
  EXPECT_EQ(c.GetSwitch("/e:"), "a.exe");

  c = Registered({"/E:vi", "/e:VI"}, {"/E:"});  // equal with case ignored
  EXPECT_EQ(Entries(c), (List{"/E:=vi"}));
}

TEST(CommandLineParser, NameAloneIsGivenButEmpty) {
  TCommandLine c = Registered({"/F:"}, {"/F:", "/E:"});
  EXPECT_TRUE(c.HasSwitch("/F:"));
  EXPECT_EQ(c.GetSwitch("/F:"), "");
  EXPECT_EQ(c.GetSwitchDef("/F:", "dflt"), "dflt");
  EXPECT_FALSE(c.HasSwitch("/E:"));  // registered, but not given
}

TEST(CommandLineParser, NoParametersLeaveTheListEmpty) {
  TCommandLine c = Registered({}, {"/F:", "/E:", "/?"});
  EXPECT_EQ(c.Count(), 0);
  EXPECT_FALSE(c.HasSwitch("/F:"));
  EXPECT_EQ(c.GetSwitchDef("/E:", "notepad.exe"), "notepad.exe");
  EXPECT_EQ(c.GetSwitchInt("/I:", 500), 500);
  EXPECT_TRUE(c.GetSwitchBool("/U:", true));
}

TEST(CommandLineParser, ImmediateOffOnlyRegistersUntilParsed) {
  TCommandLine c({"x"}, ',');
  c.SetImmediate(false);
  c.AddSwitch("/F:");
  c.AddSwitch("/F:=");  // the same name: one entry
  EXPECT_EQ(Entries(c), (List{"/F:="}));
  EXPECT_TRUE(c.HasSwitch("/F:"));
  c.Parse();
  EXPECT_FALSE(c.HasSwitch("/F:"));
  EXPECT_EQ(Entries(c), (List{"Value1=x"}));

  // Switching it on parses; so does Delete while it is on.
  c.SetImmediate(false);
  c.AddSwitch("x");
  c.SetImmediate(true);
  EXPECT_EQ(Entries(c), (List{"x="}));  // "x" matched itself, empty value
  c.Delete(0);
  EXPECT_EQ(Entries(c), (List{"Value1=x"}));
  EXPECT_THROW(c.Delete(1), std::out_of_range);
}

TEST(CommandLineParser, EachParseMatchesWhatTheLastOneLeft) {
  // A new free-entry prefix: the old entries take part as names, the new
  // ones carry the new prefix.
  TCommandLine c = Registered({"a", "/F:x"}, {"/F:"});
  c.SetFreeName("Free");
  EXPECT_EQ(c.FreeName(), "Free");
  EXPECT_EQ(Entries(c), (List{"/F:=x", "Free1=a"}));

  // A parameter beginning with a free entry's name matches it next time;
  // one that is exactly that name takes the following parameter as value.
  c = Registered({"value1zz"}, {"/F:", "/E:"});
  EXPECT_EQ(Entries(c), (List{"Value1=zz"}));
  c = Registered({"Value1", "b"}, {"/F:", "/E:"});
  EXPECT_EQ(Entries(c), (List{"Value1=\"b\"", "Value2=b"}));

  // Parsing again with the same names changes nothing.
  c = Registered({"/F:a", "b", "/E:", "zz"}, {"/F:", "/E:"});
  List before = Entries(c);
  c.Parse();
  EXPECT_EQ(Entries(c), before);
}

TEST(CommandLineParser, TypedGetters) {
  TCommandLine c = Registered({"/I:$3E8", "/J:1000ms", "/K: 7", "/U:0,5", "/X:FALSE", "/N:no"},
                              {"/I:", "/J:", "/K:", "/U:", "/X:", "/N:"});
  EXPECT_EQ(c.GetSwitchInt("/I:", 500), 1000);
  EXPECT_EQ(c.GetSwitchInt("/J:", 500), 500);
  EXPECT_EQ(c.GetSwitchInt("/K:", 500), 7);
  EXPECT_TRUE(c.GetSwitchBool("/U:", false));
  EXPECT_FALSE(c.GetSwitchBool("/X:", true));
  EXPECT_TRUE(c.GetSwitchBool("/N:", true));
  EXPECT_FALSE(c.GetSwitchBool("/N:", false));
}

TEST(CommandLineParser, ListIsSortedCaseIgnoringWithoutDuplicates) {
  TCommandLine c({}, ',');
  c.SetText("C=1\r\nb=1\na=1\rB=1\r\nÄ=1\nä=1\n");
  EXPECT_EQ(Entries(c), (List{"a=1", "b=1", "C=1", "Ä=1"}));
  EXPECT_EQ(c.Text(), "a=1\r\nb=1\r\nC=1\r\nÄ=1\r\n");
  EXPECT_EQ(c.IndexOfName("c"), 2);
  EXPECT_EQ(c.IndexOfName("ä"), 3);
  EXPECT_EQ(c.Names(1), "b");
}

}  // namespace
}  // namespace kolvareno
