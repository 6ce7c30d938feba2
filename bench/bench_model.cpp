// Speed of the model on large generated files, each beside a reference measured in the same run.
#include "LargeFile.h"
#include "model/checks/TextChecks.h"
#include "model/checks/TreeChecks.h"
#include "model/format/DatFile.h"
#include "model/format/DatWriter.h"
#include "model/format/StorableTree.h"
#include "model/format/TFileStream.h"
#include "model/merge/ThreeWayMerge.h"
#include "model/paths/ReferenceMatch.h"
#include "model/replace/FindPattern.h"
#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "model/session/RecoveryJournal.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "RecordingDisplay.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringView>

namespace {

std::string FileFor(const benchmark::State& state)
{
    return LargeFilePath(DataFolder(), int32_t(state.range(0)));
}

// The reader streaming from the file, its texts copied out of the read buffer.
std::unique_ptr<TItem> Load(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    auto root = std::make_unique<TItem>();
    StartProgress(int32_t(stream.Size()), u"Reading");
    root->LoadBlock(stream);
    StartProgress(0, u"");
    return root;
}

// A tree as the window and lexorium-cli read it: the file read whole, its texts left there.
std::unique_ptr<TItem> LoadAsOpened(const std::string& path)
{
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    return ReadDatFile(std::get<DatFile>(opened), u"Reading").root;
}

// One loaded tree at a time: the largest takes most of a gigabyte.
TItem& CachedTree(const benchmark::State& state)
{
    static int64_t cachedSize = -1;
    static std::unique_ptr<TItem> cached;
    if (cachedSize != state.range(0)) {
        cached.reset();
        cached = LoadAsOpened(FileFor(state));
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

// A load as the window and lexorium-cli make it: the reader of BM_LoadBlock, and the hash of every
// byte of the file for its recovery journal, taken from the same reads.
void BM_LoadDatFile(benchmark::State& state)
{
    Display();
    const std::string path = FileFor(state);
    for (auto _ : state) {
        auto root = std::make_unique<TItem>();
        DatFile file(path);
        StartProgress(file.Size(), u"Reading");
        benchmark::DoNotOptimize(file.ReadInto(*root));
        StartProgress(0, u"");
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, path, state.range(0));
}

// The hash alone: the file read and hashed, no tree; beside BM_ReadFile_cat.
void BM_StampFile(benchmark::State& state)
{
    const std::string path = FileFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(StampFile(path));
    SetFileCounters(state, path, state.range(0));
}

// The file's bytes written over the last output in chunks of chunkBytes, as cat or dd would; synced
// with sync, as dd conv=fsync.
void BenchWriteFile(benchmark::State& state, size_t chunkBytes, bool sync)
{
    const std::string path = FileFor(state);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string out = DataFolder() + "/written.dat";
    for (auto _ : state) {
        const int descriptor = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (size_t done = 0; done < bytes.size();) {
            const size_t chunk = std::min(chunkBytes, bytes.size() - done);
            done += size_t(::write(descriptor, bytes.data() + done, chunk));
        }
        if (sync)
            ::fsync(descriptor);
        ::close(descriptor);
    }
    SetFileCounters(state, path, state.range(0));
}

void BM_WriteFile_cat(benchmark::State& state)
{
    BenchWriteFile(state, 256 * 1024, false);
}

// The cached tree written to a file by write, unsynced: the writer alone.
template <class Writer>
void BenchSaveTree(benchmark::State& state, Writer write)
{
    Display();
    const TItem& root = CachedTree(state);
    const std::string out = DataFolder() + "/written.dat";
    for (auto _ : state) {
        TFileStream stream(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), out);
        StartProgress(root.CountItems(), u"Writing");
        write(root, stream);
        stream.Flush();
    }
    SetFileCounters(state, FileFor(state), state.range(0));
}

void BM_SaveBlock(benchmark::State& state)
{
    BenchSaveTree(state, [](const TItem& root, TFileStream& stream) { root.SaveBlock(stream); });
}

// The writer of a save: unchanged stretches taken from the bytes read.
void BM_SaveReusingFile(benchmark::State& state)
{
    BenchSaveTree(state, [](const TItem& root, TFileStream& stream) { SaveBlockReusingFile(root, stream); });
}

// The file's bytes written and synced, as dd conv=fsync: the reference of BM_SaveDatFile_100Edits.
void BM_WriteFile_fsync(benchmark::State& state)
{
    BenchWriteFile(state, 1024 * 1024, true);
}

// A whole save as the window makes it (the look for U+0000, a temporary file synced and renamed
// over the target) of a tree with 100 texts edited, spread over the file.
void BM_SaveDatFile_100Edits(benchmark::State& state)
{
    Display();
    std::unique_ptr<TItem> root = LoadAsOpened(FileFor(state));
    std::vector<TItem*> leaves;
    WalkSubtree(
        *root,
        [&](TItem& item, const TItem*, size_t) {
            if (item.Children().empty() && !item.FText.empty())
                leaves.push_back(&item);
        },
        [](TItem&, const TItem*) {});
    for (size_t edit = 0; edit < 100; ++edit) {
        TItem& item = *leaves[edit * leaves.size() / 100];
        item.FText = std::u16string(item.FText) + u" (правка)";
    }
    const std::string out = DataFolder() + "/written.dat";
    for (auto _ : state)
        SaveDatFile(*root, out, u"Writing");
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

// The texts of every item as UTF-8 lines, breaks as blanks: what grep reads beside the model.
std::string TextLines(benchmark::State& state)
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
    return lines;
}

// grep with options and a pattern (in quotes for the shell) over the texts as UTF-8 lines.
void Grep(benchmark::State& state, const std::string& arguments)
{
    // Not into /dev/null: GNU grep notices it and stops at the first match.
    const std::string command =
        "grep " + arguments + " " + TextLines(state) + " > " + DataFolder() + "/grep-count.txt";
    for (auto _ : state)
        if (std::system(command.c_str()) < 0)
            state.SkipWithError("grep did not run");
}

void BM_Search_Common_grep(benchmark::State& state) { Grep(state, "-ci корабль"); }
void BM_Search_Rare_grep(benchmark::State& state) { Grep(state, "-ci квазар"); }

// A regular expression that grep -P reads as find and replace do: no \b, \w or \s, whose meaning
// grep's PCRE2 takes from ASCII and ours from Unicode.
constexpr char16_t kFindRegex[] = u"корабл[а-яё]* [^ ]+";

// Find and replace's matcher over every text, ignoring case: the records with a match, as
// grep -c counts lines.
void BM_FindRegex(benchmark::State& state)
{
    auto compiled = FindPattern::Compile(kFindRegex, {false, false, true});
    const FindPattern& pattern = std::get<FindPattern>(compiled);
    const TItem& root = CachedTree(state);
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        WalkSubtree(
            root, [&](const TItem& item, const TItem*) { matches += pattern.MatchFrom(item.FText, 0) ? 1 : 0; },
            [](const TItem&, const TItem*) {});
    }
    state.counters["matches"] = double(matches);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_FindRegex_grep(benchmark::State& state)
{
    Grep(state, "-P -ci '" + QStringView(kFindRegex).toUtf8().toStdString() + "'");
}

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

// The three-way merge alone, the trees read: the generated file as base, its reference as a
// translation (ours, which becomes the result, so it is read again for every run) and its update
// (theirs).
void BM_MergeTrees(benchmark::State& state)
{
    const TItem& base = CachedTree(state);
    const std::string oursPath = LargeReferencePath(DataFolder(), int32_t(state.range(0)));
    const std::unique_ptr<TItem> theirs = Load(LargeUpdatePath(DataFolder(), int32_t(state.range(0))));
    size_t conflicts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TItem> ours = Load(oursPath);
        state.ResumeTiming();
        conflicts = MergeInto(*ours, base, *theirs, false).size();
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
    state.counters["conflicts"] = double(conflicts);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// F7 with no record marked, once a walk over every record that found none; now two look-ups.
void BM_NextMarked_None(benchmark::State& state)
{
    const TItem& edited = CachedTree(state);
    const ReferenceMatch match(edited, edited);
    for (auto _ : state)
        benchmark::DoNotOptimize(match.NextMarked(edited.Children()[0], true));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// A text of `units` code units: lines of Russian words with CR LF breaks.
std::u16string TypedText(int64_t units)
{
    static constexpr std::u16string_view kLine = u"Корабль готов к старту, капитан ждёт приказа.\r\n";
    std::u16string text;
    while (text.size() < size_t(units))
        text += kLine;
    text.resize(size_t(units));
    return text;
}

// The journal of a file nobody loads: only its path names the journal.
std::unique_ptr<RecoveryJournal> BenchJournal(benchmark::State& state)
{
    const std::string folder = DataFolder() + "/recovery";
    JournalOpening opening = RecoveryJournal::Open({DataFolder() + "/typed.dat", {}}, QString::fromStdString(folder));
    if (opening.inUseElsewhere)
        state.SkipWithError("the bench's journal is in use");
    return std::move(opening.journal);
}

// One key typed into a text after another; each flushed when flush is set.
void TypeIntoJournal(benchmark::State& state, bool flush)
{
    const std::unique_ptr<RecoveryJournal> journal = BenchJournal(state);
    if (!journal)
        return;
    std::u16string text = TypedText(state.range(0));
    size_t key = 0;
    for (auto _ : state) {
        text[key++ % text.size()] = u'ж';
        journal->Append(u"Dialogs/Captain/Greeting", text);
        if (flush)
            journal->Flush();
    }
    journal->Remove();
}

// A key as the typing thread pays for it: the copy of the text the session hands over, and the
// append. The journal's thread writes and syncs meanwhile, every half second.
void BM_JournalAppend(benchmark::State& state) { TypeIntoJournal(state, false); }
// What the journal's thread does with a batch of that one text: encode, append and sync.
void BM_JournalFlush(benchmark::State& state) { TypeIntoJournal(state, true); }

// The history's memory: 10,000 steps, each a key typed into the other of two records than the
// step before, so that none merge. Each step keeps what it replaced, its record's rows and Qt's
// command; the texts themselves are not copied.
void BM_HistoryMemory(benchmark::State& state)
{
    // The session's journal goes to a folder of the tests', not the user's.
    QStandardPaths::setTestModeEnabled(true);
    constexpr int kSteps = 10'000;
    for (auto _ : state) {
        EditSession session;
        session.Load(FileFor(state), u"Reading");
        // The first leaf and its next sibling.
        ChildRows first;
        for (const TItem* item = session.Root(); !item->Children().empty(); item = item->Children()[0])
            first.push_back(0);
        ChildRows second = first;
        second.back() += 1;
        const std::vector<ChildRows> leaves{first, second};
        const size_t before = mallinfo2().uordblks;
        for (int step = 0; step < kSteps; ++step) {
            const ChildRows& at = leaves[size_t(step) % leaves.size()];
            std::u16string text(session.ItemAt(at)->FText.View());
            session.SetText(at, text + u'ж', EditKind::Typing);
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["steps"] = session.History().count();
        state.counters["bytes_per_step"] = double(after - before) / kSteps;
        session.DiscardJournal();
    }
    QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
}

// The memory of a replace all's step of the history beside the texts it changed: the step keeps
// each record's changed part, not its whole text.
void BM_ReplaceAllMemory(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    auto compiled = FindPattern::Compile(u"Корабль|Звезда", {true, false, true});
    const FindPattern& pattern = std::get<FindPattern>(compiled);
    auto parsed = ReplacementTemplate::Parse(u"Звездолет", true, pattern.GroupCount());
    const ReplacementTemplate& replacement = std::get<ReplacementTemplate>(parsed);
    for (auto _ : state) {
        EditSession session;
        session.Load(FileFor(state), u"Reading");
        TreeReplacements plan = session.PlanReplace({}, pattern, replacement, u"Finding");
        size_t textBytes = 0;
        for (const RecordReplacement& record : plan.records)
            textBytes += record.text.size() * sizeof(char16_t);
        session.Replace(plan.records);
        const size_t records = plan.records.size();
        const size_t occurrences = plan.count;
        plan = {};
        // The journal's writer frees what it was handed on its own thread: it goes quiet first.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const size_t withStep = mallinfo2().uordblks;
        // Only a benchmark takes the history's steps away, to weigh the one just made.
        const_cast<QUndoStack&>(session.History()).clear();
        const size_t withoutStep = mallinfo2().uordblks;
        state.counters["occurrences"] = double(occurrences);
        state.counters["records"] = double(records);
        state.counters["step_bytes"] = double(withStep - withoutStep);
        state.counters["changed_text_bytes"] = double(textBytes);
        session.DiscardJournal();
    }
    QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
}

// The file and its reference loaded in a session, checked as the window checks them. One at a time.
struct CheckedSession {
    EditSession session;
    FlaggedRecords flagged{session, 10'000};
};

CheckedSession& CachedCheckedSession(const benchmark::State& state)
{
    static int64_t cachedSize = -1;
    static std::unique_ptr<CheckedSession> cached;
    if (cachedSize != state.range(0)) {
        // The session's journal goes to a folder of the tests', not the user's.
        QStandardPaths::setTestModeEnabled(true);
        cached.reset();
        cached = std::make_unique<CheckedSession>();
        cached->session.Load(FileFor(state), u"Reading");
        cached->session.LoadReference(LargeReferencePath(DataFolder(), int32_t(state.range(0))), u"Reading");
        cachedSize = state.range(0);
    }
    return *cached;
}

CheckSettings NoChecks()
{
    CheckSettings settings;
    settings.enabled = {};
    return settings;
}

// Every check of every record against the reference, as each load of the file or the reference
// runs them in the window; and the memory the marks take per flagged record.
void BM_CheckAll(benchmark::State& state)
{
    CheckedSession& checked = CachedCheckedSession(state);
    for (auto _ : state)
        checked.flagged.SetSettings(CheckSettings());
    state.counters["flagged"] = double(checked.flagged.Count());
    state.counters["mark_bytes_per_flagged"] =
        double(checked.flagged.MarkBytes()) / double(std::max<size_t>(checked.flagged.Count(), 1));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The file alone loaded in a session, checked as the window checks it. One at a time.
struct FileSession {
    explicit FileSession(int32_t records)
    {
        QStandardPaths::setTestModeEnabled(true);
        session.Load(LargeFilePath(DataFolder(), records), u"Reading");
    }

    EditSession session;
    FlaggedRecords flagged{session, 10'000};
};

// Every check of every record of the file alone: at once (0), or in slices of 5 ms with the
// events handled between them, as the window takes it (1), so the slicing's own cost is the
// difference.
void BM_WholeCheck(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_model";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    FileSession& checked = CachedBySize<FileSession>(state.range(0));
    // A slice of an hour is the whole check in one go, by the same path.
    checked.flagged.CheckInSlices(state.range(1) ? std::chrono::milliseconds(5) : std::chrono::hours(1));
    for (auto _ : state) {
        checked.flagged.SetSettings(CheckSettings());
        while (checked.flagged.Running())
            QCoreApplication::processEvents();
    }
    state.counters["flagged"] = double(checked.flagged.Count());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// One edit of a record in the middle of the tree that sets or clears its mark, through the
// session as typing goes: with the checks (1) and with none enabled (0), so the recheck's own
// cost is the difference.
void BM_EditRecheck(benchmark::State& state)
{
    CheckedSession& checked = CachedCheckedSession(state);
    checked.flagged.SetSettings(state.range(1) ? CheckSettings() : NoChecks());
    ChildRows rows;
    const TItem* item = checked.session.Root();
    while (!item->Children().empty()) {
        rows.push_back(uint32_t(item->Children().size() / 2));
        item = item->Children()[rows.back()];
    }
    const std::u16string texts[] = {std::u16string(item->FText.View()) + u"\n", std::u16string(item->FText.View())};
    size_t edit = 0;
    for (auto _ : state)
        checked.session.SetText(rows, texts[edit++ % 2], EditKind::Typing);
    state.counters["flagged"] = double(checked.flagged.Count());
    checked.session.SetText(rows, texts[1], EditKind::Typing);
    const_cast<QUndoStack&>(checked.session.History()).clear();
    checked.session.DiscardJournal();
    checked.flagged.SetSettings(CheckSettings());
}

// The census of translations at its largest, every record translated: the file against a copy
// of itself with every text changed, standing for the original. Its memory per record, from the
// heap in use with the census and without.
void BM_TranslationsOf(benchmark::State& state)
{
    const TItem& root = CachedTree(state);
    const std::unique_ptr<TItem> original = Load(FileFor(state));
    WalkSubtree(*original, [](TItem& item, TItem*) { item.FText = std::u16string(item.FText.View()) + u"."; },
                [](TItem&, TItem*) {});
    const ReferenceMatch match(root, *original);
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslationsOf(&match, CheckSet::All()));
    const size_t before = mallinfo2().uordblks;
    const TranslationCensus census = TranslationsOf(&match, CheckSet::All());
    state.counters["bytes_per_record"] = double(mallinfo2().uordblks - before) / double(state.range(0));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The numbers check alone on a thousand translated texts beside their references, each about 150
// characters: words none of which may start a number word (0), prose whose words mostly may (1),
// and numbers in words (2); every text holds digits, so the check reads each pair in full.
void BM_CheckNumbers(benchmark::State& state)
{
    static constexpr std::array<std::array<std::u16string_view, 2>, 3> kWords = {{
        {u"Лук кирка ром эфир арка гул бег лампа ил жук ", u"bay lamp ruby jar keg cap pick gulf ark "},
        {u"Пилот спасти сигнал с орбиты до станции ", u"The pilot must save the signal from orbit to station "},
        {u"сорок пять, двести тридцать, две тысячи ", u"forty-five, two hundred and thirty, 2,000 "},
    }};
    const std::array<std::u16string_view, 2>& words = kWords[size_t(state.range(0))];
    std::vector<std::array<std::u16string, 2>> pairs(1000);
    for (size_t i = 0; i < pairs.size(); ++i) {
        for (size_t side = 0; side < 2; ++side) {
            for (std::u16string& text = pairs[i][side]; text.size() < 150;)
                text += words[side];
            const std::string digits = std::to_string(i % 7);
            pairs[i][side] += std::u16string(digits.begin(), digits.end());
        }
    }
    CheckContext context;
    context.settings.enabled = {};
    context.settings.enabled.Set(CheckId::Numbers, true);
    for (auto _ : state) {
        for (const std::array<std::u16string, 2>& pair : pairs)
            benchmark::DoNotOptimize(CheckText(pair[0], pair[1], context));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pairs.size()));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_ReadFile_cat)->Apply(Sizes);
BENCHMARK(BM_LoadBlock)->Apply(Sizes);
BENCHMARK(BM_LoadDatFile)->Apply(Sizes);
BENCHMARK(BM_StampFile)->Apply(Sizes);
BENCHMARK(BM_WriteFile_cat)->Apply(Sizes);
BENCHMARK(BM_SaveBlock)->Apply(Sizes);
BENCHMARK(BM_SaveReusingFile)->Apply(Sizes);
BENCHMARK(BM_WriteFile_fsync)->Apply(Sizes);
BENCHMARK(BM_SaveDatFile_100Edits)->Apply(Sizes);
BENCHMARK(BM_RequireStorable)->Apply(Sizes);
BENCHMARK(BM_CountItems)->Apply(Sizes);
BENCHMARK(BM_CombinedText_TopBranch)->Apply(Sizes);
BENCHMARK(BM_CombinedText_Root)->Apply(Sizes);
BENCHMARK(BM_Search_Common)->Apply(Sizes);
BENCHMARK(BM_Search_Common_grep)->Apply(Sizes);
BENCHMARK(BM_Search_Rare)->Apply(Sizes);
BENCHMARK(BM_Search_Rare_grep)->Apply(Sizes);
BENCHMARK(BM_FindRegex)->Apply(Sizes);
BENCHMARK(BM_FindRegex_grep)->Apply(Sizes);
BENCHMARK(BM_SetFoundFalse)->Apply(Sizes);
BENCHMARK(BM_Destroy)->Apply(Sizes);
BENCHMARK(BM_MatchReference)->Apply(Sizes);
BENCHMARK(BM_MergeTrees)->Apply(Sizes);
BENCHMARK(BM_NextMarked_None)->Apply(Sizes);
BENCHMARK(BM_ReplaceAllMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryMemory)->Arg(10'000)->Iterations(1);
BENCHMARK(BM_JournalAppend)->Arg(20'000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JournalFlush)->Arg(20'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckNumbers)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Last: their session keeps its files open, which a session of another benchmark could not load.
BENCHMARK(BM_CheckAll)->Apply(Sizes);
BENCHMARK(BM_WholeCheck)->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TranslationsOf)->Apply(Sizes);
BENCHMARK(BM_EditRecheck)->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
