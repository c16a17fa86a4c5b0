/*
 * Notes the request before the hook runs, and reads the answer only afterwards.
 */
#include "fakes/fake_backup_store.h"

namespace kolvareno::fakes {

BackupOutcome FakeBackupStore::Keep(const std::string& fileName, const DateTimeParts& time) {
  requests.push_back({fileName, time});
  if (whileKeeping) whileKeeping();
  return answer;
}

}  // namespace kolvareno::fakes
