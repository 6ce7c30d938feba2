// lexorium-cli pretranslate FILE --reference REF [--memory TMX]... -o OUT: every untranslated
// record gets the translation of the same source, from the pair's translated records and from
// translation memories, where that translation is the only one known.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/ExactTranslations.h"
#include "cli/formats/PoLineBreaks.h"
#include "model/text/LineBreaks.h"
#include "cli/formats/PretranslateReport.h"
#include "cli/PairWalk.h"
#include "cli/SameFile.h"
#include "cli/TextLanguage.h"
#include "cli/TextOutput.h"
#include "model/memory/MemoryIndex.h"
#include "model/memory/TmxReader.h"
#include "model/memory/TranslationMemory.h"
#include "model/paths/RecordPathCache.h"
#include "model/paths/ReferenceMatch.h"
#include "progress/Progress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

namespace {

constexpr uint32_t kPairOrigin = 0;

DatReadResult ReadSoundInput(const std::string& path)
{
    DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, false);
    return read;
}

void WriteReport(const PretranslateReport& report, const std::string& path, size_t untranslated)
{
    TextOutput output(path);
    report.Write(output.Stream(), untranslated);
    output.Commit();
}

// A memory read on a thread of its own while this one draws how far it has come, in KiB so that a
// file past 2 GiB fits the bar.
TmxDocument ReadMemory(const std::string& path, const PairLanguages& languages)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::atomic<int64_t> bytesRead = 0;
    std::future<TmxDocument> reading = std::async(std::launch::async, [&] {
        return ReadTmx(path, {languages.source, languages.target}, {nullptr, &bytesRead});
    });
    StartProgress(error ? 0 : int32_t(std::min<uintmax_t>(size / 1024, INT32_MAX)), u"Reading the memory");
    while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        SetProgress(int32_t(std::min<int64_t>(bytesRead / 1024, INT32_MAX)));
    StartProgress(0, u"");
    return reading.get();
}

std::vector<TmxDocument> ReadMemories(const std::vector<std::string>& paths, const PairLanguages& languages)
{
    std::vector<TmxDocument> memories;
    for (const std::string& path : paths) {
        try {
            memories.push_back(ReadMemory(path, languages));
        } catch (const TmxError& error) {
            const std::string where = error.Line() > 0 ? path + ":" + std::to_string(error.Line()) : path;
            throw CliError(ExitCode::BadInput, where + ": " + error.Reason() + "; nothing written", false);
        }
        const TmxDocument& memory = memories.back();
        std::fprintf(stderr, "%s: %zu unit%s (%s to %s)\n", path.c_str(), memory.units.size(),
                     memory.units.size() == 1 ? "" : "s", memory.sourceLanguage.c_str(),
                     memory.targetLanguage.c_str());
    }
    return memories;
}

// The pair's translations first, then each memory's, so that origins number as the report names
// them. Without a report only the untranslated records' sources are looked up, and only their
// translations are kept.
ExactTranslations KnownTranslations(TItem& root, const ReferenceMatch& match, const std::vector<TmxDocument>& memories,
                                    bool forReport)
{
    ExactTranslations known;
    size_t units = 0;
    for (const TmxDocument& memory : memories)
        units += memory.units.size();
    if (forReport) {
        // At most one source per record, so that the table never grows.
        known.Reserve(units + size_t(root.CountItems()));
    } else {
        known.Reserve(match.UntranslatedCount());
        WalkPair(root, match, [&](const PairVisit& visit) {
            if (visit.Untranslated())
                known.Want(visit.Source());
        });
    }
    WalkPair(root, match, [&](const PairVisit& visit) {
        if (visit.Translated())
            known.Add(visit.Source(), visit.record.FText, kPairOrigin);
    });
    for (uint32_t i = 0; i < memories.size(); ++i) {
        for (const TmxUnit& unit : memories[i].units) {
            // A target that repeats its source translates nothing.
            if (!SameUpToBreaks(unit.source, unit.target))
                known.Add(unit.source, unit.target, i + 1);
        }
    }
    return known;
}

