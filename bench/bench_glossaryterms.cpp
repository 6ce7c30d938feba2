// What the glossary costs the window's thread on generated pairs: guessing the pair's languages at
// each load, listing the terms of a record shown, and checking the whole file again when another
// glossary comes into use. The generated texts draw on a few dozen words: the glossary holds three
// of them, which a record's source holds about once, and made-up terms that no text holds.
#include "LargeFile.h"
#include "model/checks/TreeChecks.h"
#include "model/glossary/GlossaryCheck.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "ui/memory/GlossaryLanguages.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kTerms = 1000;
constexpr size_t kTermsUsed = 3;

std::shared_ptr<const WordStems> RussianStems()
{
    static const auto stems = std::make_shared<const WordStems>(LoadDictionary("ru", DictionaryFolders()));
    return stems;
}

// The pair with a glossary whose every term is its own translation.
struct Pair : LargePair {
    std::unique_ptr<GlossaryCheck> glossary;
    std::vector<std::u16string_view> sources;

    explicit Pair(int32_t records)
        : LargePair(records, 20261218u)
    {
        std::set<std::u16string> words;
        WalkSubtree(
            *reference,
            [this, &words](const TItem& item, const TItem*) {
                const std::u16string_view text = item.FText.View();
                if (text.empty())
                    return;
                sources.push_back(text);
                // Lower-case words of more than three letters: not a capital's variant of another.
                const size_t space = text.find(u' ');
                const std::u16string_view word = text.substr(space + 1, text.find(u' ', space + 1) - space - 1);
                if (space != text.npos && words.size() < kTermsUsed && word.size() > 3 && word[0] >= u'а')
                    words.emplace(word);
            },
            [](const TItem&, const TItem*) {});
        auto terms = std::make_shared<Glossary>();
        for (const std::u16string& word : words)
            terms->entries.push_back({word, {word}, {}});
        for (size_t made = terms->entries.size(); made < kTerms; ++made) {
            const std::u16string term = u"термин" + QString::number(made).toStdU16String();
            terms->entries.push_back({term, {term}, {}});
        }
        glossary = std::make_unique<GlossaryCheck>(std::move(terms), RussianStems(), RussianStems());
    }
};

void BM_GuessLanguages(benchmark::State& state)
{
    const Pair pair(int32_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(GuessSourceLanguage(*pair.reference));
        benchmark::DoNotOptimize(GuessTargetLanguage(*pair.match));
    }
}

// The terms of 200 records' sources spread over the file, as the part lists them on each show.
void BM_TermsOfARecord(benchmark::State& state)
{
    const Pair pair(int32_t(state.range(0)));
    const size_t step = std::max<size_t>(1, pair.sources.size() / 200);
    size_t found = 0;
    for (auto _ : state) {
        for (size_t source = 0; source < pair.sources.size(); source += step)
            found += pair.glossary->Finder().Find(pair.sources[source]).size();
    }
    state.counters["terms_per_record"] =
        double(found) / double(state.iterations()) / double((pair.sources.size() + step - 1) / step);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t((pair.sources.size() + step - 1) / step));
}

// The whole check as the marks make it again when a glossary comes into use, with it or
// (range 1 = 0) without it.
void BM_CheckAgain(benchmark::State& state)
{
    const Pair pair(int32_t(state.range(0)));
    const bool withGlossary = state.range(1) != 0;
    size_t flagged = 0;
    for (auto _ : state) {
        FileCheckContext context(CoverageOf(*pair.edited, pair.reference.get()),
                                 TranslationsOf(pair.match.get(), CheckSet::Defaults()), pair.match.get(),
                                 CheckSettings());
        context.SetGlossary(withGlossary ? pair.glossary.get() : nullptr);
        flagged = 0;
        CheckTree(*pair.edited, context, [&flagged](const FlaggedRecord&) { ++flagged; });
    }
    state.counters["flagged"] = double(flagged);
}

} // namespace

BENCHMARK(BM_GuessLanguages)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermsOfARecord)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAgain)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
