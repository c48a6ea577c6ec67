#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/host_folder.h"

namespace lexomat {
namespace {

constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;
constexpr size_t kMaxLineLength = 255;
constexpr char kEndOfFileByte = 26;
constexpr int32_t kMaxFreeSpace = 2147483647;

// Temporary files of a pending write: a dot name, so the PC never sees them.
constexpr std::string_view kTempPrefix = ".lexomat-";
constexpr std::string_view kTempSuffix = ".tmp";

// A listing of a held folder, read through a descriptor of its own so that the
// folder's descriptor keeps its place.
DIR* OpenListing(int folderFd) {
  int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) close(fd);
  return dir;
}

bool IsTempName(std::string_view host) {
  return host.size() >= kTempPrefix.size() + kTempSuffix.size() &&
         host.substr(0, kTempPrefix.size()) == kTempPrefix &&
         host.substr(host.size() - kTempSuffix.size()) == kTempSuffix;
}

// The process a temporary file belongs to: its name is the prefix, the process
// number, a dash, a counter and the suffix. Zero when the name has no number.
pid_t TempOwner(std::string_view host) {
  pid_t owner = 0;
  for (size_t i = kTempPrefix.size(); i < host.size() && host[i] != '-'; ++i) {
    if (host[i] < '0' || host[i] > '9' || owner > 99'999'999) return 0;
    owner = owner * 10 + (host[i] - '0');
  }
  return owner;
}

// Removes the temporary files in a host folder whose process no longer runs: a
// program ended in the middle of a save (killed, or the machine went down) leaves
// its temporary file behind, and nobody else would ever take it away.
void RemoveStaleTemporaries(int folderFd) {
  DIR* dir = OpenListing(folderFd);
  if (dir == nullptr) return;
  while (dirent* d = readdir(dir)) {
    if (!IsTempName(d->d_name)) continue;
    const pid_t owner = TempOwner(d->d_name);
    if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) unlinkat(dirfd(dir), d->d_name, 0);
  }
  closedir(dir);
}

// ---- Code page 437 names -------------------------------------------------------

// Upper case as the code page has it: a-z and the accented letters that have a
// capital in the code page; every other byte stays.
unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // ü Ü
    case 0x82: return 0x90;  // é É
    case 0x84: return 0x8E;  // ä Ä
    case 0x86: return 0x8F;  // å Å
    case 0x87: return 0x80;  // ç Ç
    case 0x91: return 0x92;  // æ Æ
    case 0x94: return 0x99;  // ö Ö
    case 0xA4: return 0xA5;  // ñ Ñ
    default: return c;
  }
}

