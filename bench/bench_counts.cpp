// Speed of the counts of translation on generated pairs: counting a whole tree as stats does and as
// the window does with a reference, the words of every text by the quick count and by the boundary finder alone, and the
// update after one edit that the window makes for its status field.
#include "LargeFile.h"
#include "model/counts/TextCounts.h"
#include "model/counts/TreeProgress.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pair and its leaves with a text, in pre-order.
struct Pair : LargePair {
    std::vector<TItem*> leaves;

    explicit Pair(int32_t records)
        : LargePair(records, 20261218u)
    {
        WalkSubtree(
            *edited,
            [this](TItem& item, TItem*) {
                if (!item.FText.empty())
                    leaves.push_back(&item);
            },
            [](TItem&, TItem*) {});
    }
};

// What stats counts: the file alone, read once.
void BM_CountForStats(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    for (auto _ : state) {
        const TreeProgress progress(*pair.edited, nullptr, TreeProgress::Use::ReadInOrder);
        benchmark::DoNotOptimize(progress.Total().all.words);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// What the window counts on a load with a reference: the pair, its records kept for the edits.
void BM_CountForWindow(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    for (auto _ : state) {
        const TreeProgress progress(*pair.edited, pair.match.get(), TreeProgress::Use::FollowEdits);
        benchmark::DoNotOptimize(progress.Total().translated.words);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The words of every text of the edited tree, by the count the model uses and by the finder alone.
void CountWords(benchmark::State& state, uint32_t (*count)(std::u16string_view))
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    for (auto _ : state) {
        uint64_t words = 0;
        for (const TItem* leaf : pair.leaves)
            words += count(leaf->FText.View());
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * pair.leaves.size()));
}

void BM_WordsCounted(benchmark::State& state)
{
    CountWords(state, [](std::u16string_view text) { return CountText(text).words; });
}

void BM_WordsByBoundaries(benchmark::State& state)
{
    CountWords(state, CountWordsByBoundaries);
}

// What the window does on every change of a text: the record's counts taken out of its branches
// and put back. Each edit translates a record or takes its translation back, spread over the tree.
void BM_UpdateAfterEdit(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    TreeProgress progress(*pair.edited, pair.match.get(), TreeProgress::Use::FollowEdits);
    constexpr size_t kRecords = 1000;
    std::vector<std::u16string> texts;
    std::vector<TItem*> records;
    for (size_t i = 0; i < kRecords; ++i) {
        records.push_back(pair.leaves[i * pair.leaves.size() / kRecords]);
        texts.push_back(u"Другой перевод " + std::u16string(records.back()->FText));
    }
    size_t edit = 0;
    for (auto _ : state) {
        TItem& record = *records[edit % kRecords];
        std::u16string& other = texts[edit % kRecords];
        std::u16string current = record.FText;
        record.FText = other;
        other = std::move(current);
        progress.Update(record);
        ++edit;
    }
    benchmark::DoNotOptimize(progress.Total().translated.words);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_CountForStats)->Apply(Sizes);
BENCHMARK(BM_CountForWindow)->Apply(Sizes);
BENCHMARK(BM_WordsCounted)->Apply(Sizes);
BENCHMARK(BM_WordsByBoundaries)->Apply(Sizes);
BENCHMARK(BM_UpdateAfterEdit)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// --make-files N writes the generated file of N records and its reference, for the fresh-process
// runs of stats, and prints their paths.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--make-files") == 0) {
        const auto records = int32_t(std::atoi(argv[2]));
        std::printf("%s\n%s\n", LargeFilePath(DataFolder(), records).c_str(),
                    LargeReferencePath(DataFolder(), records).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
