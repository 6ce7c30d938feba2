// Speed of TMX reading and of pretranslate on large generated files, beside xmllint and copy
// measured in the same run. Run with --make-files N to write the files bench/tmx-fresh-process.sh
// times, without timing anything.
#include "LargeFile.h"
#include "RecordingDisplay.h"
#include "cli/commands/Commands.h"
#include "cli/formats/TmxWriter.h"
#include "model/format/DatFile.h"
#include "model/format/TSafeSaveFile.h"
#include "model/memory/TmxReader.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// A stand-in for an English translation: each Cyrillic letter spelled in Latin ones.
std::u16string Transliterated(std::u16string_view text)
{
    // The entries follow Unicode order from а to я, so a letter's distance from а is its index;
    // the hard and soft signs, 26 and 28, give nothing. Moving or dropping an entry would shift
    // the spelling of the letters after it.
    static const char16_t* const kLatin[] = {u"a", u"b", u"v", u"g", u"d", u"e", u"zh", u"z", u"i", u"y", u"k",
                                             u"l", u"m", u"n", u"o", u"p", u"r", u"s", u"t", u"u", u"f", u"kh",
                                             u"ts", u"ch", u"sh", u"shch", u"", u"y", u"", u"e", u"yu", u"ya"};
    std::u16string latin;
    // A quarter more room, since one letter can become up to four: "щит" gives "shchit", three
    // units into six. It is only a hint, and the string still grows past it.
    latin.reserve(text.size() + text.size() / 4);
    for (const char16_t unit : text) {
        // ё lies outside the run from а to я, so the last branch handles it along with the digits,
        // spaces and Latin letters that pass unchanged.
        if (unit >= u'а' && unit <= u'я')
            latin += kLatin[unit - u'а'];
        else if (unit >= u'А' && unit <= u'Я')
            latin += QString::fromStdU16String(kLatin[unit - u'А']).toUpper().toStdU16String();
        else
            latin += unit == u'ё' ? u'e' : unit;
    }
    return latin;
}

std::unique_ptr<TItem> Load(const std::string& path)
{
    // A refused file makes std::get throw std::bad_variant_access, which nothing here catches.
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    return ReadDatFile(std::get<DatFile>(opened), u"Reading").root;
}

// Visits items that have text and no children. The visitor gets the item itself and may rewrite
// its text, but it can't stop the walk.
void ForEachLeaf(TItem& root, const std::function<void(TItem&)>& visit)
{
    WalkSubtree(
        root,
        [&](TItem& item, TItem*) {
            if (item.Children().empty() && !item.FText.empty())
                visit(item);
        },
        [](TItem&, TItem*) {});
}

// The generated file (the original) translated: every text transliterated but one in three, left
// as its source for pretranslate to fill.
std::string TranslationPath(int32_t records)
{
    // A file already there is reused by its name alone, so after a change to the transliteration
    // or to the generated texts it must be deleted to be built again.
    const std::string path = DataFolder() + "/large-translation-" + std::to_string(records) + ".dat";
    if (std::filesystem::exists(path))
        return path;
    const std::unique_ptr<TItem> root = Load(LargeFilePath(DataFolder(), records));
    int leaves = 0;
    ForEachLeaf(*root, [&](TItem& leaf) {
        // Counted from one: of ten leaves, the third, sixth and ninth keep their source text.
        if (++leaves % 3 != 0)
            leaf.FText = Transliterated(leaf.FText);
    });
    TSafeSaveFile file(path);
    root->SaveBlock(file.Stream());
    file.Commit();
    return path;
}

