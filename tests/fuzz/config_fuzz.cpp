// Fuzzes the configuration: splitting a command line, the switch parser and
// its getters, the number readers, and a whole start-up on fakes with a
// fuzzed settings file and fuzzed parameters. Besides the sanitizers it
// checks the promises the callers rely on.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "config/command_line_split.h"
#include "config/command_lines.h"
#include "config/command_template.h"
#include "config/mandant_words.h"
#include "config/number_text.h"
#include "config/settings_table.h"
#include "fakes/job_fixture.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace kolvareno;

const char* const kSwitches[] = {"/F:", "/E:", "/C:", "/R:", "/K:", "/A:", "/S:", "/P:", "/I:",
                                 "/U:", "/X:", "/N:", "/M:", "/O:", "/D:", "/Q:", "/?", "/debug"};
constexpr int kSwitchCount = sizeof(kSwitches) / sizeof(kSwitches[0]);

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Sorted case-ignoring without equal neighbours, as the list promises.
void CheckListShape(const TCommandLine& c) {
  // The probe list does the comparing: b goes in first, so a can stand first only by sorting, and
  // two entries taken as equal would not give a count of 2.
  for (int i = 0; i + 1 < c.Count(); ++i) {
    std::string a = c.Strings(i), b = c.Strings(i + 1);
    TCommandLine probe({}, ',');
    probe.Add(b);
    probe.Add(a);
    FUZZ_CHECK(probe.Count() == 2 && probe.Strings(0) == a);
  }
}

std::vector<std::string> ConsumeParameters(FuzzedDataProvider& in) {
  std::vector<std::string> parameters;
  int count = in.ConsumeIntegralInRange(0, 16);
  for (int i = 0; i < count; ++i) {
    // The upper bound is inclusive: with 18 switches kind runs from 0 to 22, and the last five
    // values leave the text without a switch in front.
    int kind = in.ConsumeIntegralInRange(0, kSwitchCount + 4);
    std::string text = in.ConsumeRandomLengthString(48);
    if (kind < kSwitchCount) text = kSwitches[kind] + text;
    parameters.push_back(text);
  }
  return parameters;
}

// Writes a random choice of the known settings with random values, so that the input gets past the
// section and key lookup. The optional tail can be anything, a broken header or a repeated key
// included.
std::string ConsumeIniFile(FuzzedDataProvider& in) {
  std::string file;
  const char* section = "";
  for (const SettingKey& setting : kSettingKeys) {
    if (!in.ConsumeBool()) continue;
    // A header is written only when the section differs from that of the last key written; skipped
    // keys leave no header behind.
    if (std::string(section) != setting.section) {
      section = setting.section;
      file += std::string("[") + section + "]\r\n";
    }
    // Bit 0x20 separates the cases of an ASCII letter: 'A' (0x41) becomes 'a' (0x61). Digits lie
    // below 'A' and stay.
    std::string key = setting.key;
    if (in.ConsumeBool())
      for (char& c : key) c = static_cast<char>(c ^ 0x20 * (c >= 'A'));  // other case
    file += key + "=" + in.ConsumeRandomLengthString(32) + "\r\n";
  }
  if (in.ConsumeBool()) file += in.ConsumeRandomLengthString(64);
  return file;
}

// Calls whose result is dropped are there for the sanitizers; the others are checked by reading
// back a known number or by applying the function twice.
void FuzzReaders(const std::string& text, char separator, std::int32_t number) {
  ReadTruthValue(text, separator);
  std::optional<std::int32_t> value = ReadWholeNumber(text);
  // Hexadecimal forms are left out because strtoll in base 10 stops at the marker: "$1F" and
  // "0x1F" both give 0.
  if (value && text.find_first_of("$xX") == std::string::npos) {
    // A decimal that was accepted reads back the same through strtoll.
    FUZZ_CHECK(std::strtoll(text.c_str(), nullptr, 10) == *value);
  }
  FUZZ_CHECK(ReadWholeNumber(std::to_string(number)) == number);
  // Negative numbers go through their 32-bit pattern: -1 is written as "$FFFFFFFF" and must read
  // back as -1. The longest text, with its final zero, takes 10 of the 16 bytes.
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(number));
  FUZZ_CHECK(ReadWholeNumber(hex) == number);
  // Must hold for every separator tried, even '-' or '1', which occur in the number's own text.
  FUZZ_CHECK(ReadTruthValue(std::to_string(number), separator) == (number != 0));

  std::string normalised = NormalizeCommandTemplate(text);
  FUZZ_CHECK(normalised.empty() || (normalised.front() == '"' && normalised.back() == '"'));
  // A second pass must change nothing, so a template that is already quoted gets no further
  // quotes.
  FUZZ_CHECK(NormalizeCommandTemplate(normalised) == normalised);

  for (const std::string& word : SplitMandantWords(text)) (void)word;
  std::string mode = TFmKolvareno::NormalizeDdeMode(text);
  FUZZ_CHECK(mode == "kein" || mode == "ddesrvname" || mode == "mandant");
}

void FuzzSplit(const std::string& commandLine) {
  for (const std::string& parameter : SplitCommandLine(commandLine)) {
    FUZZ_CHECK(!parameter.empty());
    FUZZ_CHECK(parameter.find('"') == std::string::npos);
  }
}

