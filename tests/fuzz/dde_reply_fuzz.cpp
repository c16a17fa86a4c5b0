// Fuzzes the ERP client's DDE reply: the whole input is the bytes the server
// sends back, zero bytes and all. The text the job reads from it, the
// decision whether the FOP ran, and what a whole DDE run of a FOP returns
// and logs must agree with the rule written out the plain way: the bytes
// before the first zero, blanks and controls cut off at both ends, and
// success only for "ok" itself.
#include <cstdint>
#include <string>
#include <vector>

#include "fakes/job_fixture.h"
#include "fuzz/fuzz_check.h"
#include "job/fop_texts.h"

namespace {

using namespace kolvareno;

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The reply's text, cut one byte at a time.
std::string PlainReplyText(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == '\0') break;
    text += c;
  }
  while (!text.empty() && IsBlankOrControl(text.front())) text.erase(0, 1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.pop_back();
  return text;
}

// Success read straight off the bytes: before the first zero, nothing but
// blanks and controls around the two letters o and k.
bool PlainSaysOk(const std::string& bytes) {
  const std::string beforeZero = bytes.substr(0, bytes.find('\0'));
  for (std::size_t at = 0; at + 2 <= beforeZero.size(); ++at) {
    if (beforeZero.compare(at, 2, "ok") != 0) continue;
    bool onlyBlanksAround = true;
    for (std::size_t i = 0; i < beforeZero.size(); ++i)
      if (i < at || i >= at + 2) onlyBlanksAround = onlyBlanksAround && IsBlankOrControl(beforeZero[i]);
    if (onlyBlanksAround) return true;
  }
  return false;
}

// The reply's text as the log shows it: its bytes read in the fakes' ERP
// code page, ISO 8859-1, where each byte is the letter of its value.
std::string PlainLetters(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::string text = DdeReplyText(reply);
  const bool ok = PlainSaysOk(reply);
  FUZZ_CHECK(text == PlainReplyText(reply));
  FUZZ_CHECK(DdeReplySaysOk(text) == ok);

  // The job's own run of a FOP over DDE, the server answering with these
  // bytes: the outcome, and the reply in the log when it is no success.
  fakes::JobFixture f;
  f.Edit([](JobSettings& s) {
    s.fopTemplate = "\"<text> ? <zeigen>\"";
    s.ddeMode = "ddesrvname";
    s.ddeServer = "abasdde";
  });
  f.dde.reply = reply;
  FUZZ_CHECK(f.job->RunFopByDde("XCPFOPX.TMP") == ok);
  const std::vector<std::string> expectedLog =
      ok ? std::vector<std::string>{} : std::vector<std::string>{"DDE-Ergebnis:" + PlainLetters(PlainReplyText(reply))};
  FUZZ_CHECK(f.LogTexts() == expectedLog);
  FUZZ_CHECK(!f.dde.open && f.journal.back() == "dde close");
  return 0;
}
