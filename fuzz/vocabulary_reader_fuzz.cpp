// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the vocabulary file reader as a file on drive C: (in memory), into an empty
// vocabulary with plenty of memory and into one already holding entries with little
// memory, and checks what the reader leaves: every entry has a word and a meaning,
// the entries and meanings stand in key order, the entry count is right, and the
// heap gets every byte back when the vocabulary is cleared.
#include <cstdint>
#include <string>

#include "files/vocabulary_file.h"
#include "fuzz_machine.h"
#include "state/run_state.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

const char kFileName[] = "FUZZ.VOK";

void CheckVocabulary(const VocabularyCursor& list, int32_t entryCount) {
  Require((list.first == nullptr) == (list.current == nullptr), "current and first disagree");
  int32_t count = 0;
  const VocabularyEntry* previous = nullptr;
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) {
    Require(!e->word.empty() && e->word.size() <= MaxTextLength, "a word empty or too long");
    Require(e->meanings != nullptr, "an entry without a meaning");
    Require(previous == nullptr || ComparisonKey(previous->word, CodePage::Pc437()) <
                                       ComparisonKey(e->word, CodePage::Pc437()),
            "entries out of key order");
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
      Require(!m->text.empty() && m->text.size() <= MaxTextLength, "a meaning empty or too long");
      Require(m->next == nullptr || ComparisonKey(m->text, CodePage::Pc437()) <
                                        ComparisonKey(m->next->text, CodePage::Pc437()),
              "meanings out of key order");
    }
    for (int number = 1; number <= 3; ++number) {
      Require(GetExtraField(*e, number).size() <= MaxTextLength, "an extra field too long");
    }
    previous = e;
    ++count;
  }
  Require(count == entryCount, "the entry count is wrong");
}

// One read on a fresh machine. answer is the key the user gives to the language
// question, should it come.
void ReadOnce(const MemoryDrive& drive, int64_t heapSize, bool vocabularyInMemory, char answer) {
  MemoryMachine machine(drive, heapSize);
  Pc& pc = machine.pc;
  AccountedHeap& heap = machine.heap;
  TestKeyboard& keyboard = machine.keyboard;
  const int64_t startFigure = heap.FreeBytes();
  {  // the run gives back every byte when it goes
    RunState run(heap);
    run.startDirectory = "C:\\";

    if (vocabularyInMemory) {
      for (const char* word : {"amicus", "mensa", "rex"}) {
        InsertWord(heap, run.list, run.entryCount, word);
        AddMeaning(heap, run.list, "Freund");
      }
    }
    const int32_t countBefore = run.entryCount;
    const int64_t freeBefore = heap.FreeBytes();
    keyboard.Type(std::string(1, answer));

    ReadVocabularyFile(pc, run, run.list, std::string("C:\\") + kFileName);

    CheckVocabulary(run.list, run.entryCount);
    Require(run.settings.LanguageName.size() <= kLanguageNameLength, "the language name too long");
    for (const Text& caption : run.settings.ExtraCaptions) {
      Require(caption.size() <= kCaptionLength, "a caption too long");
    }
    const bool answeredNo = keyboard.ScriptEmpty() && answer == 'N';
    if (answeredNo) {
      Require(run.entryCount == countBefore && heap.FreeBytes() == freeBefore,
              "a merge refused by the user changed the vocabulary");
    }
  }
  Require(heap.FreeBytes() == startFigure, "the heap did not get every byte back");
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lexomat::MemoryDrive drive;
  drive.Put(lexomat::kFileName, std::string(reinterpret_cast<const char*>(data), size));
  lexomat::ReadOnce(drive, lexomat::AccountedHeap::kProgramSize, false, 'J');
  lexomat::ReadOnce(drive, 2'000, true, 'J');         // below the reserve from the start
  lexomat::ReadOnce(drive, 15'000 + 300, true, 'J');  // the reserve is reached soon
  lexomat::ReadOnce(drive, lexomat::AccountedHeap::kProgramSize, true, 'N');
  return 0;
}
