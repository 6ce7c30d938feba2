// Speed of the model on large generated files, each beside a reference measured in the same run.
#include "LargeFile.h"
#include "RecordingDisplay.h"
#include "StorableTree.h"
#include "ReferenceMatch.h"
#include "TFileStream.h"
#include "TItem.h"
#include "TreeWalk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include <QStringView>

namespace {

std::string FileFor(const benchmark::State& state)
{
    return LargeFilePath(DataFolder(), int32_t(state.range(0)));
}

std::unique_ptr<TItem> Load(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    auto root = std::make_unique<TItem>();
    StartProgress(int32_t(stream.Size()), u"Reading");
    root->LoadBlock(stream);
    StartProgress(0, u"");
    return root;
}

// One loaded tree at a time: the largest takes most of a gigabyte.
TItem& CachedTree(const benchmark::State& state)
{
    static int64_t cachedSize = -1;
    static std::unique_ptr<TItem> cached;
    if (cachedSize != state.range(0)) {
        cached.reset();
        cached = Load(FileFor(state));
        cachedSize = state.range(0);
    }
    return *cached;
}

// Every benchmark reports through a display, so the reporter's own cost is counted.
RecordingDisplay& Display()
{
    static RecordingDisplay display = [] {
        RecordingDisplay d;
        d.recordPositions = false;
        return d;
    }();
    BindProgressDisplay(&display);
    return display;
}

void SetFileCounters(benchmark::State& state, const std::string& path, int64_t records)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
}

void BM_ReadFile_cat(benchmark::State& state)
{
    const std::string path = FileFor(state);
    std::vector<char> buffer(256 * 1024);
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        while (::read(descriptor, buffer.data(), buffer.size()) > 0) {
        }
        ::close(descriptor);
    }
    SetFileCounters(state, path, state.range(0));
}

void BM_LoadBlock(benchmark::State& state)
{
    Display();
    const std::string path = FileFor(state);
    for (auto _ : state) {
        auto root = Load(path);
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, path, state.range(0));
}

void BM_WriteFile_cat(benchmark::State& state)
{
    const std::string path = FileFor(state);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string out = DataFolder() + "/written.dat";
    for (auto _ : state) {
        const int descriptor = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (size_t done = 0; done < bytes.size();) {
            const size_t chunk = std::min<size_t>(256 * 1024, bytes.size() - done);
            done += size_t(::write(descriptor, bytes.data() + done, chunk));
        }
        ::close(descriptor);
    }
    SetFileCounters(state, path, state.range(0));
}

void BM_SaveBlock(benchmark::State& state)
{
    Display();
    const TItem& root = CachedTree(state);
    const std::string out = DataFolder() + "/written.dat";
    for (auto _ : state) {
        TFileStream stream(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), out);
        StartProgress(root.CountItems(), u"Writing");
        root.SaveBlock(stream);
        stream.Flush();
    }
    SetFileCounters(state, FileFor(state), state.range(0));
}