// The characters a DOS file name may hold.
bool IsDosNameChar(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Only the backslash separates the components of a path. A slash is no separator
// and, as on the PC, no character a name may hold: a path that holds one names
// nothing, for every operation alike.
bool IsSeparator(char c) { return c == '\\'; }

// One path component as the PC reads it: name and extension cut to 8 and 3
// characters, in upper case. Nothing when the component is no file name (a
// wildcard, a blank, a second dot, no name).
std::optional<Text> CanonicalComponent(std::string_view component) {
  size_t dot = component.find('.');
  std::string_view name = component.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (name.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  Text result;
  for (unsigned char c : name) {
    if (!IsDosNameChar(c)) return std::nullopt;
    if (result.size() < kNameLength) result += static_cast<char>(UpperCp437(c));
  }
  if (!extension.empty()) result += '.';
  size_t extensionStart = result.size();
  for (unsigned char c : extension) {
    if (!IsDosNameChar(c)) return std::nullopt;
    if (result.size() - extensionStart < kExtensionLength) {
      result += static_cast<char>(UpperCp437(c));
    }
  }
  return result;
}

// The 11-character form "NAME    EXT" in which DOS compares names; "." and ".."
// keep their dots.
std::string FcbForm(std::string_view dosName) {
  std::string fcb(kNameLength + kExtensionLength, ' ');
  if (dosName == "." || dosName == "..") {
    fcb.replace(0, dosName.size(), dosName);
    return fcb;
  }
  size_t dot = dosName.find('.');
  std::string_view name = dosName.substr(0, std::min(dot, kNameLength));
  fcb.replace(0, name.size(), name);
  if (dot != std::string_view::npos) {
    std::string_view extension = dosName.substr(dot + 1, kExtensionLength);
    fcb.replace(kNameLength, extension.size(), extension);
  }
  return fcb;
}

// A search pattern in the 11-character form: `*` fills the rest of its field with
// `?`, characters beyond a field's length are dropped, the rest is blank.
std::optional<std::string> PatternFcb(std::string_view pattern) {
  if (pattern.empty()) return std::nullopt;
  if (pattern == "." || pattern == "..") return FcbForm(pattern);
  std::string fcb(kNameLength + kExtensionLength, ' ');
  size_t i = 0;
  auto fill = [&](size_t begin, size_t end) {
    size_t j = begin;
    while (i < pattern.size() && pattern[i] != '.') {
      char c = pattern[i++];
      if (c == '*') {
        while (j < end) fcb[j++] = '?';
      } else if (j < end) {
        fcb[j++] = static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
      }
    }
  };
  fill(0, kNameLength);
  if (i < pattern.size()) {
    ++i;
    fill(kNameLength, kNameLength + kExtensionLength);
  }
  return fcb;
}

bool FcbMatches(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// ---- Host names ----------------------------------------------------------------

// A byte that is no part of valid UTF-8 decodes to U+DC80..U+DCFF, which valid
// UTF-8 never yields, so every host name decodes and stays distinct.
constexpr char32_t kRawByteBase = 0xDC00;

bool IsRawByte(char32_t u) { return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF; }

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t u = length == 1 ? lead : length == 2 ? (lead & 0x1F)
                                      : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = length != 0 && i + length <= s.size();
    for (size_t k = 1; valid && k < length; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      u = (u << 6) | (c & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (u < kSmallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))) {
      valid = false;
    }
    if (valid) {
      out += u;
      i += length;
    } else {
      out += kRawByteBase + lead;
      ++i;
    }
  }
  return out;
}

// The key under which host names that differ only in case meet.
std::u32string CaseKey(const std::u32string& name) {
  std::u32string key = name;
  for (char32_t& u : key) {
    if (u >= 'a' && u <= 'z') {
      u = u - 'a' + 'A';
    } else if (u == 0xE4 || u == 0xF6 || u == 0xFC || u == 0xE9 || u == 0xE5 || u == 0xE6 ||
               u == 0xE7 || u == 0xF1) {
      u -= 0x20;  // ä ö ü é å æ ç ñ, the small letters whose capitals the code page has
    }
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

// One entry of a host folder as the PC sees it; a link on the drive shows as what it
// leads to.
struct HostEntry {
  std::string host;
  Text dos;
  bool isDirectory = false;
  mode_t mode = 0;

  bool ReadOnly() const { return (mode & S_IWUSR) == 0; }
  uint8_t Attributes() const {
    uint8_t attributes = isDirectory ? FileAttr::Directory : FileAttr::Archive;
    if (ReadOnly()) attributes |= FileAttr::ReadOnly;
    if (!host.empty() && host[0] == '.') attributes |= FileAttr::Hidden;
    return attributes;
  }
};

// What a name in the folder stands for; nothing for a link that leads outside the
// drive, dangles or loops.
std::optional<struct stat> StatOnDrive(const HostFolder& folder, const char* name) {
  struct stat st;
  if (fstatat(folder.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISLNK(st.st_mode)) return st;
  std::optional<HostFolder::Entry> real = folder.Resolve(name);
  if (!real) return std::nullopt;
  const int found = real->name == "."
                        ? fstat(real->folder.Fd(), &st)
                        : fstatat(real->folder.Fd(), real->name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
  if (found != 0 || S_ISLNK(st.st_mode)) return std::nullopt;
  return st;
}

// The files and folders of a host folder with their DOS names, sorted by host name.
// Entries that are neither files nor folders (sockets, links that lead nowhere on the
// drive) are left out, and so is the later of two names that differ only in case.
std::vector<HostEntry> ListFolder(const HostFolder& folder) {
  DIR* dir = OpenListing(folder.Fd());
  if (dir == nullptr) return {};
  std::vector<HostEntry> raw;
  while (dirent* d = readdir(dir)) {
    std::string_view name = d->d_name;
    if (name == "." || name == ".." || IsTempName(name)) continue;
    std::optional<struct stat> st = StatOnDrive(folder, d->d_name);
    if (!st || (!S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode))) continue;
    HostEntry entry;
    entry.host = d->d_name;
    entry.isDirectory = S_ISDIR(st->st_mode);
    entry.mode = st->st_mode;
    raw.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(raw.begin(), raw.end(),
            [](const HostEntry& a, const HostEntry& b) { return a.host < b.host; });

  std::vector<HostEntry> entries;
  std::vector<std::u32string> decoded;
  std::unordered_set<std::u32string> caseKeys;
  std::unordered_set<Text> realNames;
  for (HostEntry& entry : raw) {
    std::u32string name = DecodeUtf8(entry.host);
    if (!caseKeys.insert(CaseKey(name)).second) continue;
    if (std::optional<Text> dos = ValidDosName(name)) {
      entry.dos = *dos;
      realNames.insert(*dos);
    }
    entries.push_back(std::move(entry));
    decoded.push_back(std::move(name));
  }
  // Aliases come second so that they yield to real names.
  AliasTable aliases(realNames);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].dos.empty()) entries[i].dos = aliases.Assign(decoded[i], NameHash(entries[i].host));
  }
  std::erase_if(entries, [](const HostEntry& e) { return e.dos.empty(); });
  return entries;
}

std::optional<HostEntry> FindEntry(const HostFolder& folder, const Text& dosName) {
  for (HostEntry& entry : ListFolder(folder)) {
    if (entry.dos == dosName) return std::move(entry);
  }
  return std::nullopt;
}

// Opens a regular file of the drive; -1 for anything else (a folder, a FIFO, a
// device), and, when it is opened for writing, for a file without the owner's write
// bit. A FIFO never blocks the opening.
int OpenRegularFile(const HostFolder& folder, const std::string& host, int flags) {
  int fd = folder.Open(host, flags | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (writing && (st.st_mode & S_IWUSR) == 0) ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // a write that takes nothing found no room
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReadAll(int fd, std::string& out, size_t limit) {
  char buffer[4096];
  while (out.size() < limit) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// Counts an operation of one kind and tells whether a test made it fail.
bool Injected(int& counter, int failAt) { return counter++ == failAt; }

// A DOS path made absolute: its components below C:\ in canonical form.
struct DosPath {
  std::vector<Text> components;
  bool endsInName = false;  // the last component was named, not "", "." or ".."
};

std::optional<DosPath> ParsePath(const Text& path, const std::vector<Text>& current) {
  size_t i = 0;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') return std::nullopt;  // no other drive exists
    i = 2;
  }
  DosPath result;
  if (i < path.size() && IsSeparator(path[i])) {
    ++i;
  } else {
    result.components = current;
  }
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component(path.data() + i, end - i);
    i = end + 1;
    result.endsInName = false;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (result.components.empty()) return std::nullopt;  // nothing lies above C:\ .
      result.components.pop_back();
      continue;
    }
    std::optional<Text> name = CanonicalComponent(component);
    if (!name) return std::nullopt;
    result.components.push_back(*name);
    result.endsInName = true;
  }
  return result;
}

}  // namespace

// ---- SplitFileName -------------------------------------------------------------

SplitName SplitFileName(const Text& path) {
  size_t cut = path.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  SplitName split;
  split.directory = path.substr(0, nameStart);
  size_t dot = path.find('.', nameStart);
  size_t nameEnd = dot == Text::npos ? path.size() : dot;
  split.name = path.substr(nameStart, std::min(nameEnd - nameStart, kNameLength));
  if (dot != Text::npos) split.extension = path.substr(dot, 1 + kExtensionLength);
  return split;
}

// ---- TextReader ----------------------------------------------------------------

// The file is read block by block as the lines are asked for; however large it is,
// no more than one block is held.
struct TextReader::Impl {
  static constexpr size_t kBlockSize = 64 * 1024;

  int fd = -1;
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
  size_t begin = 0, end = 0;
  bool ended = false;  // the end of the file, a byte 26 or a read error reached

  explicit Impl(int file) : fd(file) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Close(); }

  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
    ended = true;
  }

  // True while bytes are left; reads the next block when the last one is used up.
  bool Available() {
    if (begin < end) return true;
    if (ended) return false;
    ssize_t n;
    do {
      n = read(fd, block.get(), kBlockSize);
    } while (n < 0 && errno == EINTR);
    begin = 0;
    end = n > 0 ? static_cast<size_t>(n) : 0;
    if (const void* eof = std::memchr(block.get(), kEndOfFileByte, end)) {
      end = static_cast<size_t>(static_cast<const char*>(eof) - block.get());
      Close();
    } else if (n <= 0) {
      Close();
    }
    return begin < end;
  }

  // Takes the byte when it is the one expected next.
  void Skip(char expected) {
    if (Available() && block[begin] == expected) ++begin;
  }

  Text ReadLine() {
    Text line;
    while (Available()) {
      const char* start = block.get() + begin;
      const char* stop = block.get() + end;
      const char* lineEnd = std::find_if(start, stop, [](char c) { return c == '\r' || c == '\n'; });
      line.append(start, std::min<size_t>(lineEnd - start, kMaxLineLength - line.size()));
      begin = static_cast<size_t>(lineEnd - block.get());
      if (lineEnd == stop) continue;
      // CR LF and LF CR end a line as one, a lone CR or LF alone.
      const char first = block[begin++];
      Skip(first == '\r' ? '\n' : '\r');
      break;
    }
    return line;
  }
};

TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

bool TextReader::IsOpen() const { return impl_ != nullptr; }

bool TextReader::Eof() const { return !impl_ || !impl_->Available(); }

Text TextReader::ReadLine() { return impl_ ? impl_->ReadLine() : Text(); }

// ---- TextWriter ----------------------------------------------------------------

// A replacement in progress: the bytes go to a temporary file beside the target,
// which is renamed over the target once everything is on the disk.
struct TextWriter::Impl {
  // Lines are gathered and written in blocks: one system call a line would make a
  // large vocabulary slow to save.
  static constexpr size_t kBlockSize = 64 * 1024;

  std::shared_ptr<FileFaults> faults;
  std::optional<HostFolder> folder;
  std::string tempName, targetName;
  std::string pending;
  int fd = -1;
  int error = 0;  // what made the write fail, 0 while it goes well
  bool finished = false;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Discard(); }

  void Discard() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (!finished && !tempName.empty()) unlinkat(folder->Fd(), tempName.c_str(), 0);
    finished = true;
  }

  void Fail(int cause) {
    if (error == 0) error = cause;
  }

  bool Write(std::string_view bytes) {
    if (finished || error != 0) return false;
    if (Injected(faults->writes, faults->failWriteAt)) Fail(faults->error);
    pending.append(bytes);
    if (pending.size() >= kBlockSize) Flush();
    if (error != 0) Discard();
    return error == 0;
  }

  void Flush() {
    if (error == 0 && !WriteAll(fd, pending)) Fail(errno);
    pending.clear();
  }

  bool Commit() {
    if (finished) return false;
    Flush();
    if (error == 0 && fsync(fd) != 0) Fail(errno);
    if (close(fd) != 0) Fail(errno);
    fd = -1;
    if (error == 0 && Injected(faults->renames, faults->failRenameAt)) Fail(faults->error);
    if (error == 0 &&
        renameat(folder->Fd(), tempName.c_str(), folder->Fd(), targetName.c_str()) != 0) {
      Fail(errno);
    }
    if (error != 0) {
      Discard();
      return false;
    }
    finished = true;
    fsync(folder->Fd());
    return true;
  }
};

