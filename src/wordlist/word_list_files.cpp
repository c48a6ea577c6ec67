// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/word_list_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "pc/accounted_heap.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/vocabulary_format.h"
#include "wordlist/anki_text.h"
#include "wordlist/kvtml.h"
#include "wordlist/outside_text.h"
#include "wordlist/windows_text.h"
#include "wordlist/word_list.h"

namespace lexomat {
namespace {

// The conversions run outside the PC: their vocabulary may be as large as the host's memory.
constexpr int64_t kHostHeap = int64_t{1} << 40;
constexpr size_t kLanguageLength = 13;
constexpr size_t kCaptionLength = 30;
// A word list larger than this is no word list.
constexpr size_t kLargestList = size_t{256} << 20;
constexpr char kStandard[] = "-";

// A vocabulary in the host's memory, released with it, its words in the order of the
// code page's keys.
struct Vocabulary {
  explicit Vocabulary(const CodePage& page) : list(heap, page) {}
  AccountedHeap heap{kHostHeap};
  VocabularyList list;
  int32_t count = 0;
  Text language;
  std::array<Text, 3> captions;
};

// Says what went wrong, as every message of the conversions: "lexomat2: " first.
class Complaints {
 public:
  explicit Complaints(std::ostream& errors) : errors_(errors) {}
  int Fail(const std::string& what) {
    Say(what);
    return kConversionFailed;
  }
  void Say(const std::string& what) { errors_ << "lexomat2: " << what << "\n"; }

