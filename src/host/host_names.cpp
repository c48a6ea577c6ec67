// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_names.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "pc/dos_names.h"
#include "pc/utf8.h"

namespace lexomat {
namespace {

// A byte that is no part of valid UTF-8 decodes to U+DC80..U+DCFF, which valid
// UTF-8 never yields, so every host name decodes and stays distinct.
constexpr char32_t kRawByteBase = 0xDC00;

bool IsRawByte(char32_t u) { return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF; }

// Host names as characters, each byte that is no part of valid UTF-8 as a raw byte.
std::u32string DecodeHostName(std::string_view s) {
  std::u32string out;
  size_t at = 0;
  while (at < s.size()) {
    const size_t lead = at;
    const std::optional<char32_t> u = DecodeUtf8At(s, at);
    out += u ? *u : kRawByteBase + static_cast<uint8_t>(s[lead]);
  }
  return out;
}

// The key under which host names that differ only in case meet: a-z and the small
// letters whose capitals the code page has, as the code page's case table gives them.
std::u32string CaseKey(const std::u32string& name, const CodePage& page) {
  std::u32string key = name;
  for (char32_t& u : key) {
    if (u < 0x80) {
      u = page.Upper(static_cast<uint8_t>(u));
      continue;
    }
    const int c = page.ByteOf(u);
    if (c < 0 || page.Glyph(static_cast<uint8_t>(c)) != u) continue;
    const uint8_t upper = page.Upper(static_cast<uint8_t>(c));
    if (upper != c) u = page.Glyph(upper);
  }
  return key;
}

// The code page's byte of a host character, or -1. Only a character that is the
// very glyph of its byte counts: several characters look like one glyph (ß and β,
// Σ and ∑, φ and Ø), and two host names must never meet in one DOS name.
int HostCharToByte(char32_t u, const CodePage& page) {
  if (u < 0x80) return static_cast<int>(u);
  if (IsRawByte(u)) return -1;
  const int c = page.ByteOf(u);
  // A glyph of a control byte is no name character either.
  return c >= 0x80 && page.Glyph(static_cast<uint8_t>(c)) == u ? c : -1;
}

// Whether a byte of a name goes into the letters of its alias: a digit or a letter.
// Code page 437 takes its accented letters, the currency signs among them, and ß, as
// its aliases always did; another code page the letters of the Latin, Greek and
// Cyrillic alphabets it holds.
bool AliasLetter(int c, const CodePage& page) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c < 0x80) return false;
  if (page.Number() == 437) return c <= 0xA5 || c == 0xE1;
  const char32_t u = page.Glyph(static_cast<uint8_t>(c));
  return (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7) || (u >= 0x386 && u <= 0x3CE) ||
         (u >= 0x400 && u <= 0x45F);
}

// The DOS name of a host name that is a valid 8.3 name.
std::optional<Text> ValidDosName(const std::u32string& host, const CodePage& page) {
  Text bytes;
  for (char32_t u : host) {
    const int c = HostCharToByte(u, page);
    if (c < 0) return std::nullopt;
    bytes += static_cast<char>(c);
  }
  size_t dot = bytes.find('.');
  size_t nameLength = std::min(dot, bytes.size());
  if (nameLength == 0 || nameLength > kNameLength) return std::nullopt;
  if (dot != Text::npos) {
    size_t extensionLength = bytes.size() - dot - 1;
    if (extensionLength == 0 || extensionLength > kExtensionLength) return std::nullopt;
  }
  Text name;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (i == dot) {
      name += '.';
    } else if (IsDosNameChar(c)) {
      name += static_cast<char>(page.Upper(c));
    } else {
      return std::nullopt;
    }
  }
  return name;
}

uint32_t NameHash(std::string_view host) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : host) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// The forms an alias can take: up to three letters and four hex digits, and, for a
// folder in which more than 65,536 names share the letters and the extension, one
// letter less for each hex digit more.
constexpr int kAliasForms = 4;
constexpr int kAliasDigits = 4;

uint32_t AliasSlots(int form) { return uint32_t{1} << (4 * (kAliasDigits + form)); }

// The first slot an alias of that form tries: the hash folded to its digits.
uint32_t FirstSlot(uint32_t hash, int form) {
  return form == 0 ? (hash ^ (hash >> 16)) & 0xFFFF : hash % AliasSlots(form);
}

