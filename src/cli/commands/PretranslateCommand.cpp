// lexorium-cli pretranslate FILE --reference REF [--memory TMX]... -o OUT: every untranslated
// record gets the translation of the same source, from the pair's translated records and from
// translation memories, where that translation is the only one known.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/ExactTranslations.h"
#include "cli/formats/PoLineBreaks.h"
#include "cli/formats/PretranslateReport.h"
#include "cli/PairWalk.h"
#include "cli/SameFile.h"
#include "cli/TextLanguage.h"
#include "cli/TextOutput.h"
#include "model/memory/TmxReader.h"
#include "model/paths/RecordPathCache.h"
#include "model/paths/ReferenceMatch.h"

#include <cstdio>
#include <optional>

namespace {

constexpr uint32_t kPairOrigin = 0;

std::vector<TmxDocument> ReadMemories(const std::vector<std::string>& paths, const PairLanguages& languages)
{
    std::vector<TmxDocument> memories;
    for (const std::string& path : paths) {
        try {
            memories.push_back(ReadTmx(path, {languages.source, languages.target}));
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

// The pair's translations first, then each memory's, so that origins number as the report names them.
ExactTranslations KnownTranslations(TItem& root, const ReferenceMatch& match, const std::vector<TmxDocument>& memories)
{
    ExactTranslations known;
    size_t units = 0;
    for (const TmxDocument& memory : memories)
        units += memory.units.size();
    known.Reserve(units + (root.CountItems() - match.UntranslatedCount()) / 2);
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

Outcome Fill(TItem& root, const ReferenceMatch& match, const ExactTranslations& known,
             PretranslateReport* report)
{
    Outcome outcome;
    RecordPathCache paths;
    WalkPair(root, match, [&](const PairVisit& visit) {
        if (!visit.Untranslated())
            return;
        ++outcome.untranslated;
        const uint32_t source = known.Find(visit.Source());
        if (source == ExactTranslations::kNone)
            return;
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
    if (reportPath && !IsStandardOutput(*reportPath) && (SameFile(*reportPath, in) || SameFile(*reportPath, out)))
        throw CliError(ExitCode::Usage, "--report must name another file than FILE and OUT");

    const DatReadResult file = ReadDatInput(in);
    RequireUndamaged(file, in, false);
    const DatReadResult reference = ReadDatInput(referencePath);
    RequireUndamaged(reference, referencePath, false);
    const ReferenceMatch match(*file.root, *reference.root);
    const std::vector<std::string> memoryPaths = line.Values("--memory");
    const std::vector<TmxDocument> memories =
        ReadMemories(memoryPaths, LanguagesOf(line, *file.root, *reference.root, match));

    const ExactTranslations known = KnownTranslations(*file.root, match, memories);
    std::vector<std::string> origins{in};
    origins.insert(origins.end(), memoryPaths.begin(), memoryPaths.end());
    std::optional<PretranslateReport> report;
    if (reportPath)
        report.emplace(known, origins);
    const Outcome outcome = Fill(*file.root, match, known, report ? &*report : nullptr);

    if (!dryRun)
        SaveDatFile(*file.root, out, u"Writing");
    if (report) {
        TextOutput output(*reportPath);
        report->Write(output.Stream(), outcome.untranslated);
        output.Commit();
    }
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
     {"pretranslate FILE --reference REF [--memory TMX]... -o OUT [--report REPORT.json] [--dry-run] "
      "[--source-lang LANG] [--target-lang LANG]"},
     "Fills untranslated records with the translations of the same source text.",
     "REF holds the original texts and FILE their translation. A record of FILE is untranslated\n"
     "when its text is empty or its REF record's text (its source). It gets the translation of the\n"
     "same source (line breaks compared as LF) that FILE's translated records and the TMX memories\n"
     "give; a source with two or more different translations is left alone and counted. Near\n"
     "matches are never written, only listed in the report. OUT may be FILE; it is replaced only\n"
     "once it is written whole. A memory that is not a sound TMX file is refused with its line and\n"
     "nothing is written.\n"
     "\n"
     "  --reference REF      the file in the original language\n"
     "  --memory TMX         a TMX translation memory; may be given more than once\n"
     "  -o OUT               the file to write\n"
     "  --report REPORT.json what was filled, the conflicts and the near matches, as JSON;\n"
     "                       - for standard output\n"
     "  --dry-run            write no OUT, only the report and the summary\n"
     "  --source-lang LANG   the memories' source language (default: ru for Cyrillic texts of\n"
     "                       REF, en for Latin)\n"
     "  --target-lang LANG   the memories' target language (default: guessed from FILE)\n",
     {"FILE"},
     {"--dry-run"},
     {"--reference", "--memory", "-o", "--report", "--source-lang", "--target-lang"}},
    RunPretranslate};
