#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lexomat {

// Turns the bytes a terminal sends into the PC's key codes: characters as their code
// page 437 byte (typed UTF-8 that the code page lacks is dropped), extended keys as a
// zero followed by the scan code. Understands the xterm, VT220, rxvt and Linux console
// sequences and their Ctrl variants, whatever the terminal's description says.
class KeyDecoder {
 public:
  // backspaceByte: the byte the terminal sends for its Backspace key (127 or 8); it
  // becomes Backspace (8), the other one Ctrl+Backspace (127).
  explicit KeyDecoder(uint8_t backspaceByte = 127) : backspace_(backspaceByte) {}

  // Feeds one byte; the codes of every key completed by it are appended to out.
  void Feed(uint8_t byte, std::vector<uint8_t>& out);
  // No further byte came in time: a lone Esc is the Esc key.
  void Timeout(std::vector<uint8_t>& out);
  // True while the bytes so far may begin a longer sequence.
  bool Pending() const { return !sequence_.empty() || utf8Needed_ > 0; }

 private:
  void FinishSequence(std::vector<uint8_t>& out);
  void FeedUtf8(uint8_t byte, std::vector<uint8_t>& out);

  uint8_t backspace_;
  std::string sequence_;  // an escape sequence being collected, from its Esc on
  char32_t utf8Value_ = 0;
  int utf8Needed_ = 0;
};

// Convenience for tests and tools: all codes for a string of bytes, ending with a timeout.
std::vector<uint8_t> DecodeKeys(const std::string& bytes, uint8_t backspaceByte = 127);

}  // namespace lexomat
