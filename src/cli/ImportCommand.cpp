// lexorium-cli import FILE TRANSLATIONS.po -o OUT: FILE with the translated texts, written to OUT.
#include "Commands.h"

#include "CliError.h"
#include "CommandLine.h"
#include "DatDocument.h"
#include "PoReader.h"
#include "SameFile.h"
#include "TranslationImport.h"

#include <cstdio>

// Reads FILE, lets ApplyTranslations change the tree in memory, reports the refused entries on
// stderr and writes the tree only if the refusals allow it. Both usage checks come before any
// reading.
int RunImport(const Arguments& args)
{
    const CommandLine line = ParseCommandLine(args, 2, {"--partial", "--force"}, {"-o"});
    const std::string& in = line.positional[0];
    const std::string& translations = line.positional[1];
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "import needs -o OUT");
    // SameFile answers false when the comparison fails, as for an OUT that does not exist yet, so
    // a new file passes.
    if (SameFile(in, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than FILE, which import never changes");

    const DatDocument document = ReadDatDocument(in);
    RequireUndamaged(document, in, line.Has("--force"));
    const TranslationOutcome outcome = ApplyTranslations(*document.root, ReadPoEntries(translations));
    for (const RefusedEntry& entry : outcome.refused) {
        std::string where = translations;
        if (entry.line)
            where.append(1, ':').append(std::to_string(entry.line));
        std::fprintf(stderr, "%s: not applied: %s\n", where.c_str(), entry.reason.c_str());
    }
    const size_t refused = outcome.refused.size();
    // One refusal holds back the whole output unless --partial is given.
    const bool write = refused == 0 || line.Has("--partial");
    if (write)
        WriteDatDocument(*document.root, out);

    std::printf("replaced: %zu\n", outcome.replaced);
    // The first number includes the two in brackets: 3 same, 4 untranslated and 2 fuzzy print as 9
    // (untranslated 4, fuzzy 2).
    std::printf("unchanged: %zu (untranslated %zu, fuzzy %zu)\n",
                outcome.same + outcome.untranslated + outcome.fuzzy, outcome.untranslated, outcome.fuzzy);
    std::printf("refused: %zu\n", refused);
    // Thrown after the counts are printed, so that a refused import still shows its summary.
    if (!write)
        throw CliError(ExitCode::TranslationMismatch,
                       std::to_string(refused) + " entries do not fit " + in + "; " + out
                           + " was not written (--partial writes it with the others)");
    return 0;
}
