// lexorium-cli import FILE TRANSLATIONS.po -o OUT: FILE with the translated texts, written to OUT.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/PoReader.h"
#include "cli/formats/TranslationImport.h"
#include "cli/SameFile.h"
#include "cli/StandardOutput.h"
#include "cli/TextOutput.h"

#include <cstdio>
#include <optional>

namespace {

// The translations go into the tree in memory first; only then is it decided whether that tree is
// saved. Refused entries and the counts are printed either way, so a run that writes nothing still
// shows why.
int RunImport(const CommandLine& line)
{
    const std::string& in = line.positional[0];
    const std::string& translations = line.positional[1];
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT");
    // The counts below are printed on standard output, so the DAT file cannot go there too.
    RefuseStandardOutput(out, "-o");
    if (SameFile(in, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than FILE, which import never changes");

    // The const covers the result, not the tree its root points to: that tree takes the new texts
    // and is the one saved.
    const DatReadResult read = ReadDatInput(in);
    RequireUndamaged(read, in, line.Has("--force"));
    std::optional<DatReadResult> reference;
    if (line.HasOption("--reference")) {
        const std::string path = line.Option("--reference");
        reference = ReadDatInput(path);
        RequireUndamaged(*reference, path, line.Has("--force"));
    }
    // A null reference means that each msgid is checked against FILE's own text instead of REF's.
    const TranslationOutcome outcome =
        ApplyTranslations(*read.root, ReadPoEntries(translations), reference ? reference->root.get() : nullptr);
    for (const RefusedEntry& entry : outcome.refused) {
        std::string where = translations;
        if (entry.line)
            where.append(1, ':').append(std::to_string(entry.line));
        std::fprintf(stderr, "%s: not applied: %s\n", where.c_str(), entry.reason.c_str());
    }
    const size_t refused = outcome.refused.size();
    // With 3 entries refused, OUT is written only under --partial; with none refused, it is
    // written in any case.
    const bool write = refused == 0 || line.Has("--partial");
    if (write)
        SaveDatFile(*read.root, out, u"Writing");

    PrintOut("replaced: %zu\n", outcome.replaced);
    // The total includes the entries whose text was already the same, which have no number of
    // their own: 5 same, 3 untranslated and 2 fuzzy print "unchanged: 10 (untranslated 3, fuzzy
    // 2)".
    PrintOut("unchanged: %zu (untranslated %zu, fuzzy %zu)\n", outcome.same + outcome.untranslated + outcome.fuzzy,
             outcome.untranslated, outcome.fuzzy);
    PrintOut("refused: %zu\n", refused);
    // Thrown last, after the counts are out, to give the run its exit code. Under --partial
    // refused entries don't change the exit code, which stays 0.
    if (!write)
        throw CliError(ExitCode::TranslationMismatch,
                       std::to_string(refused) + " entries do not fit " + in + "; " + out
                           + " was not written (--partial writes it with the others)");
    return 0;
}

} // namespace

const Command kImportCommand{
    {"import",
     {"import FILE IN.po -o OUT [--reference REF] [--partial] [--force]"},
     "FILE with the translations of IN.po, written to OUT.",
     "Replaces the text of the record at each entry's msgctxt with its msgstr; empty and fuzzy\n"
     "entries leave their texts alone. An entry whose path or msgid no longer fits FILE is named\n"
     "with its line, and nothing is written (exit code 4). FILE itself is never changed.\n"
     "A file made by export --reference REF is imported with --reference REF: its msgids are REF's\n"
     "texts.\n"
     "\n"
     "  -o OUT           the file to write; another file than FILE\n"
     "  --reference REF  each msgid must be REF's text at the entry's path, not FILE's\n"
     "  --partial        write OUT with the entries that fit\n"
     "  --force          import into what can be read of a damaged FILE\n",
     {"FILE", "IN.po"}, {"--partial", "--force"}, {"-o", "--reference"}},
    RunImport};
