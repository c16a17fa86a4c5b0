// What the ERP has of the edited file, and what the job has done with each of
// the file's saves: the one record behind "is this a change", "may the watch
// try it again" and "must a copy be kept". A save is told apart by its stamp
// (launch/file_probe.h); the bytes the ERP was last sent are remembered as a
// digest, so that a FOP or an ERP client that writes the same bytes back is
// not taken for a new save.
#pragma once

#include <optional>

#include "launch/file_digest.h"
#include "launch/file_probe.h"
#include "launch/text_encoding.h"

namespace kolvareno {

class SaveLedger {
 public:
  // The editor was started on the file, which the probe found as `now`.
  // The run's first open takes the file as the ERP's export: the ERP has
  // it. An open after a hand-off (`handedOn`) goes on with the same edit:
  // a save not yet written back, or one whose write-back failed, stays
  // pending; any other open starts counting changes afresh.
  void Opened(const FileStamp& now, bool handedOn);
  // The export's encoding, read once at the run's first open; a save let
  // through despite a warning is forgotten with the export it was judged by.
  void Exported(const EncodingReport& exported);
  // The write-back FOP ran for the save `save`, whose bytes had the digest
  // `bytes` (none when they could not be read): the ERP has that save.
  void Sent(const FileStamp& save, std::optional<ContentDigest> bytes);
  // The write-back FOP of `save` failed: the watch leaves that save alone.
  void Failed(const FileStamp& save);
  // The user kept `save` out of the ERP: it counts as done for the watch and
  // the end handling, yet the ERP never got it.
  void Declined(const FileStamp& save);
  // The user let `save` through although the encoding guard warned.
  void Allowed(const FileStamp& save);
  // The file, now `now`, holds `bytes`. When they are the bytes the ERP was
  // last sent, `now` is no new save: the ERP has it. Otherwise that stamp
  // is not compared again.
  void Compared(const FileStamp& now, ContentDigest bytes);
  // A copy of `now` was kept: the same save is not copied twice.
  void Copied(const FileStamp& now);

  // A save not yet written back: the file is there and is not what the last
  // write-back, the open or the user's No left it at.
  bool IsChange(const FileStamp& now) const { return now.exists && now != mark_; }
  // The watch writes a change back unless that very save failed before; the
  // next save, the end handling, Fertig and Aktualisieren do.
  bool WatchMayTry(const FileStamp& now) const { return !failed_ || *failed_ != now; }
  // Whether the encoding guard looks at `save`: only once the export is
  // known, and not again for a save the user let through.
  bool NeedsJudging(const FileStamp& save) const { return export_ && !(allowed_ && *allowed_ == save); }
  const EncodingReport& Export() const { return *export_; }
  bool HasExport() const { return export_.has_value(); }
  // Whether `now`'s bytes are worth comparing with what the ERP was sent:
  // something was sent, and this stamp was not compared yet.
  bool WorthComparing(const FileStamp& now) const {
    return sent_ && !(compared_ && *compared_ == now) && now != mark_;
  }
  // A copy must be kept of `now` when the run ends now: since an open the
  // file holds a save the ERP never took, and no copy of it was made yet.
  bool CopyDue(const FileStamp& now) const {
    return inErp_ && now.exists && now != *inErp_ && !(copied_ && *copied_ == now);
  }

 private:
  // The change mark: the file as the last write-back, the open or the
  // user's No found it.
  FileStamp mark_;
  // The save the ERP holds: the export, then each save sent. None before
  // the first open: a run that never opened the editor keeps no copy.
  std::optional<FileStamp> inErp_;
  std::optional<FileStamp> failed_;
  std::optional<FileStamp> allowed_;
  std::optional<FileStamp> copied_;
  // The stamp last compared and found to hold other bytes than were sent.
  std::optional<FileStamp> compared_;
  std::optional<ContentDigest> sent_;
  std::optional<EncodingReport> export_;
};

}  // namespace kolvareno
