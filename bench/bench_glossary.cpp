// Speed of the glossary on generated files: indexing a glossary of 100,000 terms, the terms of
// one record's text as the window asks for them on selecting it, and the glossary check of a
// whole translated file with 10,000 terms. Run with --make-files N to write the files the fresh
// process of lexorium-cli check --glossary is timed on, without timing anything.
#include "LargeFile.h"
#include "model/checks/TreeChecks.h"
#include "model/format/DatFile.h"
#include "model/format/TSafeSaveFile.h"
#include "model/glossary/GlossaryCheck.h"
#include "model/glossary/TermFinder.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// The generator's words and an English translation of each, with a second form where the word
// has one.
struct Word {
    std::u16string_view russian;
    std::u16string_view english;
    std::u16string_view otherForm;
};

constexpr Word kWords[] = {
    {u"корабль", u"ship", u"ships"}, {u"звезда", u"star", u"stars"}, {u"планета", u"planet", u"planets"},
    {u"пилот", u"pilot", u"pilots"}, {u"капитан", u"captain", u"captains"}, {u"орбита", u"orbit", u"orbits"},
    {u"маяк", u"beacon", u"beacons"}, {u"сигнал", u"signal", u"signals"}, {u"экипаж", u"crew", u"crews"},
    {u"двигатель", u"engine", u"engines"}, {u"щит", u"shield", u"shields"}, {u"реактор", u"reactor", u"reactors"},
    {u"топливо", u"fuel", u"fuels"}, {u"курс", u"course", u"courses"}, {u"туманность", u"nebula", u"nebulas"},
    {u"астероид", u"asteroid", u"asteroids"}, {u"станция", u"station", u"stations"}, {u"грузовой", u"cargo", u"cargo"},
    {u"отсек", u"bay", u"bays"}, {u"торговец", u"trader", u"traders"}, {u"кристалл", u"crystal", u"crystals"},
    {u"древний", u"ancient", u"ancient"}, {u"руины", u"ruins", u"ruin"}, {u"карта", u"map", u"maps"},
    {u"путь", u"path", u"paths"}, {u"свет", u"light", u"lights"}, {u"тьма", u"darkness", u"darkness"},
    {u"ночь", u"night", u"nights"}, {u"утро", u"morning", u"mornings"}, {u"быстро", u"quickly", u"quickly"},
    {u"медленно", u"slowly", u"slowly"}, {u"вперёд", u"forward", u"forward"}, {u"назад", u"back", u"back"},
    {u"найти", u"find", u"finds"}, {u"вернуть", u"return", u"returns"}, {u"спасти", u"save", u"saves"},
    {u"защитить", u"protect", u"protects"}, {u"лететь", u"fly", u"flies"}, {u"ждать", u"wait", u"waits"},
    {u"опасность", u"danger", u"dangers"}, {u"награда", u"reward", u"rewards"}, {u"задание", u"mission", u"missions"},
    {u"сектор", u"sector", u"sectors"}, {u"пояс", u"belt", u"belts"}, {u"холодный", u"cold", u"cold"},
    {u"горячий", u"hot", u"hot"}, {u"тихий", u"quiet", u"quiet"}, {u"громкий", u"loud", u"loud"},
};

// A made-up word of its own for each number, as a game's names are.
std::u16string MadeUpWord(size_t number)
{
    constexpr std::u16string_view kSyllables[] = {u"ка", u"ро", u"ми", u"ту", u"зе", u"лан", u"вор", u"тис",
                                                  u"ня", u"гра", u"бел", u"док", u"шу", u"фе", u"ил", u"ор",
                                                  u"яр", u"цу", u"эм", u"хо"};
    std::u16string word;
    for (int i = 0; i < 4; ++i, number /= std::size(kSyllables))
        word += kSyllables[number % std::size(kSyllables)];
    return word;
}

std::u16string Latin(size_t number)
{
    return u"zorb" + QString::number(number).toStdU16String();
}

