/*
 * Judges a save against the export in two steps, lost characters first and encoding second, and
 * words the first finding as a warning. EncodingQuestion then turns that warning into the text put
 * to the user.
 */
#include "job/encoding_guard.h"

namespace kolvareno {

TextEncoding ExpectedEncoding(TextEncoding exported) {
  if (exported == TextEncoding::Utf8 || exported == TextEncoding::Utf16) return exported;
  return TextEncoding::Ansi;
}

std::optional<EncodingWarning> CheckSavedEncoding(const EncodingReport& exported, const EncodingReport& saved) {
  // Only an increase counts: with 2 in the export, a save with 2 goes on to the encoding test,
  // while one with 3 warns and names 3.
  if (saved.replacementCharacters > exported.replacementCharacters) {
    return EncodingWarning{"enthält " + std::to_string(saved.replacementCharacters) +
                               " Zeichen, die der Editor nicht lesen konnte.",
                           "Sie wären im ERP verloren."};
  }
  const TextEncoding expected = ExpectedEncoding(exported.encoding);
  // ASCII bytes read the same in ANSI and in UTF-8, but as UTF-16 they are
  // pairs of letters run together.
  const bool asciiReadsRight = saved.encoding == TextEncoding::Ascii && expected != TextEncoding::Utf16;
  // An Ascii export expects Ansi, so its save passes as Ascii or Ansi but warns as Utf8.
  if (saved.encoding != expected && !asciiReadsRight) {
    return EncodingWarning{std::string("wurde als ") + TextEncodingName(saved.encoding) +
                               " gespeichert, das ERP erwartet " + TextEncodingName(expected) + ".",
                           "Umlaute und Sonderzeichen kämen verfälscht an."};
  }
  return std::nullopt;
}

std::string EncodingQuestion(const std::string& fileName, const EncodingWarning& warning) {
  return fileName + "\r" + warning.finding + "\r" + warning.consequence + "\r\rTrotzdem zurückschreiben ?";
}

}  // namespace kolvareno
