// Encoding, decoding and saving the largest progress record: stickers in all 72 chapters.
// Goal: encode and decode at most 100 us each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/state/NrbfRecordCodec.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"

namespace {

// Fills each chapter of 6 categories by 12 chapters, 72 in all, so the encoded record is as large
// as this benchmark needs.
Progress fullProgress() {
    Progress p = Progress::NewLearner();
    p.Category = 3;
    p.Chapter = 7;
    // The list has to be created before the loop dereferences it.
    p.SynthesisList.emplace();
    Sticker& book = p.Stickers.emplace();
    for (int category = 1; category <= 6; ++category) {
        for (int chapter = 1; chapter <= 12; ++chapter) {
            (*p.SynthesisList)[std::to_string(category) + "_" + std::to_string(chapter)] = 80 + chapter;
            Sticker::Content& c = book.GetContent(category, chapter);
            for (std::size_t slot = 0; slot < 8; ++slot)
                c.scenario[slot] = "Images/Common/sticker" + std::to_string(slot);
            c.word = "Images/Common/word";
            c.grammar = "Images/Common/grammar";
            c.exercise = "Images/Common/exercise";
            c.assessment = std::to_string(60 + chapter);
            // Eight scenario slots plus word, grammar and exercise make 11 stickers a chapter, 72
            // * 11 = 792 in total. The assessment is a score and is not counted, so this number
            // must change with the slots filled above.
            book._count += 11;
        }
        p.Overview[category] = "12_9";
    }
    book.GetTotalSticker(3, 7);
    return p;
}

void BM_EncodeFullProgress(benchmark::State& state) {
    const Progress p = fullProgress();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string encoded = nrbfEncode(p);
        // The same record is encoded each time, so the size from the last pass serves for all.
        bytes = encoded.size();
        // Keeps the compiler from dropping an encoding whose result is otherwise barely used.
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullProgress)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullProgress(benchmark::State& state) {
    // Encoded once outside the loop, so only decoding is timed.
    const std::string encoded = nrbfEncode(fullProgress());
    for (auto _ : state) {
        Progress p = nrbfDecode<Progress>(encoded);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_DecodeFullProgress)->Unit(benchmark::kMicrosecond);

// A whole save: encode, write a temporary file, flush it to the disk, rename, flush the folder.
void BM_SaveFullProgressWithFlush(benchmark::State& state) {
    // mkdtemp writes the final name into this string, which then serves as the store's folder and
    // for the removal at the end.
    std::string pattern = (std::filesystem::temp_directory_path() / "records-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    RecordStore store(pattern);
    const Progress p = fullProgress();
    // The key stays the same, so from the second pass on each save replaces an existing record.
    for (auto _ : state) UtilLocalStorage::SaveStorage(p, "Progress.offline");
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveFullProgressWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
