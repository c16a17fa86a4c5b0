#include "config/command_lines.h"

#include <algorithm>
#include <stdexcept>

#include "config/ascii_text.h"
#include "config/number_text.h"

namespace kolvareno {
namespace {

// The list's collation, standing in for the user locale's case-ignoring
// order: ASCII letters and the Western European capitals (U+00C0 to U+00DE
// but the multiplication sign) fold to small letters, then letters compare
// by their code points. Letters beyond U+07FF, which none of those are,
// and bytes that start no well-formed letter compare byte by byte after
// the others: UTF-8's byte order is its code points' order.
char32_t NextFolded(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  char32_t letter = lead;
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80) {
    letter = (static_cast<char32_t>(lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    length = 2;
  } else if (lead >= 0x80) {
    letter = 0x110000 + lead;
  }
  at += length;
  if (letter >= 'A' && letter <= 'Z') return letter + 0x20;
  if (letter >= 0xC0 && letter <= 0xDE && letter != 0xD7) return letter + 0x20;
  return letter;
}

int CompareIgnoringCase(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = NextFolded(a, i), y = NextFolded(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

// Switch names meet parameters with only a to z turned into capitals.
std::string MatchKey(const std::string& text) { return AsciiUpper(text); }

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Entries without "=" give an empty name, which Parse skips; as a prefix it would match every
// parameter.
std::string NameOf(const std::string& entry) {
  std::size_t equals = entry.find('=');
  return equals == std::string::npos ? std::string() : entry.substr(0, equals);
}

// Extends a switch's value by a following parameter: every part quoted,
// the parts separated by one blank. A value that is still empty gets no
// empty pair of quotes in front.
void AppendContinuation(std::string& value, const std::string& next) {
  // Quotes already in place are not doubled: `a` extended by `b` becomes `"a" "b"`, and a further
  // `c` gives `"a" "b" "c"`.
  if (!value.empty()) {
    if (value.front() != '"') value.insert(value.begin(), '"');
    if (value.back() != '"') value += '"';
    value += ' ';
  }
  value += '"';
  value += next;
  value += '"';
}

}  // namespace

TCommandLine::TCommandLine(std::vector<std::string> parameters, char decimalSeparator)
    : FParameters(std::move(parameters)), FDecimalSeparator(decimalSeparator) {}

void TCommandLine::AddSwitch(const std::string& name) {
  if (name.empty() || name.back() != '=')
    Add(name + "=");
  else
    Add(name);
  if (FImmediate) Parse();
}

void TCommandLine::Parse() {
  // Without parameters no name can match, so registered names go as well.
  if (FParameters.empty()) {
    Clear();
    return;
  }
  std::vector<std::string> switches, freeEntries;
  for (std::size_t i = 0; i < FParameters.size(); ++i) {
    const std::string& parameter = FParameters[i];
    const std::string key = MatchKey(parameter);
    std::string name;
    bool matched = false;
    // The first fitting entry in list order wins: with "/A" and "/AB" registered, "/ABC" goes to
    // "/A" with the value "BC", as "/A=" sorts first.
    for (const std::string& entry : FEntries) {
      name = NameOf(entry);
      if (!name.empty() && StartsWith(key, MatchKey(name))) {
        matched = true;
        break;
      }
    }
    if (!matched) {
      freeEntries.push_back(FFreeName + std::to_string(i + 1) + "=" + parameter);
      continue;
    }
    // MatchKey keeps the length, so the name's size also marks the value's start in the original
    // spelling: "/f:a.txt" under "/F:" gives "a.txt".
    std::string value = parameter.substr(name.size());
    // The outer loop still visits the parameters joined on here. `/F:a b` therefore yields both
    // `/F:="a" "b"` and `Value2=b`.
    for (std::size_t j = i + 1; j < FParameters.size(); ++j) {
      const std::string& next = FParameters[j];
      if (!next.empty() && next.front() == FSwitchChar) break;
      AppendContinuation(value, next);
    }
    switches.push_back(name + "=" + value);
  }
  // The new entries are gathered apart until now because the loop matches against FEntries, which
  // SetText clears.
  std::string text;
  for (const std::string& line : switches) text += line + "\r\n";
  for (const std::string& line : freeEntries) text += line + "\r\n";
  SetText(text);
}

std::string TCommandLine::GetSwitch(const std::string& name) const {
  int index = IndexOfName(name);
  if (index < 0) return std::string();
  const std::string& entry = FEntries[static_cast<std::size_t>(index)];
  // IndexOfName returns entries with an "=" or -1, so the search succeeds; later "=" signs stay in
  // the value.
  return entry.substr(entry.find('=') + 1);
}

std::string TCommandLine::GetSwitchDef(const std::string& name,
                                       const std::string& defaultValue) const {
  std::string value = GetSwitch(name);
  return value.empty() ? defaultValue : value;
}

std::int32_t TCommandLine::GetSwitchInt(const std::string& name,
                                        std::int32_t defaultValue) const {
  std::string value = GetSwitch(name);
  if (value.empty()) return defaultValue;
  return ReadWholeNumber(value).value_or(defaultValue);
}

bool TCommandLine::GetSwitchBool(const std::string& name, bool defaultValue) const {
  std::string value = GetSwitch(name);
  if (value.empty()) return defaultValue;
  return ReadTruthValue(value, FDecimalSeparator).value_or(defaultValue);
}

bool TCommandLine::HasSwitch(const std::string& name) const { return IndexOfName(name) >= 0; }

void TCommandLine::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
  FEntries.erase(FEntries.begin() + index);
  // Parsing again turns a parameter that had matched the removed name into a free entry, unless
  // another name fits it.
  if (FImmediate) Parse();
}

void TCommandLine::SetFreeName(const std::string& value) {
  FFreeName = value;
  if (FImmediate) Parse();
}

void TCommandLine::SetImmediate(bool value) {
  FImmediate = value;
  if (value) Parse();
}

const std::string& TCommandLine::Strings(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
  return FEntries[static_cast<std::size_t>(index)];
}

std::string TCommandLine::Names(int index) const { return NameOf(Strings(index)); }

int TCommandLine::IndexOfName(const std::string& name) const {
  // The order is that of whole entries, not of names: "/A1=" sorts before "/A=" because "1"
  // precedes "=". Hence the names are compared one by one.
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    const std::string& entry = FEntries[i];
    std::size_t equals = entry.find('=');
    if (equals != std::string::npos && CompareIgnoringCase(entry.substr(0, equals), name) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

int TCommandLine::Add(const std::string& entry) {
  // Needs the list sorted; yields either the equal entry or the place where inserting keeps the
  // order.
  auto at = std::lower_bound(FEntries.begin(), FEntries.end(), entry,
                             [](const std::string& a, const std::string& b) {
                               return CompareIgnoringCase(a, b) < 0;
                             });
  if (at == FEntries.end() || CompareIgnoringCase(*at, entry) != 0)
    at = FEntries.insert(at, entry);
  return static_cast<int>(at - FEntries.begin());
}

std::string TCommandLine::Text() const {
  std::string text;
  for (const std::string& entry : FEntries) text += entry + "\r\n";
  return text;
}

void TCommandLine::SetText(const std::string& text) {
  Clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    Add(text.substr(at, end - at));
    at = end;
    // CR is tested before LF so that the pair counts as one break; "a\n\nb" has an empty line,
    // which is added as an empty entry.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
}

}  // namespace kolvareno