// The places in kWords of the nouns a game's glossary would hold, and of the adjectives that make
// terms of two words with them.
constexpr size_t kNouns[] = {0, 2, 6, 11, 14, 15, 16, 20, 22, 23, 42, 43};
constexpr size_t kAdjectives[] = {17, 21, 44, 45, 46, 47};

// terms entries: a quarter of the generator's words, each after each adjective ("древний
// корабль", which overlaps "корабль"), then made-up terms, half of them after one of those words
// (so that many terms share their first word), half alone.
std::shared_ptr<Glossary> MakeGlossary(size_t terms)
{
    auto glossary = std::make_shared<Glossary>();
    std::vector<GlossaryEntry>& entries = glossary->entries;
    for (const size_t noun : kNouns) {
        const Word& word = kWords[noun];
        entries.push_back({std::u16string(word.russian), {std::u16string(word.english)}, {}});
        for (const size_t adjective : kAdjectives) {
            const Word& before = kWords[adjective];
            entries.push_back({std::u16string(before.russian) + u' ' + std::u16string(word.russian),
                               {std::u16string(before.english) + u' ' + std::u16string(word.english)},
                               {}});
        }
    }
    for (size_t i = entries.size(); i < terms; ++i) {
        std::u16string term = i % 2 ? std::u16string(kWords[kNouns[i % std::size(kNouns)]].russian) + u' ' : u"";
        entries.push_back({term + MadeUpWord(i), {Latin(i)}, {}});
    }
    return glossary;
}

// The translation of a generated text word by word: one word in five in its other form, one in
// thirteen translated otherwise, which the check flags.
std::u16string Translated(std::u16string_view text, size_t& counter)
{
    static const std::map<std::u16string, const Word*> byWord = [] {
        std::map<std::u16string, const Word*> map;
        for (const Word& word : kWords)
            map[std::u16string(word.russian)] = &word;
        return map;
    }();
    std::u16string translated;
    for (size_t at = 0; at < text.size();) {
        const QChar c(text[at]);
        if (!c.isLetter()) {
            translated += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && QChar(text[end]).isLetter())
            ++end;
        const std::u16string word =
            QString::fromStdU16String(std::u16string(text.substr(at, end - at))).toLower().toStdU16String();
        const auto found = byWord.find(word);
        ++counter;
        if (found == byWord.end())
            translated += text.substr(at, end - at);
        else if (counter % 13 == 0)
            translated += u"thing";
        else
            translated += counter % 5 == 0 ? found->second->otherForm : found->second->english;
        at = end;
    }
    return translated;
}

std::unique_ptr<TItem> Load(const std::string& path)
{
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    return ReadDatFile(std::get<DatFile>(opened), u"Reading").root;
}

// The generated file of that size translated into English, every text.
std::unique_ptr<TItem> MakeTranslation(int32_t records)
{
    auto translation = Load(LargeFilePath(DataFolder(), records));
    size_t counter = 0;
    WalkSubtree(
        *translation,
        [&counter](TItem& item, TItem*) {
            if (!item.FText.empty())
                item.FText = Translated(item.FText, counter);
        },
        [](TItem&, TItem*) {});
    return translation;
}

std::shared_ptr<const WordStems> Stems(const char* language)
{
    static std::map<std::string, std::shared_ptr<const WordStems>> stems;
    auto& found = stems[language];
    if (!found)
        found = std::make_shared<const WordStems>(LoadDictionary(language, DictionaryFolders()));
    return found;
}

std::vector<std::u16string> SomeTexts(const TItem& root, size_t count)
{
    std::vector<std::u16string> texts;
    WalkSubtree(
        root,
        [&texts](const TItem& item, const TItem*) {
            if (!item.FText.empty())
                texts.emplace_back(item.FText);
        },
        [](const TItem&, const TItem*) {});
    std::vector<std::u16string> some;
    for (size_t i = 0; i < count; ++i)
        some.push_back(texts[i * texts.size() / count]);
    return some;
}