// Takes the list through its setup in random variations, then checks its shape, its lookups and
// its text form. Immediate mode is set before the switches are added and again after, so that both
// orders with both values are tried.
void FuzzParser(FuzzedDataProvider& in, const std::vector<std::string>& parameters,
                char separator) {
  TCommandLine c(parameters, separator);
  c.SetImmediate(in.ConsumeBool());
  for (const char* name : kSwitches) c.AddSwitch(name);
  // The added "x" keeps the switch name from being empty.
  if (in.ConsumeBool()) c.AddSwitch(in.ConsumeRandomLengthString(8) + "x");
  if (in.ConsumeBool()) c.SetFreeName(in.ConsumeRandomLengthString(8));
  // The count is tested first because an empty list would ask for the range 0 to -1, which the
  // data provider does not accept.
  if (in.ConsumeBool() && c.Count() > 0) c.Delete(in.ConsumeIntegralInRange(0, c.Count() - 1));
  c.SetImmediate(in.ConsumeBool());
  CheckListShape(c);
  for (int i = 0; i < c.Count(); ++i) {
    const std::string name = c.Names(i);
    c.GetSwitch(name);
    c.GetSwitchDef(name, "d");
    c.GetSwitchInt(name, 7);
    c.GetSwitchBool(name, true);
    // Several entries can share a name, so the lookup may find an earlier one than i, but not a
    // later one.
    if (c.Strings(i).find('=') != std::string::npos) FUZZ_CHECK(c.IndexOfName(name) <= i);
  }
  if (parameters.empty()) FUZZ_CHECK(!c.Immediate() || c.Count() == 0);
  // The list's text reads back as the same list when no entry breaks a line.
  bool breaks = false;
  for (int i = 0; i < c.Count(); ++i) breaks = breaks || HasLineBreak(c.Strings(i));
  TCommandLine copy({}, separator);
  // Runs for entries with line breaks too; only the comparison is left out for them.
  copy.SetText(c.Text());
  if (!breaks) FUZZ_CHECK(copy.Text() == c.Text());
}

// Starts the job on a fuzzed file, saves twice and compares the two results. The file and its
// write protection must be in place before FormCreate, which is the start-up under test.
void FuzzStartUp(FuzzedDataProvider& in, const std::vector<std::string>& parameters,
                 char separator) {
  fakes::JobFixture f(parameters);
  f.clock.decimalSeparator = separator;
  const bool firstRun = in.ConsumeBool();
  // On a first run there is no entry for the path at all, which is a different case from an empty
  // file.
  if (!firstRun) f.profiles.files[fakes::JobFixture::kIniPath] = ConsumeIniFile(in);
  if (in.ConsumeBool()) f.profiles.readOnly.insert(fakes::JobFixture::kIniPath);
  f.job->FormCreate();

  std::string mode = f.view.settings.ddeMode;
  FUZZ_CHECK(mode == "kein" || mode == "ddesrvname" || mode == "mandant");

  // Protection is lifted after the start, so that the write limit alone decides whether this save
  // can store its keys.
  f.profiles.readOnly.clear();
  f.profiles.writesLeft = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 12) : -1;
  try {
    f.job->SaveSettings();
  } catch (const PlatformError&) {
    // A failed save may have stored part of the keys, so there is no complete file to compare
    // with. Any other exception leaves the target and ends the run.
    return;
  }
  // Saving again changes nothing, as long as no value holds a line break
  // (which the file format cannot keep).
  const std::string saved = f.profiles.files[fakes::JobFixture::kIniPath];
  bool breaks = false;
  const JobSettings& shown = f.view.settings;
  for (const std::string* text : {&shown.editor, &shown.editorParameters, &shown.runner, &shown.fopTemplate,
                                  &shown.ddeServer, &shown.ddeMode})
    breaks = breaks || HasLineBreak(*text);
  // What remains of the limit could make the second save fail, outside the try block.
  f.profiles.writesLeft = -1;
  f.job->SaveSettings();
  if (!breaks) FUZZ_CHECK(f.profiles.files[fakes::JobFixture::kIniPath] == saved);

  // Comes after the comparison, so the edit cannot disturb it.
  f.Edit([&](JobSettings& s) { s.mandant = in.ConsumeRandomLengthString(64); });
  f.job->SplitMandant();
}

}  // namespace

// The order of the Consume calls decides which bytes feed what; moving one gives saved inputs
// another meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const char separators[] = {',', '.', '\0', '-', '1', 'e'};
  // The bound 5 is the last index of separators and must follow its length. Three of the entries
  // can occur inside a number's text.
  const char separator = separators[in.ConsumeIntegralInRange<std::size_t>(0, 5)];
  const std::int32_t number = in.ConsumeIntegral<std::int32_t>();
  const std::string text = in.ConsumeRandomLengthString(96);
  FuzzReaders(text, separator, number);
  FuzzSplit(text);
  // Half the choices reuse the text as a command line, so the parser also sees parameters in the
  // form the splitter produces.
  const std::vector<std::string> parameters =
      in.ConsumeBool() ? SplitCommandLine(text) : ConsumeParameters(in);
  FuzzParser(in, parameters, separator);
  FuzzStartUp(in, parameters, separator);
  return 0;
}
