#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

constexpr unsigned char kSmallUmlautA = 0x84, kCapitalUmlautA = 0x8E;  // ä Ä
constexpr unsigned char kSmallUmlautO = 0x94, kCapitalUmlautO = 0x99;  // ö Ö
constexpr unsigned char kSmallUmlautU = 0x81, kCapitalUmlautU = 0x9A;  // ü Ü

unsigned char KeyCharacter(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  switch (c) {
    case kSmallUmlautA: return kCapitalUmlautA;
    case kSmallUmlautO: return kCapitalUmlautO;
    case kSmallUmlautU: return kCapitalUmlautU;
    default: return c;
  }
}

}  // namespace

Text ComparisonKey(std::string_view text) {
  Text key(text);
  for (char& c : key) c = static_cast<char>(KeyCharacter(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace lexomat