// The look for U+0000 that a save makes before it creates its file, to set beside BM_SaveBlock.
void BM_RequireStorable(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    for (auto _ : state)
        RequireStorable(root, "written.dat");
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_CountItems(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(root.CountItems());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_CombinedText_TopBranch(benchmark::State& state)
{
    Display();
    const TItem& branch = *CachedTree(state).Children().front();
    for (auto _ : state) {
        StartProgress(branch.CountItems(), u"Combining");
        benchmark::DoNotOptimize(branch.CombinedText());
    }
}

void BM_CombinedText_Root(benchmark::State& state)
{
    Display();
    const TItem& root = CachedTree(state);
    for (auto _ : state) {
        StartProgress(root.CountItems(), u"Combining");
        benchmark::DoNotOptimize(root.CombinedText());
    }
}

void Search(benchmark::State& state, std::u16string_view word)
{
    Display();
    TItem& root = CachedTree(state);
    uint32_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        StartProgress(root.CountItems(), u"Searching");
        root.Search(word, matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Search_Common(benchmark::State& state) { Search(state, kCommonWord); }
void BM_Search_Rare(benchmark::State& state) { Search(state, kRareWord); }

// grep -ci over the same texts as UTF-8 lines, the yardstick for search.
void Grep(benchmark::State& state, const char* word)
{
    const std::string lines = DataFolder() + "/texts-" + std::to_string(state.range(0)) + ".txt";
    if (!std::filesystem::exists(lines)) {
        std::ofstream out(lines, std::ios::binary);
        WalkSubtree(
            static_cast<const TItem&>(CachedTree(state)),
            [&out](const TItem& item, const TItem*) {
                std::u16string text = item.FText;
                for (char16_t& unit : text)
                    if (unit == u'\r' || unit == u'\n')
                        unit = u' ';
                out << QStringView(text).toUtf8().toStdString() << '\n';
            },
            [](const TItem&, const TItem*) {});
    }
    // Not into /dev/null: GNU grep notices it and stops at the first match.
    const std::string command =
        std::string("grep -ci ") + word + " " + lines + " > " + DataFolder() + "/grep-count.txt";
    for (auto _ : state)
        if (std::system(command.c_str()) < 0)
            state.SkipWithError("grep did not run");
}

void BM_Search_Common_grep(benchmark::State& state) { Grep(state, "корабль"); }
void BM_Search_Rare_grep(benchmark::State& state) { Grep(state, "квазар"); }

void BM_SetFoundFalse(benchmark::State& state)
{
    Display();
    TItem& root = CachedTree(state);
    for (auto _ : state) {
        StartProgress(root.CountItems(), u"Clearing");
        root.SetFound(false);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Destroy(benchmark::State& state)
{
    const std::string path = FileFor(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto root = Load(path);
        state.ResumeTiming();
        root.reset();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Matching the file with its reference, as each load of either in the window does.
void BM_MatchReference(benchmark::State& state)
{
    const TItem& edited = CachedTree(state);
    const std::unique_ptr<TItem> reference = Load(LargeReferencePath(DataFolder(), int32_t(state.range(0))));
    size_t marked = 0;
    for (auto _ : state) {
        const ReferenceMatch match(edited, *reference);
        marked = match.DifferingCount() + match.MissingCount();
        benchmark::DoNotOptimize(marked);
    }
    state.counters["marked"] = double(marked);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// F7's worst case: no record marked, so a step looks at every record once and finds none.
void BM_NextMarked_None(benchmark::State& state)
{
    const TItem& edited = CachedTree(state);
    const ReferenceMatch match(edited, edited);
    for (auto _ : state)
        benchmark::DoNotOptimize(match.NextMarked(edited.Children()[0], true));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_ReadFile_cat)->Apply(Sizes);
BENCHMARK(BM_LoadBlock)->Apply(Sizes);
BENCHMARK(BM_WriteFile_cat)->Apply(Sizes);
BENCHMARK(BM_SaveBlock)->Apply(Sizes);
BENCHMARK(BM_RequireStorable)->Apply(Sizes);
BENCHMARK(BM_CountItems)->Apply(Sizes);
BENCHMARK(BM_CombinedText_TopBranch)->Apply(Sizes);
BENCHMARK(BM_CombinedText_Root)->Apply(Sizes);
BENCHMARK(BM_Search_Common)->Apply(Sizes);
BENCHMARK(BM_Search_Common_grep)->Apply(Sizes);
BENCHMARK(BM_Search_Rare)->Apply(Sizes);
BENCHMARK(BM_Search_Rare_grep)->Apply(Sizes);
BENCHMARK(BM_SetFoundFalse)->Apply(Sizes);
BENCHMARK(BM_Destroy)->Apply(Sizes);
BENCHMARK(BM_MatchReference)->Apply(Sizes);
BENCHMARK(BM_NextMarked_None)->Apply(Sizes);

BENCHMARK_MAIN();
