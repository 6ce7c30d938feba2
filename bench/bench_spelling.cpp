// Speed of the spelling check over the generated file: the first whole check, where every distinct
// word goes to Hunspell once (cold), and a check again with the words remembered (warm), as the
// window's next whole check and lexorium-cli's later records meet them; on one thread and on two,
// so that the lock in front of the remembered words shows what it costs.
#include "LargeFile.h"
#include "model/checks/SpellingCheck.h"
#include "model/checks/TreeChecks.h"
#include "model/format/DatFile.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/tree/TItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <variant>

namespace {

const TItem& CachedTree(int32_t records)
{
    static std::map<int32_t, std::unique_ptr<TItem>> trees;
    std::unique_ptr<TItem>& tree = trees[records];
    if (!tree) {
        std::variant<DatFile, DatRefusal> opened = OpenDatFile(LargeFilePath(DataFolder(), records));
        tree = ReadDatFile(std::get<DatFile>(opened), u"Reading").root;
    }
    return *tree;
}

std::unique_ptr<SpellingCheck> RussianSpelling()
{
    std::unique_ptr<SpellDictionary> dictionary = LoadDictionary("ru", DictionaryFolders());
    return dictionary ? std::make_unique<SpellingCheck>(std::move(dictionary), std::vector<std::u16string>()) : nullptr;
}

CheckSettings SpellingAlone()
{
    CheckSettings settings;
    settings.enabled = {};
    settings.enabled.Set(CheckId::Spelling, true);
    return settings;
}

// Checks the tree of range(0) records on range(1) threads; cold: with a check that has met no
// word yet each time, its dictionary loaded outside the timing.
void CheckSpelling(benchmark::State& state, bool cold)
{
    const TItem& root = CachedTree(int32_t(state.range(0)));
    FileCheckContext context(CoverageOf(root, nullptr), TranslationCensus(), nullptr, SpellingAlone());
    std::unique_ptr<SpellingCheck> spelling = RussianSpelling();
    if (!spelling) {
        state.SkipWithError("the Russian Hunspell dictionary is not installed");
        return;
    }
    size_t flagged = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            spelling = RussianSpelling();
            state.ResumeTiming();
        }
        context.SetSpelling(spelling.get());
        const std::vector<std::vector<Finding>> findings = DescribeTree(root, context, unsigned(state.range(1)));
        flagged = size_t(std::ranges::count_if(findings, [](const auto& found) { return !found.empty(); }));
    }
    state.counters["flagged"] = double(flagged);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Spelling_Cold(benchmark::State& state) { CheckSpelling(state, true); }
void BM_Spelling_Warm(benchmark::State& state) { CheckSpelling(state, false); }

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int64_t records : {10'000, 100'000, 1'000'000}) {
        for (const int64_t threads : {1, 2})
            benchmark->Args({records, threads});
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Spelling_Cold)->Apply(Sizes);
BENCHMARK(BM_Spelling_Warm)->Apply(Sizes);
BENCHMARK_MAIN();
