// lexorium-cli tmx FILE --reference REF -o OUT.tmx: the pair's translated records as a TMX
// memory for other translation tools.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/TmxWriter.h"
#include "cli/PairWalk.h"
#include "cli/TextConversion.h"
#include "cli/TextLanguage.h"
#include "cli/TextOutput.h"
#include "model/paths/RecordPathCache.h"
#include "model/paths/ReferenceMatch.h"

#include <cstdio>

namespace {

// Checks the options, reads and pairs both files and settles the languages before it opens the
// output, so a refusal on any of these grounds comes before a single unit is written.
int RunTmx(const CommandLine& line)
{
    const std::string& in = line.positional[0];
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT");
    if (!line.HasOption("--reference"))
        throw CliError(ExitCode::Usage, "missing --reference REF");
    const std::string referencePath = line.Option("--reference");
    const DatReadResult file = ReadDatInput(in);
    // The false stands where other commands pass --force: this command has no such switch, so a
    // damaged file is refused, and so is a damaged REF.
    RequireUndamaged(file, in, false);
    const DatReadResult reference = ReadDatInput(referencePath);
    RequireUndamaged(reference, referencePath, false);
    const ReferenceMatch match(*file.root, *reference.root);
    // Takes the match as well as both trees, because the target language is told from FILE's
    // translated texts and not from those still equal to REF's.
    const PairLanguages languages = LanguagesOf(line, *file.root, *reference.root, match);
    // An empty language means that neither the option nor the texts gave one. The two cases are
    // refused separately so that the message can name the option to add.
    if (languages.source.empty())
        throw CliError(ExitCode::Usage, "REF's texts have no letters to tell their language by: give --source-lang");
    if (languages.target.empty())
        throw CliError(ExitCode::Usage,
                       "FILE's translated texts have no letters to tell their language by: give --target-lang");

    RecordPathCache paths;
    // Must be declared before tmx, which writes to its stream and so has to be gone first.
    TextOutput output(out);
    TmxWriter tmx(output.Stream(), languages.source, languages.target);
    size_t written = 0;
    size_t leftOut = 0;
    WalkPair(*file.root, match, [&](const PairVisit& visit) {
        // Records that are empty or still hold REF's text are passed over without being counted as
        // left out.
        if (!visit.Translated())
            return;
        const std::string path = ToUtf8(paths.PathOf(*file.root, visit.rows));
        // Add returns an empty string when it took the unit, otherwise the reason why it could
        // not. A refused record is named and counted, and the walk goes on with the next.
        if (const std::string reason = tmx.Add(path, visit.Source(), visit.record.FText); !reason.empty()) {
            std::fprintf(stderr, "left out: %s: %s, which XML cannot hold\n", path.c_str(), reason.c_str());
            ++leftOut;
            return;
        }
        ++written;
    });
    // Finish completes the document, so it must come before Commit, which completes the output.
    tmx.Finish();
    output.Commit();
    // Goes to stderr, since with "-o -" standard output carries the memory itself. It names the
    // languages so that a wrong guess is noticed.
    std::fprintf(stderr, "%zu translation unit%s written (%s to %s)", written, written == 1 ? "" : "s",
                 languages.source.c_str(), languages.target.c_str());
    // Records left out are mentioned only if there are some, and they do not change the exit code.
    if (leftOut > 0)
        std::fprintf(stderr, ", %zu left out", leftOut);
    std::fputs("\n", stderr);
    return 0;
}

} // namespace

// The list of switches is empty and all four options take a value. -o and --reference are listed
// like the optional ones; RunTmx itself insists on them.
const Command kTmxCommand{
    {"tmx",
     {"tmx FILE --reference REF -o OUT.tmx [--source-lang LANG] [--target-lang LANG]"},
     "The translated records of FILE as a TMX translation memory.",
     "REF holds the original texts and FILE their translation: each record of FILE whose text is\n"
     "neither empty nor its REF record's text becomes one translation unit, REF's text its source,\n"
     "FILE's text its target and the record's path (as diff prints it) a prop of type\n"
     "x-lexorium-path. A record whose text XML cannot hold (a control character, a lone surrogate)\n"
     "is left out and named on stderr.\n"
     "\n"
     "  --reference REF     the file in the original language\n"
     "  -o OUT.tmx          the file to write; - for standard output\n"
     "  --source-lang LANG  the language of REF (default: ru for Cyrillic texts, en for Latin)\n"
     "  --target-lang LANG  the language of FILE (default: guessed the same way)\n",
     {"FILE"}, {}, {"--reference", "-o", "--source-lang", "--target-lang"}},
    RunTmx};
