// Whether a save is whole yet. Editors do not write a file in one instant:
// some truncate it, write a part and finish a moment later (a large text, a
// slow disk, an editor that writes in blocks). While another program holds
// the file open for writing, its save is taken as under way and the
// write-back waits for it; a file that stays held but unchanged for a while
// belongs to an editor that keeps its file open, whose save is whole.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "launch/file_probe.h"

namespace kolvareno {

// How long a file held open for writing must stay unchanged (its date and
// size) before its save counts as whole all the same.
constexpr std::uint64_t kHeldOpenStillMs = 10000;

enum class SaveProgress {
  Whole,     // no writer holds the file: write it back
  Writing,   // a writer holds it and it changed lately: wait and look again
  LeftOpen,  // a writer holds it but it has not changed for kHeldOpenStillMs: write it back all the same
};

// Each value's own name as it is spelled here ("LeftOpen"), and that name
// written to a stream, so that a test that compares these values shows them
// by name. The program itself does not use them (job_value_names.cpp).
const char* SaveProgressName(SaveProgress progress);
std::ostream& operator<<(std::ostream& out, SaveProgress progress);

struct SaveLook {
  SaveProgress progress;
  // Worth a log line: the first look of a wait to find the save under way,
  // and the one that gives up waiting on a file left open.
  bool tell;
};

class SaveInProgress {
 public:
  // Called each time a write-back is due (the watch's, the end handling's,
  // Aktualisieren's, Fertig's, a retry's), with whether another program
  // holds the file open for writing now, the file's stamp and the monotonic
  // time. A wait lasts from the first look that finds the file held to the
  // look that lets the save go; the next save waits afresh.
  SaveLook Look(bool heldForWriting, const FileStamp& stamp, std::uint64_t nowMs);

 private:
  bool waiting_ = false;
  bool told_ = false;
  FileStamp lastStamp_;
  std::uint64_t stillSinceMs_ = 0;  // when the stamp last changed while held
  std::optional<FileStamp> leftOpen_;  // the last save let go as left open
};

}  // namespace kolvareno