TextWriter::TextWriter(TextWriter&&) noexcept = default;
TextWriter& TextWriter::operator=(TextWriter&&) noexcept = default;
TextWriter::~TextWriter() = default;

bool TextWriter::IsOpen() const { return impl_ && !impl_->finished; }

bool TextWriter::WriteLine(const Text& line) {
  return impl_ && impl_->Write(line + "\r\n");
}

bool TextWriter::Commit() { return impl_ && impl_->Commit(); }

bool TextWriter::NoRoom() const { return impl_ && IsNoRoom(impl_->error); }

// ---- FileSystem ----------------------------------------------------------------

struct FileSystem::Impl {
  std::optional<HostFolder> root;
  std::vector<Text> current;  // the current directory of C:, below the root
  std::optional<int64_t> freeSpaceOverride;
  std::vector<int64_t> freeSpaceSequence;  // still to come, in reverse order
  std::shared_ptr<FileFaults> faults = std::make_shared<FileFaults>();
  unsigned tempCounter = 0;

  // The folder of the first `count` components, each an existing directory.
  std::optional<HostFolder> Folder(const std::vector<Text>& components, size_t count) const {
    std::optional<HostFolder> folder = root ? root->Clone() : std::nullopt;
    for (size_t i = 0; i < count && folder; ++i) {
      std::optional<HostEntry> entry = FindEntry(*folder, components[i]);
      if (!entry || !entry->isDirectory || !folder->Enter(entry->host)) return std::nullopt;
    }
    return folder;
  }

