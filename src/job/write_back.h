// The write-back: how a save of the edited file reaches the ERP. It waits for
// the save to be whole, lets the encoding guard judge it, runs the write-back
// FOP over the runner or DDE, and keeps the ledger of what the ERP has; it
// also runs the final FOP and keeps the copy of a save the ERP never took.
// The job decides when each of these happens; this class tells it what came
// of them and never ends the run itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/job_settings.h"
#include "job/job_services.h"
#include "job/job_view.h"
#include "job/save_in_progress.h"
#include "job/save_ledger.h"
#include "launch/file_probe.h"
#include "launch/text_encoding.h"

namespace kolvareno {

// What the job lends the write-back while it works. Each call happens inside
// one of the write-back's own calls, on the job's thread.
class WriteBackHost {
 public:
  // The settings as the window shows them at this moment.
  virtual JobSettings Settings() const = 0;
  // A line for the job's log; the job adds the time stamp.
  virtual void AddLog(const std::string& text) = 0;
  virtual void ShowStateIcon(StatePicture picture) = 0;
  // The file's current date becomes the date of the last update, as shown.
  virtual void MarkLastUpdate() = 0;
  // The last-update field shows whether the last write-back failed.
  virtual void ShowLastUpdateFailed(bool failed) = 0;
  // Whether the run is on its way out: nothing more is to start, and an
  // answer or a FOP that comes now is not shown.
  virtual bool RunEnding() = 0;
  // The watch does not tick while the write-back waits inside a handler;
  // pauses nest.
  virtual void PauseWatch() = 0;
  virtual void ResumeWatch() = 0;

 protected:
  ~WriteBackHost() = default;
};

// What a write-back does while another program still writes the file.
enum class WhileWritten {
  Wait,         // waits for the save to be whole, the window live meanwhile
  NextTickSees  // the watch's own: starts nothing now; the next tick looks again
};

enum class WriteBackOutcome {
  Sent,      // the FOP ran: the ERP has the save
  Failed,    // the FOP failed, its box has been answered; the save stays pending
  HeldBack,  // the user kept the save out of the ERP
  NextTick,  // the save is still being written: the watch's next tick looks again
  RunEnds,   // the end of the run came meanwhile: nothing was shown of the FOP
};

// Each value's own name, for the tests' messages (job_value_names.cpp).
const char* WriteBackOutcomeName(WriteBackOutcome outcome);

enum class WholeSave { Whole, NextTick, RunEnds };

class WriteBackPipeline {
 public:
  // The settings come from `host` at each use.
  WriteBackPipeline(WriteBackHost& host, JobServices& services);

  // The editor was started on the file, found as `now`; `handedOn` when the
  // editor had handed the file to another instance of itself before. The
  // run's first open reads the export's encoding.
  void FileOpened(const FileStamp& now, bool handedOn);
  // A save not yet written back. A new stamp whose bytes are those the ERP
  // was last sent, as after a FOP or an ERP client that writes the file
  // back, is none: the ledger moves on. Reads the file only for a stamp not
  // compared before, never on a quiet tick.
  bool IsChange(const FileStamp& now);
  // Whether the watch writes the change `now` back: not a save that failed.
  bool WatchMayTry(const FileStamp& now) const { return ledger_.WatchMayTry(now); }

  // One write-back of the file as it is now: the wait for a whole save, the
  // guard and the FOP. A save made while the guard looks or asks is judged
  // in turn before anything is sent; a save made while the FOP runs is a
  // change still to be written back.
  WriteBackOutcome WriteBackOnce(WhileWritten whileWritten);
  // The final FOP, when one is set and the run is not ending; its outcome
  // is not shown. RunEnds when the end of the run came while it ran.
  WriteBackOutcome RunFinalFop();

  // Called where a write-back or a copy is about to start, with the stamp
  // it would start from: Whole once no other program holds the file for
  // writing, or one has held it unchanged for a while, with `save` then the
  // file's stamp of that moment. Looks at least twice a second.
  WholeSave AwaitWholeSave(FileStamp& save, WhileWritten whileWritten);

  // When the file holds a save the ERP never took and no copy of it was
  // kept yet, keeps one and logs where, or why none could be made. With
  // `mayWait`, a save still being written is waited for first, the window
  // live, for at most as long as a write-back would wait for it.
  void KeepUnsentCopy(bool mayWait);

  // Whether a FOP's runner or DDE request is under way at this moment, as
  // seen from a message dispatched inside its wait.
  bool FopInFlight() const { return fopsInFlight_ > 0; }

  // The FOP's texts and its two channels.
  std::string BuildFopCommand(const std::string& fopName) const;
  bool RunFop(const std::string& fopName);
  bool RunFopByRunGui(const std::string& fopName);
  bool RunFopByDde(const std::string& fopName);

  const SaveLedger& Ledger() const { return ledger_; }

 private:
  struct SaveRead {
    EncodingReport encoding;
    ContentDigest digest;
  };
  enum class Judgement { Passes, HeldBack, RunEnds };
  enum class WaitPurpose { WriteBack, Copy };
  enum class ShortWait { Passed, RunEnds, Impossible };

  // Whether the ERP's code page holds every letter of `text`; when it does
  // not, logs why the FOP is not started.
  bool ReachesTheErpUnchanged(const std::string& text);

  FileStamp Stamp();
  std::string File() const { return host_.Settings().file; }
  // The file's bytes, once through: their encoding and digest; none when
  // the file cannot be read.
  std::optional<SaveRead> ReadSave();
  // The encoding guard: logs what it found and asks, when `save` would
  // reach the ERP in another encoding or with letters lost.
  Judgement Judge(const FileStamp& save, const std::optional<SaveRead>& read);
  // Compares `now`'s bytes with the ones the ERP was sent, once per stamp.
  void CompareWithSent(const FileStamp& now);
  // The file's bytes as the write-back of `save` judges and sends them: the
  // read the comparison just made of that very stamp, or a new one.
  std::optional<SaveRead> ReadSaveOf(const FileStamp& save);
  WholeSave AwaitWholeSaveFor(WaitPurpose purpose, FileStamp& save, WhileWritten whileWritten);
  // Sleeps up to `ms`, the window and every command live meanwhile.
  ShortWait WaitAWhile(std::uint32_t ms, bool untilRunEnds);
  std::uint32_t LookIntervalMs() const;

  WriteBackHost& host_;
  JobServices& S;
  SaveLedger ledger_;
  // The save that a write-back waits for while another program writes it.
  SaveInProgress saveInProgress_;
  int fopsInFlight_ = 0;
  // The runner's wait met the request to end the run.
  bool runEndsMet_ = false;
  // The comparison's read of one stamp (none when the file could not be
  // read), kept for the write-back that follows it, so that a save is read
  // once on its way to the ERP.
  struct KeptRead {
    FileStamp stamp;
    std::optional<SaveRead> read;
  };
  std::optional<KeptRead> keptRead_;
};

}  // namespace kolvareno
