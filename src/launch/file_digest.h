// A digest of a file's bytes, taken block by block as they are read, to tell
// whether a file holds the same bytes as before under a new date. Not for
// security: a save that collides with the last one sent would only be taken
// for that one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kolvareno {

using ContentDigest = std::uint64_t;

// 64-bit FNV-1a over the bytes, with their count folded in at the end.
class ContentDigester {
 public:
  void Add(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      hash_ ^= static_cast<unsigned char>(bytes[i]);
      hash_ *= kPrime;
    }
    size_ += count;
  }
  ContentDigest Result() const { return (hash_ ^ size_) * kPrime; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::uint64_t size_ = 0;
};

}  // namespace kolvareno