// A memory of exactly `units` units: the generated file's texts and their transliterations, again
// and again with a number until there are enough.
std::string MemoryPath(int32_t units)
{
    const std::string path = DataFolder() + "/large-" + std::to_string(units) + ".tmx";
    if (std::filesystem::exists(path))
        return path;
    const std::unique_ptr<TItem> root = Load(LargeFilePath(DataFolder(), units));
    TSafeSaveFile file(path);
    TmxWriter tmx(file.Stream(), "ru", "en");
    int32_t written = 0;
    // With 4 leaves and 10 units, round 0 writes units 0 to 3 as they are, round 1 writes 4 to 7
    // with " 1" added, and round 2 writes 8 and 9 with " 2". At least one leaf must have text, or
    // the count never grows and the loop never ends.
    for (int round = 0; written < units; ++round) {
        const std::u16string suffix = round == 0 ? u"" : u" " + QString::number(round).toStdU16String();
        ForEachLeaf(*root, [&](TItem& leaf) {
            // This leaves the visitor only; the walk still passes over the leaves that remain.
            if (written == units)
                return;
            const std::u16string source = std::u16string(leaf.FText) + suffix;
            tmx.Add("Generated/" + std::to_string(written), source, Transliterated(source));
            ++written;
        });
    }
    tmx.Finish();
    file.Commit();
    return path;
}

RecordingDisplay& Display()
{
    // Static, because the binding keeps a pointer to it after this function returns. It stays
    // bound for the benchmarks that follow.
    static RecordingDisplay display = [] {
        RecordingDisplay d;
        d.recordPositions = false;
        return d;
    }();
    BindProgressDisplay(&display);
    return display;
}

void BM_ReadTmx(benchmark::State& state)
{
    const std::string path = MemoryPath(int32_t(state.range(0)));
    size_t units = 0;
    for (auto _ : state)
        units = ReadTmx(path, {"ru", "en"}).units.size();
    // The file was written with exactly this many units, so another count means that the reader
    // lost, merged or added some.
    if (units != size_t(state.range(0)))
        state.SkipWithError("the memory has another number of units");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_ReadTmx_xmllint(benchmark::State& state)
{
    const std::string command = "xmllint --stream --noout " + MemoryPath(int32_t(state.range(0)));
    for (auto _ : state) {
        // A shell that can't find xmllint also returns a nonzero status, so a missing tool is
        // reported here too.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("xmllint failed");
    }
}

// A command of lexorium-cli run in this process, as main() would run it.
void RunCommand(benchmark::State& state, const Command& command, const CommandLine& line)
{
    Display();
    for (auto _ : state) {
        if (command.run(line) != 0)
            state.SkipWithError("the command failed");
    }
}

// The translation is the input and the original its reference. The result goes to a third file, so
// every iteration starts from the same untranslated third.
void BM_Pretranslate(benchmark::State& state)
{
    const auto records = int32_t(state.range(0));
    CommandLine line;
    line.positional = {TranslationPath(records)};
    line.options = {{"--reference", LargeFilePath(DataFolder(), records)}, {"-o", DataFolder() + "/pretranslated.dat"}};
    RunCommand(state, kPretranslateCommand, line);
}

// Reads the same translation as BM_Pretranslate, so the gap between the two times is roughly what
// the filling costs.
void BM_Pretranslate_copy(benchmark::State& state)
{
    CommandLine line;
    line.positional = {TranslationPath(int32_t(state.range(0))), DataFolder() + "/copied.dat"};
    RunCommand(state, kCopyCommand, line);
}

} // namespace

BENCHMARK(BM_ReadTmx)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
// Real time, because xmllint works in a child process whose processor time isn't counted in this
// one's.
BENCHMARK(BM_ReadTmx_xmllint)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pretranslate)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pretranslate_copy)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Handled before the benchmark library sees the arguments. The three paths are printed one to
    // a line: original, translation, memory; files that don't exist yet are made on the way.
    if (argc == 3 && std::strcmp(argv[1], "--make-files") == 0) {
        const auto records = int32_t(std::atoi(argv[2]));
        std::printf("%s\n%s\n%s\n", LargeFilePath(DataFolder(), records).c_str(), TranslationPath(records).c_str(),
                    MemoryPath(records).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