  // A path that names a file: its folder, its DOS name and the entry by that name if
  // there is one.
  struct Target {
    HostFolder folder;
    Text name;
    std::optional<HostEntry> entry;
  };

  std::optional<Target> Locate(const Text& path) const {
    std::optional<DosPath> dos = ParsePath(path, current);
    if (!dos || !dos->endsInName || dos->components.empty()) return std::nullopt;
    const std::vector<Text>& components = dos->components;
    std::optional<HostFolder> folder = Folder(components, components.size() - 1);
    if (!folder) return std::nullopt;
    std::optional<HostEntry> entry = FindEntry(*folder, components.back());
    return Target{std::move(*folder), components.back(), std::move(entry)};
  }

  std::optional<Target> LocateFile(const Text& path) const {
    std::optional<Target> target = Locate(path);
    if (!target || !target->entry || target->entry->isDirectory) return std::nullopt;
    return target;
  }

  // A file that is not read-only, in a folder that lets entries go: the owner's
  // write bit, as for files, so that it holds for root too.
  static bool Removable(const Target& file) {
    return !file.entry->ReadOnly() && file.folder.Writable() &&
           faccessat(file.folder.Fd(), ".", W_OK | X_OK, 0) == 0;
  }

  // Where a new or replaced file goes: the folder that really holds the file (a
  // link on the drive is written through) and the host name. Nothing when the name
  // belongs to a directory or a read-only file, or the folder is write-protected.
  std::optional<HostFolder::Entry> Destination(const Text& path) const {
    std::optional<Target> target = Locate(path);
    if (!target) return std::nullopt;
    std::optional<HostFolder::Entry> destination;
    if (!target->entry) {
      destination = HostFolder::Entry{std::move(target->folder), Utf8(target->name)};
    } else if (!target->entry->isDirectory && !target->entry->ReadOnly()) {
      destination = target->folder.Resolve(target->entry->host);
    }
    if (!destination || destination->name == "." || !destination->folder.Writable()) {
      return std::nullopt;
    }
    return destination;
  }

