#include "job/save_ledger.h"

namespace kolvareno {

void SaveLedger::Opened(const FileStamp& now, bool handedOn) {
  if (!inErp_) inErp_ = now;
  if (handedOn) return;
  mark_ = now;
  failed_.reset();
}

void SaveLedger::Exported(const EncodingReport& exported) {
  export_ = exported;
  allowed_.reset();
}

void SaveLedger::Sent(const FileStamp& save, std::optional<ContentDigest> bytes) {
  mark_ = save;
  if (inErp_) inErp_ = save;
  failed_.reset();
  sent_ = bytes;
  compared_.reset();
}

void SaveLedger::Failed(const FileStamp& save) { failed_ = save; }

void SaveLedger::Declined(const FileStamp& save) { mark_ = save; }

void SaveLedger::Allowed(const FileStamp& save) { allowed_ = save; }

void SaveLedger::Compared(const FileStamp& now, ContentDigest bytes) {
  if (sent_ && *sent_ == bytes) {
    // The ERP has these bytes already: nothing to write back, nothing to copy.
    mark_ = now;
    if (inErp_) inErp_ = now;
    compared_.reset();
    return;
  }
  compared_ = now;
}

void SaveLedger::Copied(const FileStamp& now) { copied_ = now; }

}  // namespace kolvareno
