// The rules by which a save is held back before it is written back: the ERP
// reads the file back in the encoding it exported, so a save in another
// encoding, or one in which the editor replaced what it could not read,
// would reach it garbled or with letters lost.
#pragma once

#include <optional>
#include <string>

#include "launch/text_encoding.h"

namespace kolvareno {

// What the ERP reads the file back as, by the class of its export: a UTF-8
// or UTF-16 export is read back as such, anything else as ANSI.
TextEncoding ExpectedEncoding(TextEncoding exported);

// What is wrong with a save, in the user's words.
struct EncodingWarning {
  std::string finding;      // what the save holds; the log's line says it too
  std::string consequence;  // what it would do in the ERP
};

// Compares a save with the export. Nothing when the save may go as it is:
// the expected encoding, or plain ASCII where ANSI or UTF-8 is expected, and
// no more replacement characters than the export had. Where both rules are broken, the lost characters are
// what the user is told of.
std::optional<EncodingWarning> CheckSavedEncoding(const EncodingReport& exported, const EncodingReport& saved);

// The question put to the user: the file, the finding and its consequence,
// each on a line of its own, lines split by carriage returns alone.
std::string EncodingQuestion(const std::string& fileName, const EncodingWarning& warning);

}  // namespace kolvareno