 private:
  std::ostream& errors_;
};

std::string NameOf(const std::string& path, bool input) {
  if (path != kStandard) return path;
  return input ? "Standardeingabe" : "Standardausgabe";
}

bool EndsInKvtml(const std::string& path) {
  constexpr std::string_view kEnding = ".kvtml";
  if (path.size() < kEnding.size()) return false;
  std::string ending = path.substr(path.size() - kEnding.size());
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == kEnding;
}

bool BeginsAsXml(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return text.substr(0, 5) == "<?xml" || text.substr(0, 6) == "<kvtml";
}

// Why a file could not be opened, in the words of the other messages.
std::string WhyNotRead(int why) {
  switch (why) {
    case ENOENT:
      return "gibt es nicht";
    case EACCES:
      return "lässt sich nicht lesen (keine Berechtigung)";
    case EISDIR:
      return "ist ein Ordner";
    default:
      return "lässt sich nicht lesen";
  }
}

bool ReadVocabulary(ConversionFiles& files, const std::string& path, Vocabulary& v,
                    Complaints& complaints) {
  int why = 0;
  TextReader file = files.OpenText(path, why);
  if (!file.IsOpen()) {
    complaints.Say(path + ": " + WhyNotRead(why));
    return false;
  }
  if (file.ReadLine() != kVocabularySignature) {
    complaints.Say(path + ": ist keine Lexomat-Vokabeldatei");
    return false;
  }
  v.language = file.ReadLine().substr(0, kLanguageLength);
  for (Text& caption : v.captions) caption = file.ReadLine().substr(0, kCaptionLength);
  ReadVocabularyEntries(v.heap, v.list, v.count, file);
  return true;
}

std::string WhyNotWritten(const TextWriter& file) {
  if (file.NoRoom()) return "kein Platz mehr auf dem Datenträger";
  return "lässt sich nicht schreiben";
}

bool WriteVocabulary(ConversionFiles& files, const std::string& path, const Vocabulary& v,
                     Complaints& complaints) {
  TextWriter file = files.CreateText(path);
  bool written = file.IsOpen() && WriteVocabularyHeader(file, v.language, v.captions);
  for (const VocabularyEntry* e = v.list.First(); written && e != nullptr; e = e->next) {
    written = WriteVocabularyEntry(file, *e);
  }
  if (written && file.Commit()) return true;
  complaints.Say(path + ": " + WhyNotWritten(file) + "; nichts geschrieben");
  return false;
}

// Reads the whole of a file, or of standard input for "-".
std::optional<std::string> ReadList(ConversionFiles& files, const std::string& path,
                                    Complaints& complaints) {
  ConversionFiles::Whole whole = files.ReadWhole(path, kLargestList);
  if (whole.error != 0 && !whole.opened) {
    complaints.Say(NameOf(path, true) + ": " + WhyNotRead(whole.error));
    return std::nullopt;
  }
  if (whole.text.size() > kLargestList) {
    complaints.Say(NameOf(path, true) + ": ist zu groß für eine Wortliste (über 256 MiB)");
    return std::nullopt;
  }
  if (whole.error != 0) {
    complaints.Say(NameOf(path, true) + ": " + std::strerror(whole.error));
    return std::nullopt;
  }
  return std::move(whole.text);
}

std::vector<WordListEntry> EntriesOf(const Vocabulary& v) {
  std::vector<WordListEntry> entries;
  entries.reserve(static_cast<size_t>(std::max(v.count, 0)));
  for (const VocabularyEntry* e = v.list.First(); e != nullptr; e = e->next) {
    WordListEntry entry;
    entry.word = e->word;
    size_t meanings = 0;
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) ++meanings;
    entry.meanings.reserve(meanings);
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next)
      entry.meanings.push_back(m->text);
    for (size_t i = 0; i < entry.fields.size(); ++i) {
      entry.fields[i] = GetExtraField(*e, static_cast<int>(i + 1));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void NameProblems(const std::string& listName, const std::vector<WordListProblem>& problems,
                  Complaints& complaints) {
  for (const WordListProblem& p : problems) {
    std::string place = listName + ":" + std::to_string(p.line) + ":";
    if (p.column > 0) place += std::to_string(p.column) + ":";
    complaints.Say(place + " " + p.reason);
  }
}

// A text of the vocabulary, readable in a message: its letters as the code page gives
// them.
std::string Readable(const Text& text, const CodePage& page) { return page.Utf8Of(text).Bytes(); }

bool HasCaptions(const std::array<Text, 3>& captions) {
  return !captions[0].empty() || !captions[1].empty() || !captions[2].empty();
}

// Adds the list's entries to the vocabulary as loading adds a file's, and tells where a
// word that is there already gets other extra fields.
class Merger {
 public:
  Merger(Vocabulary& v, std::string listName, const CodePage& page, Complaints& complaints)
      : v_(v), listName_(std::move(listName)), page_(page), complaints_(complaints) {}

  void Add(const WordListEntry& e) {
    // Only fields with a first one replace those of a word that is there.
    const int32_t before = v_.count;
    InsertWord(v_.heap, v_.list, v_.count, e.word);
    if (v_.count == before && !e.fields[0].empty()) {
      const VocabularyEntry& there = *v_.list.current;
      const std::array<Text, 3> fields = {GetExtraField(there, 1), GetExtraField(there, 2),
                                          GetExtraField(there, 3)};
      if (!fields[0].empty() && fields != e.fields) Tell(e);
    }
    CompleteVocabularyEntry(v_.heap, v_.list, v_.count, e.fields, e.meanings);
  }

 private:
  void Tell(const WordListEntry& e) {
    complaints_.Say(listName_ + ":" + std::to_string(e.line) + ": „" + Readable(e.word, page_) +
                    "“ kam schon mit anderen Zusatzfeldern vor; es gelten die von Zeile " +
                    std::to_string(e.line));
  }

  Vocabulary& v_;
  std::string listName_;
  const CodePage& page_;
  Complaints& complaints_;
};

// The vocabulary the list goes into: the file that is there when merging, else a new one.
bool StartVocabulary(ConversionFiles& files, const std::string& path, const ImportOptions& options,
                     const Text& language, const WordList& words, const CodePage& page,
                     Vocabulary& v, Complaints& complaints) {
  if (options.merge && files.Exists(path)) {
    if (!ReadVocabulary(files, path, v, complaints)) return false;
    if (!language.empty() && language != v.language) {
      complaints.Say(path + ": hat die Sprache „" + Readable(v.language, page) + "“, nicht „" +
                     Readable(language, page) + "“; nichts geschrieben");
      return false;
    }
  } else {
    v.language = !language.empty() ? language : !words.language.empty() ? words.language : "Latein";
  }
  if (HasCaptions(words.captions)) v.captions = words.captions;
  return true;
}

// The language named on the command line in the system's text; nothing when it does not fit.
std::optional<Text> GivenLanguage(const std::string& utf8, const CodePage& page) {
  std::variant<Text, Unconvertible> converted = SystemText(Utf8View(utf8), page);
  const Text* text = std::get_if<Text>(&converted);
  if (text == nullptr || text->size() > kLanguageLength) return std::nullopt;
  return *text;
}

WordList ParseList(const std::string& path, const std::string& text, const CodePage& page) {
  if (EndsInKvtml(path) || BeginsAsXml(text)) return ParseKvtml(text, page);
  const std::optional<std::string> fromWindows = WindowsTextAsUtf8(text, page);
  return ParseAnkiText(fromWindows ? *fromWindows : text, page);
}

}  // namespace

int ExportWordList(ConversionFiles& files, const std::string& vocabularyFile,
                   const std::string& listFile, const CodePage& page, std::ostream& errors) {
  Complaints complaints(errors);
  Vocabulary v(page);
  if (!ReadVocabulary(files, vocabularyFile, v, complaints)) return kConversionFailed;
  const bool kvtml = EndsInKvtml(listFile);
  const std::vector<WordListEntry> entries = EntriesOf(v);
  const std::string text = kvtml ? KvtmlOf(v.language, v.captions, entries, page)
                                 : AnkiTextOf(v.language, v.captions, entries, page);
  if (listFile.empty() || listFile == kStandard) {
    const int error = files.WriteStandardOutput(text);
    if (error == 0) return kConversionDone;
    return complaints.Fail(std::string("Standardausgabe: ") + std::strerror(error));
  }
  TextWriter file = files.CreateText(listFile);
  if (file.IsOpen() && file.WriteBytes(text) && file.Commit()) return kConversionDone;
  return complaints.Fail(listFile + ": " + WhyNotWritten(file) + "; nichts geschrieben");
}

int ImportWordList(ConversionFiles& files, const std::string& listFile,
                   const std::string& vocabularyFile, const ImportOptions& options,
                   const CodePage& page, std::ostream& errors) {
  Complaints complaints(errors);
  const std::optional<Text> language = GivenLanguage(options.language, page);
  if (!language) {
    return complaints.Fail("--language: der Name passt nicht (höchstens 13 Zeichen aus Codepage " +
                           std::to_string(page.Number()) + ")");
  }
  if (!options.merge && !options.force && files.Exists(vocabularyFile)) {
    return complaints.Fail(
        vocabularyFile +
        ": gibt es schon; --merge nimmt die Wörter hinzu, --force ersetzt die Datei");
  }
  const std::optional<std::string> text = ReadList(files, listFile, complaints);
  if (!text) return kConversionFailed;
  const std::string listName = NameOf(listFile, true);
  const WordList words = ParseList(listFile, *text, page);
  NameProblems(listName, words.problems, complaints);
  if (!words.problems.empty() && !options.skipBad) {
    return complaints.Fail(vocabularyFile + ": nichts geschrieben");
  }
  if (words.entries.empty()) return complaints.Fail(listName + ": enthält kein Wort");

  Vocabulary v(page);
  if (!StartVocabulary(files, vocabularyFile, options, *language, words, page, v, complaints)) {
    return kConversionFailed;
  }
  Merger merger(v, listName, page, complaints);
  for (const WordListEntry& e : words.entries) merger.Add(e);
  if (!WriteVocabulary(files, vocabularyFile, v, complaints)) return kConversionFailed;
  return words.problems.empty() ? kConversionDone : kConversionSkippedSome;
}

}  // namespace lexomat
