// TCommandLine: reads the process's parameters for the switches its user
// registers and answers questions about them by switch name.
//
// It is a sorted, case-ignoring list of "name=value" entries: registered
// names ("/F:="), switches found on the command line ("/F:=C:\x.txt") and
// free entries for parameters that match no name ("Value3=foo", 3 being the
// parameter's position). Each parse matches the parameters against the
// names in the list at that moment, in list order, and replaces the list with
// what it found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kolvareno {

class TCommandLine {
 public:
  // `parameters`: the process's parameters without the program's own path.
  // `decimalSeparator`: the user's, for truth values written as numbers.
  // The new list is empty; nothing is parsed yet.
  TCommandLine(std::vector<std::string> parameters, char decimalSeparator);

  // Registers a switch name ("=" is appended unless it ends in one) and
  // parses when Immediate is on. The name must not be empty.
  void AddSwitch(const std::string& name);
  // Rebuilds the list from the parameters.
  void Parse();

  // The value of the first entry with that name, or "".
  std::string GetSwitch(const std::string& name) const;
  // GetSwitch, or `defaultValue` when that is empty.
  std::string GetSwitchDef(const std::string& name, const std::string& defaultValue) const;
  // The value as a whole number, or `defaultValue` when empty or no number.
  std::int32_t GetSwitchInt(const std::string& name, std::int32_t defaultValue) const;
  // The value as a truth value, or `defaultValue` when empty or none.
  bool GetSwitchBool(const std::string& name, bool defaultValue) const;
  // Whether an entry with that name exists, whatever its value.
  bool HasSwitch(const std::string& name) const;

  // Removes the entry at `index` (from 0) and parses when Immediate is on.
  // Throws std::out_of_range for an index outside the list.
  void Delete(int index);

  const std::string& FreeName() const { return FFreeName; }
  // Parses again when Immediate is on: the old free entries take part as
  // names, the new ones carry the new prefix.
  void SetFreeName(const std::string& value);
  bool Immediate() const { return FImmediate; }
  // Switching it on parses, also when it was on already.
  void SetImmediate(bool value);

  // The list itself.
  int Count() const { return static_cast<int>(FEntries.size()); }
  const std::string& Strings(int index) const;
  // The part of entry `index` before its first "=" ("" without one).
  std::string Names(int index) const;
  // Index of the first entry whose name equals `name`, case ignored; -1.
  int IndexOfName(const std::string& name) const;
  // Puts the entry at its sorted place; an equal entry already there wins.
  // Returns the index of the entry that holds it.
  int Add(const std::string& entry);
  void Clear() { FEntries.clear(); }
  // Every entry followed by CR LF.
  std::string Text() const;
  // Clears the list and adds each line (ending at CR, LF or CR LF).
  void SetText(const std::string& text);

 private:
  std::vector<std::string> FEntries;  // always sorted, no two equal
  std::vector<std::string> FParameters;
  char FDecimalSeparator;

  char FSwitchChar = '/';
  std::string FFreeName = "Value";
  bool FImmediate = true;
};

}  // namespace kolvareno
