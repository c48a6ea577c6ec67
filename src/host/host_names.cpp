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
std::u32string CaseKey(const std::u32string& name) {
  std::u32string key = name;
  for (char32_t& u : key) {
    if (u < 0x80) {
      u = UpperCp437(static_cast<unsigned char>(u));
      continue;
    }
    const int c = UnicodeToCp437(u);
    if (c < 0 || Cp437ToUnicode(static_cast<unsigned char>(c)) != u) continue;
    const unsigned char upper = UpperCp437(static_cast<unsigned char>(c));
    if (upper != c) u = Cp437ToUnicode(upper);
  }
  return key;
}

// The code page 437 byte of a host character, or -1. Only a character that is the
// very glyph of its byte counts: several characters look like one glyph (ß and β,
// Σ and ∑, φ and Ø), and two host names must never meet in one DOS name.
int HostCharToCp437(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  if (IsRawByte(u)) return -1;
  int c = UnicodeToCp437(u);
  // A glyph of a control byte is no name character either.
  return c >= 0x80 && Cp437ToUnicode(static_cast<unsigned char>(c)) == u ? c : -1;
}

// The DOS name of a host name that is a valid 8.3 name.
std::optional<Text> ValidDosName(const std::u32string& host) {
  Text bytes;
  for (char32_t u : host) {
    int c = HostCharToCp437(u);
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
      name += static_cast<char>(UpperCp437(c));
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
Text Alias(const std::u32string& host, uint32_t slot, int form) {
  size_t start = 0;
  while (start < host.size() && host[start] == '.') ++start;
  size_t dot = host.rfind('.');
  if (dot == std::u32string::npos || dot < start || dot + 1 == host.size()) dot = host.size();
  Text alias;
  const size_t letters = 3 - static_cast<size_t>(form);
  for (size_t i = start; i < dot && alias.size() < letters; ++i) {
    int c = HostCharToCp437(host[i]);
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
    if (alphanumeric) alias += static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  alias += '~';
  for (int shift = 4 * (kAliasDigits + form - 1); shift >= 0; shift -= 4) {
    alias += kHex[(slot >> shift) & 0xF];
  }
  Text extension;
  for (size_t i = dot + 1; i < host.size() && extension.size() < kExtensionLength; ++i) {
    int c = HostCharToCp437(host[i]);
    if (c >= 0 && IsDosNameChar(static_cast<unsigned char>(c))) {
      extension += static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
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
  explicit AliasTable(const std::unordered_set<Text>& realNames) : realNames_(realNames) {}

  // A free alias for the host name; empty when every form is full.
  Text Assign(const std::u32string& host, uint32_t hash) {
    for (int form = 0; form < kAliasForms; ++form) {
      Group& group = groups_[Alias(host, 0, form)];
      while (group.taken < AliasSlots(form)) {
        uint32_t slot = Free(group, FirstSlot(hash, form));
        group.next[slot] = (slot + 1) % AliasSlots(form);
        ++group.taken;
        Text alias = Alias(host, slot, form);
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
  std::unordered_map<Text, Group> groups_;
};

}  // namespace

std::vector<Text> DosNamesOf(const std::vector<std::string>& hostNames) {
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
    if (!caseKeys.insert(CaseKey(decoded[i])).second) continue;
    if (std::optional<Text> dos = ValidDosName(decoded[i])) {
      dosNames[i] = *dos;
      realNames.insert(*dos);
    }
  }
  // Aliases come second so that they yield to real names.
  AliasTable aliases(realNames);
  for (size_t i : order) {
    if (dosNames[i].empty()) dosNames[i] = aliases.Assign(decoded[i], NameHash(hostNames[i]));
  }
  return dosNames;
}

}  // namespace lexomat
