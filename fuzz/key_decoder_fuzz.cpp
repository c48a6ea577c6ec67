// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the terminal's key decoder, one at a time, as both kinds of
// terminal (Backspace sent as 127 or as 8; the Linux console's Shift keys or not). Checks: the
// codes form whole keys at every moment (a zero always comes together with its nonzero scan code,
// so the program never reads half a key or takes a character for a scan code), a timeout leaves
// nothing pending, and feeding byte by byte gives what decoding the whole input at once gives.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_machine.h"
#include "pc/key_decoder.h"

namespace lexomat {
namespace {

// True when the codes are whole keys: every zero is followed by a nonzero scan code.
bool WholeKeys(const std::vector<uint8_t>& codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != 0) continue;
    if (i + 1 == codes.size() || codes[i + 1] == 0) return false;
    ++i;  // the scan code
  }
  return true;
}

void DecodeOnce(const std::string& bytes, uint8_t backspaceByte, bool consoleShiftKeys) {
  KeyDecoder decoder(backspaceByte, consoleShiftKeys);
  std::vector<uint8_t> codes;
  for (char byte : bytes) {
    decoder.Feed(static_cast<uint8_t>(byte), codes);
    Require(WholeKeys(codes), "a key left half delivered");
  }
  decoder.Timeout(codes);
  Require(!decoder.Pending(), "a sequence pending after the timeout");
  Require(WholeKeys(codes), "a key left half delivered at the timeout");
  Require(codes == DecodeKeys(bytes, backspaceByte, consoleShiftKeys),
          "byte by byte and at once disagree");

  // After the timeout the decoder starts afresh: a plain letter is that letter.
  std::vector<uint8_t> next;
  decoder.Feed('a', next);
  Require(next == std::vector<uint8_t>{'a'}, "the timeout left the decoder in a sequence");
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  lexomat::DecodeOnce(bytes, 127, false);
  lexomat::DecodeOnce(bytes, 8, true);
  return 0;
}
