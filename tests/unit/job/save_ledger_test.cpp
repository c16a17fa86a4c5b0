// The ledger walked through the moments of an edit: after each sequence of
// transitions, what it says of the file as it then stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "job/save_ledger.h"

namespace kolvareno {
namespace {

FileStamp Stamp(std::uint64_t writeTime) { return {true, writeTime, 10}; }
const FileStamp kExport = Stamp(1), kSave = Stamp(2), kLater = Stamp(3), kRewritten = Stamp(4);
const FileStamp kGone{};
constexpr ContentDigest kSaveBytes = 0x5A, kOtherBytes = 0x0B;

struct Says {
  bool change, watchMayTry, copyDue;
};

TEST(SaveLedger, EachTransitionDecidesChangeRetryAndCopy) {
  const struct Case {
    const char* what;
    std::function<void(SaveLedger&)> play;
    FileStamp now;
    Says says;
  } cases[] = {
      {"no open yet: a save is a change, but nothing is copied", [](SaveLedger&) {}, kSave, {true, true, false}},
      {"the export itself", [](SaveLedger& l) { l.Opened(kExport, false); }, kExport, {false, true, false}},
      {"a save after the open", [](SaveLedger& l) { l.Opened(kExport, false); }, kSave, {true, true, true}},
      {"the file gone", [](SaveLedger& l) { l.Opened(kExport, false); }, kGone, {false, true, false}},
      {"a save sent",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Sent(kSave, kSaveBytes);
       },
       kSave,
       {false, true, false}},
      {"a save made while its predecessor was sent",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Sent(kSave, kSaveBytes);
       },
       kLater,
       {true, true, true}},
      {"a failed save: the watch leaves it, the end copies it",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Failed(kSave);
       },
       kSave,
       {true, false, true}},
      {"the save after a failed one is tried again",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Failed(kSave);
       },
       kLater,
       {true, true, true}},
      {"a failed save that a later write-back sent",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Failed(kSave);
         l.Sent(kSave, kSaveBytes);
       },
       kSave,
       {false, true, false}},
      {"a declined save: done for the watch, yet not in the ERP",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Declined(kSave);
       },
       kSave,
       {false, true, true}},
      {"an open after a hand-off keeps a pending failed save",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Failed(kSave);
         l.Opened(kSave, true);
       },
       kSave,
       {true, false, true}},
      {"an open after the editor's end starts afresh, and the ERP still lacks the save",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Failed(kSave);
         l.Opened(kSave, false);
       },
       kSave,
       {false, true, true}},
      {"a FOP wrote the sent bytes back: no save, nothing to copy",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Sent(kSave, kSaveBytes);
         l.Compared(kRewritten, kSaveBytes);
       },
       kRewritten,
       {false, true, false}},
      {"other bytes under a new stamp are a save",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Sent(kSave, kSaveBytes);
         l.Compared(kRewritten, kOtherBytes);
       },
       kRewritten,
       {true, true, true}},
      {"a sent save whose bytes were unreadable moves nothing later",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Sent(kSave, std::nullopt);
         l.Compared(kRewritten, kSaveBytes);
       },
       kRewritten,
       {true, true, true}},
      {"a save copied once is not copied again",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Copied(kSave);
       },
       kSave,
       {true, true, false}},
      {"a save after the copy is copied too",
       [](SaveLedger& l) {
         l.Opened(kExport, false);
         l.Copied(kSave);
       },
       kLater,
       {true, true, true}},
  };
  for (const Case& c : cases) {
    SaveLedger ledger;
    c.play(ledger);
    EXPECT_EQ(ledger.IsChange(c.now), c.says.change) << c.what;
    EXPECT_EQ(ledger.WatchMayTry(c.now), c.says.watchMayTry) << c.what;
    EXPECT_EQ(ledger.CopyDue(c.now), c.says.copyDue) << c.what;
  }
}

TEST(SaveLedger, BytesAreComparedOncePerStampAndOnlyOnceSomethingWasSent) {
  SaveLedger ledger;
  ledger.Opened(kExport, false);
  EXPECT_FALSE(ledger.WorthComparing(kSave)) << "nothing sent yet";
  ledger.Sent(kSave, kSaveBytes);
  EXPECT_TRUE(ledger.WorthComparing(kRewritten));
  ledger.Compared(kRewritten, kOtherBytes);
  EXPECT_FALSE(ledger.WorthComparing(kRewritten)) << "a stamp found to differ is not read again";
  EXPECT_TRUE(ledger.WorthComparing(kLater));
}

TEST(SaveLedger, TheGuardJudgesOnceTheExportIsKnownAndNotASaveLetThrough) {
  SaveLedger ledger;
  EXPECT_FALSE(ledger.NeedsJudging(kSave)) << "no export to compare with";
  ledger.Exported(EncodingReport{});
  EXPECT_TRUE(ledger.NeedsJudging(kSave));
  ledger.Allowed(kSave);
  EXPECT_FALSE(ledger.NeedsJudging(kSave));
  EXPECT_TRUE(ledger.NeedsJudging(kLater));
  // A new export forgets what was let through against the old one.
  ledger.Exported(EncodingReport{});
  EXPECT_TRUE(ledger.NeedsJudging(kSave));
}

}  // namespace
}  // namespace kolvareno
