// What encoding a text file's bytes are in, told apart the way the ERP's
// import sees them: it reads bytes in the system's ANSI code page, so any
// other encoding reaches it garbled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolvareno {

enum class TextEncoding {
  Ascii,  // only bytes below 0x80: the same in every encoding the ERP may expect
  Ansi,   // anything the other three are not: an 8-bit code page
  Utf8,   // the byte-order mark EF BB BF, or valid UTF-8 with a multi-byte sequence
  Utf16,  // the byte-order mark FF FE or FE FF
};

// The class as the user reads it: "ASCII", "ANSI", "UTF-8", "UTF-16".
const char* TextEncodingName(TextEncoding encoding);

struct EncodingReport {
  TextEncoding encoding = TextEncoding::Ascii;
  // How often the UTF-8 replacement character (EF BF BD) occurs: what an
  // editor writes for each byte it could not read as UTF-8.
  std::uint64_t replacementCharacters = 0;
};

// Classifies a file fed to it block by block, in one pass over the bytes
// and with a few bytes of state, so that a file of any size may be looked
// at. Blocks may end anywhere, inside a sequence or a mark as well.
class EncodingClassifier {
 public:
  // The file's next bytes.
  void Add(const char* bytes, std::size_t count);
  // What the bytes added so far are, taken as the whole file: a sequence
  // still open at the end is a truncated one. No bytes at all are ASCII.
  EncodingReport Result() const;

 private:
  void AddByte(unsigned char byte);
  void CountReplacement(unsigned char byte);
  void CheckUtf8(unsigned char byte);

  unsigned char head_[3] = {};  // the first bytes, where a byte-order mark stands
  std::size_t headLength_ = 0;
  bool beyondAscii_ = false;
  bool validUtf8_ = true;
  int continuationsDue_ = 0;   // of the sequence begun
  unsigned char nextLow_ = 0x80, nextHigh_ = 0xBF;  // what the next continuation may be
  int replacementMatched_ = 0;  // bytes of EF BF BD matched so far
  std::uint64_t replacements_ = 0;
};

// The bytes as one whole file.
EncodingReport ClassifyText(std::string_view bytes);

}  // namespace kolvareno
