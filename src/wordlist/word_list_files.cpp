#include "wordlist/word_list_files.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/accounted_heap.h"
#include "platform/host_text_files.h"
#include "vocab/vocabulary_format.h"
#include "wordlist/word_list.h"

namespace lexomat {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
// The conversions run outside the PC: their vocabulary may be as large as the host's memory.
constexpr int64_t kHostHeap = int64_t{1} << 40;
constexpr size_t kLanguageLength = 13;

// A vocabulary in the host's memory, released with it.
struct Vocabulary {
  Vocabulary() = default;
  ~Vocabulary() { ClearList(heap, list); }
  Vocabulary(const Vocabulary&) = delete;
  Vocabulary& operator=(const Vocabulary&) = delete;

  AccountedHeap heap{kHostHeap};
  VocabularyList list;
  int32_t count = 0;
  Text language;
  std::array<Text, 3> captions;
};

bool ReadVocabulary(const std::string& path, Vocabulary& v, std::ostream& errors) {
  TextReader file = OpenHostText(path);
  if (!file.IsOpen()) {
    errors << "lexomat2: " << path << " lässt sich nicht lesen\n";
    return false;
  }
  if (file.ReadLine() != kVocabularySignature) {
    errors << "lexomat2: " << path << " ist keine Lexomat-Vokabeldatei\n";
    return false;
  }
  v.language = file.ReadLine().substr(0, kLanguageLength);
  for (Text& caption : v.captions) caption = file.ReadLine().substr(0, 30);
  ReadVocabularyEntries(v.heap, v.list, v.count, file);
  return true;
}

bool WriteVocabulary(const std::string& path, const Vocabulary& v) {
  TextWriter file = CreateHostText(path);
  if (!file.IsOpen() || !WriteVocabularyHeader(file, v.language, v.captions)) return false;
  for (const VocabularyEntry* e = v.list.first; e != nullptr; e = e->next) {
    if (!WriteVocabularyEntry(file, *e)) return false;
  }
  return file.Commit();
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return !in.bad();
}

}  // namespace

int ExportWordList(const std::string& vocabularyFile, const std::string& textFile,
                   std::ostream& out, std::ostream& errors) {
  Vocabulary v;
  if (!ReadVocabulary(vocabularyFile, v, errors)) return kFailed;
  const std::string text = WordListOf(v.language, v.captions, v.list);
  if (textFile.empty()) {
    out << text;
    return out.good() ? kDone : kFailed;
  }
  TextWriter file = CreateHostText(textFile);
  if (!file.IsOpen() || !file.WriteBytes(text) || !file.Commit()) {
    errors << "lexomat2: " << textFile << " lässt sich nicht schreiben\n";
    return kFailed;
  }
  return kDone;
}

int ImportWordList(const std::string& textFile, const std::string& vocabularyFile,
                   const std::string& language, std::ostream& errors) {
  std::string text;
  if (!ReadWholeFile(textFile, text)) {
    errors << "lexomat2: " << textFile << " lässt sich nicht lesen\n";
    return kFailed;
  }
  const WordList words = ParseWordList(text);
  const std::optional<Text> named = Cp437Whole(language);
  for (const std::string& problem : words.problems) errors << textFile << ": " << problem << "\n";
  if (!named || named->size() > kLanguageLength) {
    errors
        << "lexomat2: der Name der Sprache passt nicht (höchstens 13 Zeichen aus Codepage 437)\n";
    return kFailed;
  }
  if (!words.problems.empty()) return kFailed;

  Vocabulary v;
  v.language = !named->empty() ? *named : !words.language.empty() ? words.language : "Latein";
  v.captions = words.captions;
  for (const WordListEntry& e : words.entries) {
    AddVocabularyEntry(v.heap, v.list, v.count, e.word, e.fields, e.meanings);
  }
  if (IsEmpty(v.list)) {
    errors << "lexomat2: " << textFile << " enthält kein Wort\n";
    return kFailed;
  }
  if (!WriteVocabulary(vocabularyFile, v)) {
    errors << "lexomat2: " << vocabularyFile << " lässt sich nicht schreiben\n";
    return kFailed;
  }
  return kDone;
}

}  // namespace lexomat