// What the window does when a glossary is loaded: every term's words stemmed and indexed, with
// the stems remembered from the start.
void BM_IndexGlossary(benchmark::State& state)
{
    const auto glossary = MakeGlossary(size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const WordStems stems(LoadDictionary("ru", DictionaryFolders()));
        state.ResumeTiming();
        const TermFinder finder(*glossary, stems);
        benchmark::DoNotOptimize(&finder);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The terms of the selected record, for 200 records spread over the generated file (its texts are
// alike at any size), the stems of their words already known, as after a first look at each.
void BM_FindTerms(benchmark::State& state)
{
    const auto glossary = MakeGlossary(size_t(state.range(0)));
    const TermFinder finder(*glossary, *Stems("ru"));
    const std::vector<std::u16string> texts = SomeTexts(*Load(LargeFilePath(DataFolder(), 10'000)), 200);
    for (const std::u16string& text : texts)
        finder.Find(text);
    size_t next = 0;
    size_t hits = 0;
    for (auto _ : state)
        hits += finder.Find(texts[next++ % texts.size()]).size();
    state.counters["hits_per_text"] = double(hits) / double(state.iterations());
}

// The glossary check alone over the whole translated file against the generated one, as
// lexorium-cli check --only glossary runs it: every record translated, a quarter of the words of
// every text a term.
void BM_CheckFile(benchmark::State& state)
{
    const auto records = int32_t(state.range(0));
    const auto reference = Load(LargeFilePath(DataFolder(), records));
    const auto translation = MakeTranslation(records);
    const ReferenceMatch match(*translation, *reference);
    const GlossaryCheck glossary(MakeGlossary(size_t(state.range(1))), Stems("ru"), Stems("en"));
    CheckSettings settings;
    settings.enabled = {};
    settings.enabled.Set(CheckId::Glossary, true);
    FileCheckContext checks(CoverageOf(*translation, nullptr), TranslationsOf(&match, settings.enabled), &match, settings);
    checks.SetGlossary(&glossary);
    size_t flagged = 0;
    for (auto _ : state) {
        flagged = 0;
        CheckTree(*translation, checks, [&flagged](const FlaggedRecord&) { ++flagged; });
    }
    state.counters["flagged"] = double(flagged);
}

// The files lexorium-cli is timed on: the translation beside the generated file, and the glossary
// as CSV.
void MakeFiles(int32_t records, size_t terms)
{
    const std::string original = LargeFilePath(DataFolder(), records);
    const std::string translationPath = DataFolder() + "/large-english-" + std::to_string(records) + ".dat";
    if (!std::filesystem::exists(translationPath)) {
        const auto translation = MakeTranslation(records);
        TSafeSaveFile file(translationPath);
        translation->SaveBlock(file.Stream());
        file.Commit();
    }
    const std::string glossaryPath = DataFolder() + "/glossary-" + std::to_string(terms) + ".csv";
    QFile csv(QString::fromStdString(glossaryPath));
    if (!csv.open(QIODevice::WriteOnly))
        std::exit(1);
    csv.write("term,translation\n");
    const auto glossary = MakeGlossary(terms);
    for (const GlossaryEntry& entry : glossary->entries)
        csv.write((QString::fromStdU16String(entry.term) + u',' + QString::fromStdU16String(entry.translations[0]) + u'\n')
                      .toUtf8());
    std::printf("%s\n%s\n%s\n", original.c_str(), translationPath.c_str(), glossaryPath.c_str());
}

} // namespace

BENCHMARK(BM_IndexGlossary)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindTerms)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckFile)->Args({10'000, 10'000})->Args({1'000'000, 10'000})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--make-files") == 0) {
        MakeFiles(int32_t(std::atoi(argv[2])), size_t(std::atoi(argv[3])));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
