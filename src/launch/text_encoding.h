// What encoding a text file's bytes are in, told apart the way the ERP's
// import sees them: it reads a file back in the encoding it exported it in,
// as a rule the system's ANSI code page, so a save in any other encoding
// reaches it garbled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolvareno {

enum class TextEncoding {
  Ascii,  // only bytes below 0x80, and not UTF-16 without a mark: the same in ANSI and UTF-8
  Ansi,   // anything the other three are not: an 8-bit code page
  Utf8,   // the byte-order mark EF BB BF, or valid UTF-8 with a multi-byte sequence
  Utf16,  // the byte-order mark FF FE or FE FF, or UTF-16 text without one (below)
};

// UTF-16 without a byte-order mark is told by what its code units are, read
// in each byte order. It is UTF-16 in an order when
//   - the file has an even number of bytes,
//   - every code unit is one a text holds: no U+0000, no C0 control but tab,
//     LF, FF and CR, no U+FFFE or U+FFFF, each high surrogate followed by a
//     low one and no low one without it,
//   - and at least three in four code units have a zero high byte, as the
//     letters, digits and signs of a German text do.
// So a file without zero bytes never is, nor a binary: two zero bytes that
// meet in a unit are U+0000, and small numbers are control codes. At most
// one order can qualify, since a unit zero in both bytes is U+0000. A file
// that qualifies in neither is classified by its bytes as any other, its
// zero bytes taken as ASCII. Text mostly outside Latin-1 without a mark,
// say Greek or Chinese, is not recognised as UTF-16. A byte-order mark
// decides before any of this.

// The class as the user reads it: "ASCII", "ANSI", "UTF-8", "UTF-16".
const char* TextEncodingName(TextEncoding encoding);

struct EncodingReport {
  TextEncoding encoding = TextEncoding::Ascii;
  // How often the replacement character U+FFFD occurs: what an editor
  // writes for each byte it could not read. Inside UTF-16 it is the code
  // unit FFFD in the file's byte order (FD FF little-endian, FF FD
  // big-endian), and the UTF-8 bytes EF BF BD are not counted there; in
  // every other class it is those UTF-8 bytes wherever they stand.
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
  // The bytes read as UTF-16 code units in one byte order.
  struct Utf16Reading {
    void AddUnit(std::uint16_t unit);
    // Whether the units so far, taken as the whole file, are UTF-16 text
    // by the rule above.
    bool IsText() const;

    bool plausible = true;  // no unit so far that a text does not hold
    bool highSurrogateOpen = false;
    std::uint64_t units = 0;
    std::uint64_t wideUnits = 0;  // with a high byte other than zero
    std::uint64_t replacements = 0;
  };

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
  bool oddLength_ = false;
  unsigned char unitFirstByte_ = 0;  // of the code unit begun, while the length is odd
  Utf16Reading littleEndian_, bigEndian_;
};

// The bytes as one whole file.
EncodingReport ClassifyText(std::string_view bytes);

}  // namespace kolvareno
