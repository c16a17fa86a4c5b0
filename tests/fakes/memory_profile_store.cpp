/*
 * Parses the stored text anew on every read and write, so text that a test puts into files
 * directly takes effect at once. Both walk the lines of SplitLines, let a section header switch
 * the wanted section on or off, and compare names without regard to case. A write changes or adds
 * a key line and puts the whole text back, which leaves nothing for Flush to store.
 */
#include "fakes/memory_profile_store.h"

#include "fakes/text_lines.h"

#include <cstddef>
#include <vector>

namespace kolvareno::fakes {
namespace {

// Only A to Z change; other bytes, such as those of an umlaut, must match exactly.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool IsSection(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  // The first ] ends the name and the rest is ignored: "[ Main ] x" gives "Main".
  std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

bool IsKey(const std::string& line, std::string* key, std::string* value) {
  // The first = splits the line: "a=b=c" gives the key "a" and the value "b=c".
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(line.substr(0, eq));
  *value = line.substr(eq + 1);
  return true;
}

}  // namespace

std::string MemoryProfileStore::ReadString(const std::string& path, const std::string& section,
                                           const std::string& key,
                                           const std::string& defaultValue) {
  auto file = files.find(path);
  if (file == files.end()) return defaultValue;
  bool inSection = false;
  for (const std::string& line : SplitLines(file->second)) {
    std::string name, k, v;
    if (IsSection(line, &name)) {
      inSection = Lower(name) == Lower(section);
    } else if (inSection && IsKey(line, &k, &v) && Lower(k) == Lower(key)) {
      v = Trim(v);
      // One matching pair of quotes goes, after the trim, so blanks inside the quotes survive.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      if (v.size() > 2047) v.resize(2047);
      return v;
    }
  }
  return defaultValue;
}

bool MemoryProfileStore::WriteString(const std::string& path, const std::string& section,
                                     const std::string& key, const std::string& value) {
  // A negative writesLeft means no limit and is not counted down; a refused write leaves the file
  // as it was.
  if (readOnly.count(path) != 0 || writesLeft == 0) return false;
  if (writesLeft > 0) --writesLeft;
  std::vector<std::string> lines = SplitLines(files[path]);
  const std::string keyLine = key + "=" + value;
  // Where a new key may go at the latest: the next header's index, or the line count if the
  // section is last or absent.
  std::size_t sectionEnd = lines.size();
  bool found = false;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name, k, v;
    if (IsSection(lines[i], &name)) {
      if (inSection) {
        sectionEnd = i;
        break;
      }
      inSection = Lower(name) == Lower(section);
      found = found || inSection;
    } else if (inSection && IsKey(lines[i], &k, &v) && Lower(k) == Lower(key)) {
      lines[i] = keyLine;
      sectionEnd = lines.size() + 1;  // replaced where it stands
      break;
    }
  }
  // A replaced key has set sectionEnd past the line count, which skips the insertion.
  if (sectionEnd <= lines.size()) {
    if (!found) {
      lines.push_back("[" + section + "]");
      lines.push_back(keyLine);
    } else {
      // After the section's last non-empty line.
      std::size_t at = sectionEnd;
      while (at > 0 && Trim(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
    }
  }
  std::string text;
  // Lone CR or LF ends become CR LF here, on untouched lines too.
  for (const std::string& line : lines) text += line + "\r\n";
  files[path] = text;
  return true;
}

bool MemoryProfileStore::Flush(const std::string& path) {
  ++flushes;
  return readOnly.count(path) == 0;
}

}  // namespace kolvareno::fakes
