// Speed and memory of the translation memory on generated pairs: the pair's units, the index's
// build, a look-up over the pair and a memory file of as many units, and what the index holds;
// the concordance's search over the same.
#include "LargeFile.h"
#include "model/memory/Concordance.h"
#include "model/memory/MemoryIndex.h"
#include "model/memory/PairUnits.h"
#include "model/memory/TranslationMemory.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Texts(const TItem& root)
{
    std::vector<std::u16string> texts;
    WalkSubtree(
        root,
        [&texts](const TItem& item, const TItem*) {
            if (!item.FText.empty())
                texts.push_back(item.FText);
        },
        [](const TItem&, const TItem*) {});
    return texts;
}

// A memory file as another project's TMX would be: a quarter of the pair's sources as they are,
// a quarter with a small edit (a mark, a word added), half of them texts of their own.
std::shared_ptr<const MemoryFile> MakeFile(const PairUnits& units, int32_t records)
{
    const auto others = Texts(*MakeLargeTree(records, 7u + uint32_t(records)));
    auto file = std::make_shared<MemoryFile>();
    file->name = "other.tmx";
    std::vector<TmxUnit>& tmx = file->document.units;
    for (uint32_t unit = 0; unit < units.Size() && unit < others.size(); ++unit) {
        std::u16string source(units.Source(unit));
        switch (unit % 8) {
        case 0: case 4: break;
        case 1: source.back() = u'!'; break;
        case 5: source.insert(source.find(u' ') + 1, u"древний "); break;
        default: source = others[unit]; break;
        }
        tmx.push_back({std::move(source), u"translation"});
    }
    std::vector<std::u16string_view> sources;
    for (const TmxUnit& unit : tmx)
        sources.push_back(unit.source);
    file->index = *MemoryIndex::Build(std::move(sources));
    return file;
}

// The pair and its units as the memory reads them.
struct Pair : LargePair {
    std::shared_ptr<const PairUnits> units;

    explicit Pair(int32_t records)
        : LargePair(records, 20261216u)
        , units(std::make_shared<const PairUnits>(*edited, *match))
    {
    }
};

size_t TextBytes(const std::vector<std::u16string_view>& sources)
{
    size_t bytes = 0;
    for (std::u16string_view source : sources)
        bytes += source.size() * sizeof(char16_t);
    return bytes;
}

void BM_PairUnits(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PairUnits(*pair.edited, *pair.match).Size());
    state.SetItemsProcessed(int64_t(state.iterations()) * pair.units->Size());
}

void BM_BuildIndex(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto index = MemoryIndex::Build(pair.units->Sources());
        bytes = index->MemoryBytes();
    }
    const size_t textBytes = TextBytes(pair.units->Sources());
    state.counters["index_MiB"] = double(bytes) / (1 << 20);
    state.counters["texts_MiB"] = double(textBytes) / (1 << 20);
    state.counters["index_per_text"] = double(bytes) / double(textBytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * pair.units->Size());
}

// A look-up as the window makes one on selecting a record: exact and near hits over the pair and
// the memory file, for sources spread over the pair.
void BM_Look(benchmark::State& state)
{
    Pair& pair = CachedBySize<Pair>(state.range(0));
    static int64_t fileSize = -1;
    static std::shared_ptr<const MemoryFile> file;
    static std::shared_ptr<const MemoryIndex> pairIndex;
    if (fileSize != state.range(0)) {
        file.reset();
        pairIndex.reset();
        file = MakeFile(*pair.units, int32_t(state.range(0)));
        pairIndex = std::make_shared<const MemoryIndex>(*MemoryIndex::Build(pair.units->Sources()));
        fileSize = state.range(0);
    }
    TranslationMemory memory;
    memory.SetPair(pair.units, pairIndex);
    memory.SetFiles({file});
    constexpr uint32_t kQueries = 200;
    uint32_t query = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const uint32_t unit = uint32_t(uint64_t(query++ % kQueries) * pair.units->Size() / kQueries);
        hits += memory.Look(pair.units->Source(unit), TranslationMemory::kDefaultThreshold).size();
    }
    state.counters["hits_per_look"] = double(hits) / double(state.iterations());
}

// The concordance as the window runs it: the memory file on a thread of its own, the pair on this
// one in the window's slices of 4,096 units. The time is the full answer's; first_batch_ms is when
// the first hits came, from either half, and pair_ms and file_ms each half's own time.
void BM_Concordance(benchmark::State& state, std::u16string_view query, bool wholeWords)
{
    using Clock = std::chrono::steady_clock;
    Pair& pair = CachedBySize<Pair>(state.range(0));
    static int64_t fileSize = -1;
    static std::shared_ptr<const MemoryFile> file;
    if (fileSize != state.range(0)) {
        file.reset();
        file = MakeFile(*pair.units, int32_t(state.range(0)));
        fileSize = state.range(0);
    }
    const Concordance concordance(ConcordancePattern(query, wholeWords), pair.units, {file});
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double firstBatch = 0;
    double pairTime = 0;
    double fileTime = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::atomic<double> fileFirst = -1;
        size_t fileHits = 0;
        std::thread files([&] {
            const std::atomic<bool> cancel = false;
            concordance.SearchFiles(cancel, [&](std::vector<Concordance::Hit> batch) {
                double none = -1;
                fileFirst.compare_exchange_strong(none, since(start));
                fileHits += batch.size();
            });
            fileTime += since(start);
        });
        std::optional<double> pairFirst;
        std::vector<Concordance::Hit> found;
        for (uint32_t next = 0; next < concordance.PairSize();) {
            next = concordance.SearchPair(next, 4096, found);
            if (!pairFirst && !found.empty())
                pairFirst = since(start);
        }
        pairTime += since(start);
        files.join();
        const double first = fileFirst < 0 ? pairFirst.value_or(0) : std::min(pairFirst.value_or(fileFirst), fileFirst.load());
        firstBatch += first;
        hits += found.size() + fileHits;
    }
    const double runs = double(state.iterations());
    state.counters["first_batch_ms"] = firstBatch / runs;
    state.counters["pair_ms"] = pairTime / runs;
    state.counters["file_ms"] = fileTime / runs;
    state.counters["hits"] = double(hits) / runs;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_PairUnits)->Apply(Sizes);
// CPU time of every thread: the build tokenizes on a few.
BENCHMARK(BM_BuildIndex)->Apply(Sizes)->MeasureProcessCPUTime();
BENCHMARK(BM_Look)->Apply(Sizes);
// A rare word, a common one as a whole word, a phrase, and the start of a word that half the
// translations hold, as typing meets it.
BENCHMARK_CAPTURE(BM_Concordance, rare, u"КВАЗАР", false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Concordance, common_whole, u"корабль", true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Concordance, phrase, u"древний корабль", false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Concordance, typed, u"пере", false)->Apply(Sizes);

BENCHMARK_MAIN();