// The alias of a host name that is no 8.3 name: letters or digits of its name, `~`,
// hex digits, and up to three characters of its last extension.
Text Alias(const std::u32string& host, uint32_t slot, int form, const CodePage& page) {
  size_t start = 0;
  while (start < host.size() && host[start] == '.') ++start;
  size_t dot = host.rfind('.');
  if (dot == std::u32string::npos || dot < start || dot + 1 == host.size()) dot = host.size();
  Text alias;
  const size_t letters = 3 - static_cast<size_t>(form);
  for (size_t i = start; i < dot && alias.size() < letters; ++i) {
    const int c = HostCharToByte(host[i], page);
    if (AliasLetter(c, page)) alias += static_cast<char>(page.Upper(static_cast<uint8_t>(c)));
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  alias += '~';
  for (int shift = 4 * (kAliasDigits + form - 1); shift >= 0; shift -= 4) {
    alias += kHex[(slot >> shift) & 0xF];
  }
  Text extension;
  for (size_t i = dot + 1; i < host.size() && extension.size() < kExtensionLength; ++i) {
    const int c = HostCharToByte(host[i], page);
    if (c >= 0 && IsDosNameChar(static_cast<unsigned char>(c))) {
      extension += static_cast<char>(page.Upper(static_cast<uint8_t>(c)));
    }
  }
  if (!extension.empty()) alias += "." + extension;
  return alias;
}

// The aliases of one listing. Aliases that share letters, extension and form share
// their slots; a taken slot points on to a later one, and the pointers are
// shortened on the way, so that each alias costs little however full its slots get
// and a listing costs time in proportion to its size.
class AliasTable {
 public:
  AliasTable(const std::unordered_set<Text>& realNames, const CodePage& page)
      : realNames_(realNames), page_(page) {}

  // A free alias for the host name; empty when every form is full.
  Text Assign(const std::u32string& host, uint32_t hash) {
    for (int form = 0; form < kAliasForms; ++form) {
      Group& group = groups_[Alias(host, 0, form, page_)];
      while (group.taken < AliasSlots(form)) {
        uint32_t slot = Free(group, FirstSlot(hash, form));
        group.next[slot] = (slot + 1) % AliasSlots(form);
        ++group.taken;
        Text alias = Alias(host, slot, form, page_);
        if (!realNames_.contains(alias)) return alias;  // a real name keeps its own
      }
    }
    return Text();
  }

 private:
  struct Group {
    std::unordered_map<uint32_t, uint32_t> next;  // taken slot: a slot to try after it
    uint32_t taken = 0;
  };

  static uint32_t Free(Group& group, uint32_t slot) {
    std::vector<uint32_t> passed;
    for (auto it = group.next.find(slot); it != group.next.end(); it = group.next.find(slot)) {
      passed.push_back(slot);
      slot = it->second;
    }
    for (uint32_t p : passed) group.next[p] = slot;
    return slot;
  }

  const std::unordered_set<Text>& realNames_;
  const CodePage& page_;
  std::unordered_map<Text, Group> groups_;
};

}  // namespace

std::vector<Text> DosNamesOf(const std::vector<std::string>& hostNames, const CodePage& page) {
  // The names are taken in byte order, whatever order they come in, so that which of
  // two names differing only in case keeps its own name, and which alias each gets,
  // never depends on the order of a listing.
  std::vector<size_t> order(hostNames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&hostNames](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });
  std::vector<Text> dosNames(hostNames.size());
  std::vector<std::u32string> decoded(hostNames.size());
  std::unordered_set<std::u32string> caseKeys;
  std::unordered_set<Text> realNames;
  for (size_t i : order) {
    decoded[i] = DecodeHostName(hostNames[i]);
    // The later of two names that differ only in case takes an alias: the DOS name
    // they share belongs to the first.
    if (!caseKeys.insert(CaseKey(decoded[i], page)).second) continue;
    if (std::optional<Text> dos = ValidDosName(decoded[i], page)) {
      dosNames[i] = *dos;
      realNames.insert(*dos);
    }
  }
  // Aliases come second so that they yield to real names.
  AliasTable aliases(realNames, page);
  for (size_t i : order) {
    if (dosNames[i].empty()) dosNames[i] = aliases.Assign(decoded[i], NameHash(hostNames[i]));
  }
  return dosNames;
}

std::string HostNameOf(const Text& dosName, const CodePage& page) {
  return page.Utf8Of(dosName).Bytes();
}

}  // namespace lexomat