  // Starts replacing the file a path names; nothing when it may not be written or no
  // temporary file could be made.
  std::unique_ptr<TextWriter::Impl> BeginReplace(const Text& path) {
    std::optional<HostFolder::Entry> destination = Destination(path);
    if (!destination || Injected(faults->creates, faults->failCreateAt)) return nullptr;
    HostFolder& folder = destination->folder;
    struct stat old;
    const bool replacing =
        fstatat(folder.Fd(), destination->name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(old.st_mode);
    RemoveStaleTemporaries(folder.Fd());
    auto pending = std::make_unique<TextWriter::Impl>();
    pending->faults = faults;
    pending->targetName = destination->name;
    for (int attempt = 0; attempt < 100 && pending->fd < 0; ++attempt) {
      std::string name = std::string(kTempPrefix) + std::to_string(getpid()) + "-" +
                         std::to_string(tempCounter++) + std::string(kTempSuffix);
      pending->fd = openat(folder.Fd(), name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (pending->fd >= 0) {
        pending->tempName = name;
      } else if (errno != EEXIST) {
        return nullptr;
      }
    }
    if (pending->fd < 0) return nullptr;
    if (replacing) fchmod(pending->fd, old.st_mode & 07777);
    pending->folder = std::move(folder);
    return pending;
  }
};

FileSystem::FileSystem(std::string hostRoot) : impl_(std::make_unique<Impl>()) {
  while (hostRoot.size() > 1 && hostRoot.back() == '/') hostRoot.pop_back();
  impl_->root = HostFolder::OpenRoot(hostRoot.empty() ? "." : hostRoot);
}

FileSystem::~FileSystem() = default;

Text FileSystem::CurrentDirectory() const {
  Text path = "C:";
  for (const Text& component : impl_->current) path += "\\" + component;
  return impl_->current.empty() ? path + "\\" : path;
}

bool FileSystem::ChangeDirectory(const Text& path) {
  if (path.empty()) return false;
  std::optional<DosPath> dos = ParsePath(path, impl_->current);
  if (!dos || !impl_->Folder(dos->components, dos->components.size())) return false;
  impl_->current = std::move(dos->components);
  return true;
}

int32_t FileSystem::FreeSpace() const {
  if (!impl_->freeSpaceSequence.empty()) {
    impl_->freeSpaceOverride = impl_->freeSpaceSequence.back();
    impl_->freeSpaceSequence.pop_back();
  }
  int64_t bytes;
  if (impl_->freeSpaceOverride) {
    bytes = *impl_->freeSpaceOverride;
  } else {
    struct statvfs st;
    if (!impl_->root || fstatvfs(impl_->root->Fd(), &st) != 0) return -1;
    uint64_t available = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    bytes = static_cast<int64_t>(std::min<uint64_t>(available, kMaxFreeSpace));
  }
  return static_cast<int32_t>(std::clamp<int64_t>(bytes, INT32_MIN, kMaxFreeSpace));
}

std::vector<DirectoryEntry> FileSystem::Search(const Text& pattern,
                                               uint8_t attributeMask) const {
  size_t cut = pattern.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  std::optional<std::string> fcb = PatternFcb(std::string_view(pattern).substr(nameStart));
  std::optional<DosPath> dos = ParsePath(pattern.substr(0, nameStart), impl_->current);
  if (!fcb || !dos) return {};
  std::optional<HostFolder> folder = impl_->Folder(dos->components, dos->components.size());
  if (!folder) return {};

  // DOS shows hidden, system and directory entries only when the mask asks for them.
  uint8_t excluded = static_cast<uint8_t>(
      (FileAttr::Hidden | FileAttr::System | FileAttr::Directory) & ~attributeMask);
  std::vector<DirectoryEntry> found;
  auto consider = [&](const Text& name, uint8_t attributes) {
    if ((attributes & excluded) == 0 && FcbMatches(*fcb, FcbForm(name))) {
      found.push_back(DirectoryEntry{name, attributes});
    }
  };
  if (!dos->components.empty()) {
    consider(".", FileAttr::Directory);
    consider("..", FileAttr::Directory);
  }
  for (const HostEntry& entry : ListFolder(*folder)) consider(entry.dos, entry.Attributes());
  return found;
}

TextReader FileSystem::OpenText(const Text& path) const {
  TextReader reader;
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  if (!target) return reader;
  int fd = OpenRegularFile(target->folder, target->entry->host, O_RDONLY);
  if (fd >= 0) reader.impl_ = std::make_unique<TextReader::Impl>(fd);
  return reader;
}

TextWriter FileSystem::CreateText(const Text& path) {
  TextWriter writer;
  writer.impl_ = impl_->BeginReplace(path);
  return writer;
}

std::optional<std::string> FileSystem::ReadRecord(const Text& path, size_t recordSize) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  if (!target) return std::nullopt;
  int fd = OpenRegularFile(target->folder, target->entry->host, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string record;
  bool ok = ReadAll(fd, record, recordSize);
  close(fd);
  if (!ok || record.size() < recordSize) return std::nullopt;
  return record;
}

bool FileSystem::WriteRecord(const Text& path, const std::string& record) {
  std::unique_ptr<TextWriter::Impl> pending = impl_->BeginReplace(path);
  return pending && pending->Write(record) && pending->Commit();
}

int FileSystem::OpenForAppend(const Text& path) {
  std::optional<Impl::Target> target = impl_->Locate(path);
  if (!target) return -1;
  if (target->entry) {
    if (target->entry->isDirectory) return -1;
    return OpenRegularFile(target->folder, target->entry->host, O_WRONLY | O_APPEND);
  }
  // Whatever stands under that host name without being listed (a link that leads
  // off the drive, a FIFO) makes the creation fail.
  if (!target->folder.Writable()) return -1;
  return openat(target->folder.Fd(), Utf8(target->name).c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool FileSystem::CanOpenForWriting(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && !target->entry->ReadOnly();
}

bool FileSystem::CanRemove(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target);
}

// A link is removed itself, never what it leads to.
bool FileSystem::Delete(const Text& path) {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target) &&
         unlinkat(target->folder.Fd(), target->entry->host.c_str(), 0) == 0;
}

bool FileSystem::Exists(const Text& path) const {
  return impl_->LocateFile(path).has_value();
}

std::string FileSystem::HostPath(const Text& path) const {
  std::optional<DosPath> dos = ParsePath(path, impl_->current);
  std::optional<HostFolder> folder = impl_->root ? impl_->root->Clone() : std::nullopt;
  if (!dos || !folder) return std::string();
  std::string below;  // the components that do not exist yet, or lie beyond a file
  for (size_t i = 0; i < dos->components.size(); ++i) {
    std::optional<HostEntry> entry;
    if (below.empty()) entry = FindEntry(*folder, dos->components[i]);
    if (entry && entry->isDirectory) {
      if (!folder->Enter(entry->host)) return std::string();
    } else if (entry && i + 1 == dos->components.size()) {
      std::optional<HostFolder::Entry> real = folder->Resolve(entry->host);
      if (!real) return std::string();
      return real->folder.HostPath() + "/" + real->name;
    } else {
      below += "/" + (entry ? entry->host : Utf8(dos->components[i]));
    }
  }
  return folder->HostPath() + below;
}

void FileSystem::SetFreeSpaceOverride(std::optional<int64_t> bytes) {
  impl_->freeSpaceOverride = bytes;
}

void FileSystem::SetFreeSpaceSequence(std::vector<int64_t> figures) {
  impl_->freeSpaceSequence.assign(figures.rbegin(), figures.rend());
}

FileFaults& FileSystem::Faults() { return *impl_->faults; }

}  // namespace lexomat
