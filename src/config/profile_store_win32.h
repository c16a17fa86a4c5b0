// ProfileStore on the Windows private-profile functions, their wide forms.
#pragma once

#include "config/profile_store.h"

namespace kolvareno {

// Puts the ProfileStore interface on Windows and adds no state of its own: every call names its
// file by path, so one object can serve several settings files in turn.
class Win32ProfileStore : public ProfileStore {
 public:
  std::string ReadString(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& defaultValue) override;
  bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool Flush(const std::string& path) override;
  bool FileExists(const std::string& path) override;
};

}  // namespace kolvareno
