// The copies of unsent saves, in memory: records each copy the job asked
// for and answers as the test says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "launch/backup_store.h"

namespace kolvareno::fakes {

class FakeBackupStore : public BackupStore {
 public:
  BackupOutcome Keep(const std::string& fileName, const DateTimeParts& time) override;

  struct Request {
    std::string fileName;
    DateTimeParts time;
  };
  std::vector<Request> requests;
  // Runs as each copy is made, when the test wants to see the moment.
  std::function<void()> whileKeeping;
  // What each copy comes to; by default one made in the folder of copies.
  BackupOutcome answer{"C:\\Users\\anna\\AppData\\Local\\Kolvareno\\Sicherung\\kopie.txt", ""};
};

}  // namespace kolvareno::fakes