struct Outcome {
    size_t untranslated = 0;
    size_t filled = 0;
    size_t conflicts = 0;
};

// The near sources of each of sources, best first: a few milliseconds each, so spread over every
// core, with the progress drawn on this thread.
std::vector<std::vector<PretranslateReport::Near>> NearSources(const MemoryIndex& index,
                                                               const std::vector<std::u16string_view>& sources)
{
    std::vector<std::vector<PretranslateReport::Near>> near(sources.size());
    std::atomic<size_t> next = 0;
    std::atomic<size_t> done = 0;
    const auto lookUp = [&] {
        for (size_t i = next++; i < sources.size(); i = next++) {
            for (const MemoryIndex::Hit& hit :
                 index.Near(sources[i], TranslationMemory::kDefaultThreshold, TranslationMemory::kShown))
                near[i].push_back({hit.score, hit.unit});
            ++done;
        }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& thread : threads)
        thread = std::thread(lookUp);
    StartProgress(int32_t(std::min<size_t>(sources.size(), INT32_MAX)), u"Looking for near matches");
    while (done < sources.size()) {
        SetProgress(int32_t(std::min<size_t>(done, INT32_MAX)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& thread : threads)
        thread.join();
    StartProgress(0, u"");
    return near;
}

// The records to fill, and for a report those left alone and those without an exact match,
// whose near matches it lists after the walk.
Outcome Fill(TItem& root, const ReferenceMatch& match, const ExactTranslations& known, PretranslateReport* report)
{
    Outcome outcome;
    RecordPathCache paths;
    std::vector<std::u16string> unmatchedPaths;
    std::vector<std::u16string_view> unmatchedSources;
    WalkPair(root, match, [&](const PairVisit& visit) {
        if (!visit.Untranslated())
            return;
        ++outcome.untranslated;
        const uint32_t source = known.Find(visit.Source());
        if (source == ExactTranslations::kNone || known.FirstOffer(source) == ExactTranslations::kNone) {
            if (report) {
                unmatchedPaths.push_back(paths.PathOf(root, visit.rows));
                unmatchedSources.push_back(visit.Source());
            }
            return;
        }
        if (known.Conflicts(source)) {
            ++outcome.conflicts;
            if (report)
                report->Conflict(paths.PathOf(root, visit.rows), visit.Source(), source);
            return;
        }
        const uint32_t offer = known.FirstOffer(source);
        // The game breaks lines as the original does; other tools' memories break with LF.
        visit.record.FText = ToRecordBreaks(known.OfferAt(offer).translation, visit.Source());
        ++outcome.filled;
        if (report)
            report->Filled(paths.PathOf(root, visit.rows), visit.Source(), offer);
    });
    if (report && !unmatchedSources.empty()) {
        const std::optional<MemoryIndex> index = MemoryIndex::Build(known.Sources());
        const auto near = NearSources(*index, unmatchedSources);
        for (size_t i = 0; i < near.size(); ++i) {
            if (!near[i].empty())
                report->Fuzzy(unmatchedPaths[i], unmatchedSources[i], near[i]);
        }
    }
    return outcome;
}

int RunPretranslate(const CommandLine& line)
{
    const std::string& in = line.positional[0];
    const bool dryRun = line.Has("--dry-run");
    const std::string out = line.Option("-o");
    if (!line.HasOption("--reference"))
        throw CliError(ExitCode::Usage, "missing --reference REF");
    if (out.empty() && !dryRun)
        throw CliError(ExitCode::Usage, "missing -o OUT (or --dry-run)");
    if (!out.empty())
        RefuseStandardOutput(out, "-o");
    const std::string referencePath = line.Option("--reference");
    const std::optional<std::string> reportPath =
        line.HasOption("--report") ? std::optional(line.Option("--report")) : std::nullopt;
    if (reportPath && reportPath->empty())
        throw CliError(ExitCode::Usage, "--report takes a file name, or - for standard output");
    if (reportPath && (SameFile(*reportPath, in) || SameFile(*reportPath, out)))
        throw CliError(ExitCode::Usage, "--report must name another file than FILE and OUT");

    // REF is read on a thread of its own, which draws no progress, while FILE is read here.
    std::future<DatReadResult> referenceRead = std::async(std::launch::async, ReadSoundInput, referencePath);
    const DatReadResult file = ReadSoundInput(in);
    const DatReadResult reference = referenceRead.get();
    const ReferenceMatch match(*file.root, *reference.root);
    const std::vector<std::string> memoryPaths = line.Values("--memory");
    const std::vector<TmxDocument> memories =
        ReadMemories(memoryPaths, LanguagesOf(line, *file.root, *reference.root, match));

    const ExactTranslations known = KnownTranslations(*file.root, match, memories, reportPath.has_value());
    std::vector<std::string> origins{in};
    origins.insert(origins.end(), memoryPaths.begin(), memoryPaths.end());
    std::optional<PretranslateReport> report;
    if (reportPath)
        report.emplace(known, origins);
    const Outcome outcome = Fill(*file.root, match, known, report ? &*report : nullptr);

    // A report file is written before OUT, so that one that cannot be written leaves OUT as it
    // was; on standard output it follows OUT, so that a run that fails says nothing there.
    const bool reportFirst = report && !IsStandardOutput(*reportPath);
    if (reportFirst)
        WriteReport(*report, *reportPath, outcome.untranslated);
    if (!dryRun)
        SaveDatFile(*file.root, out, u"Writing");
    if (report && !reportFirst)
        WriteReport(*report, *reportPath, outcome.untranslated);
    std::fprintf(stderr, "%s%zu of %zu untranslated record%s filled", dryRun ? "dry run: " : "", outcome.filled,
                 outcome.untranslated, outcome.untranslated == 1 ? "" : "s");
    if (outcome.conflicts > 0)
        std::fprintf(stderr, "; %zu left alone, their source has different translations%s", outcome.conflicts,
                     reportPath ? " (listed in the report)" : "");
    std::fputs("\n", stderr);
    return 0;
}

} // namespace

const Command kPretranslateCommand{
    {"pretranslate",
     {"pretranslate FILE --reference REF [--memory TMX]... -o OUT [--report REPORT.json] [--source-lang LANG] "
      "[--target-lang LANG]",
      "pretranslate FILE --reference REF [--memory TMX]... --dry-run [--report REPORT.json] [--source-lang LANG] "
      "[--target-lang LANG]"},
     "Fills untranslated records with the translations of the same source text.",
     "REF holds the original texts and FILE their translation. A record of FILE is untranslated\n"
     "when its text is empty or its REF record's text (its source). It gets the translation of the\n"
     "same source (line breaks compared as LF) that FILE's translated records and the TMX memories\n"
     "give; a source with two or more different translations is left alone and counted. Near\n"
     "matches (a score of 70 or more, at most 5 a record) are never written, only listed in the\n"
     "report. OUT may be FILE; it is replaced only once it is written whole. A memory that is not a\n"
     "sound TMX file is refused with its line, and nothing is written.\n"
     "\n"
     "  --reference REF      the file in the original language\n"
     "  --memory TMX         a TMX translation memory; may be given more than once\n"
     "  -o OUT               the file to write\n"
     "  --report REPORT.json what was filled, the conflicts and the near matches, as JSON;\n"
     "                       - for standard output. Looking for near matches takes a few\n"
     "                       milliseconds for each record without an exact one\n"
     "  --dry-run            write no OUT, only the report and the summary\n"
     "  --source-lang LANG   the memories' source language (default: ru for Cyrillic texts of\n"
     "                       REF, en for Latin)\n"
     "  --target-lang LANG   the memories' target language (default: guessed from FILE's translated\n"
     "                       texts; with none, each memory's first language other than the source)\n",
     {"FILE"},
     {"--dry-run"},
     {"--reference", "--memory", "-o", "--report", "--source-lang", "--target-lang"}},
    RunPretranslate};
