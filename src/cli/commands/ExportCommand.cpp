// lexorium-cli export FILE --format json|po -o OUT: the whole tree as JSON, or its texts as a PO
// file for translators.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/JsonTree.h"
#include "cli/formats/PoExport.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

// Both checks come before OUT is opened, so a refused FILE leaves OUT alone. The note about
// trailing bytes goes to stderr because OUT may be standard output, where it would end up inside
// the JSON.
void ExportJson(const DatReadResult& read, const std::string& in, const std::string& out)
{
    // A damaged file's counts promise records that are not there; no JSON could say both.
    if (read.truncatedAt)
        throw CliError(ExitCode::BadInput, in + ": the file is damaged, its data ends at offset "
                                               + std::to_string(*read.truncatedAt)
                                               + "; only a sound file can be exported to JSON");
    // With a fileSize of 1000 and a rootBytes of 960, the note names 40 bytes from offset 960.
    // Trailing bytes are no reason to refuse: the tree itself is whole.
    if (read.rootBytes < read.fileSize)
        std::fprintf(stderr, "note: the %lld bytes after the tree (from offset %lld) are not part of it and "
                             "are left out\n",
                     static_cast<long long>(read.fileSize - read.rootBytes),
                     static_cast<long long>(read.rootBytes));
    // Commit is the last step: an exception from WriteTreeJson leaves this function before it, so
    // half a tree is never committed.
    TextOutput output(out);
    WriteTreeJson(*read.root, output.Stream());
    output.Commit();
}

// Language codes as gettext spells them (de, pt_BR, sr@latin); anything else could break the header.
bool IsLanguageCode(const std::string& code)
{
    // The ranges are spelled out in ASCII, so the locale has no say and the bytes of a non-ASCII
    // letter are refused. "sr@latin" passes; "de DE" fails at the space, and a line break would
    // fail the same way.
    for (char c : code) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-' && c != '@' && c != '.')
            return false;
    }
    // An empty code never enters the loop and passes, which lets --language be left out.
    return true;
}

// The option checks run before REF is read, so a usage error doesn't cost a second load.
// Everything said to the user goes to stderr, which keeps the PO text clean when OUT is standard
// output.
void ExportPo(const DatReadResult& read, const std::string& in, const std::string& out,
              const CommandLine& line)
{
    PoExportSettings settings;
    // Only the file name goes into the settings, without its folders: "data/menu.dat" gives
    // "menu.dat". The argument's bytes are decoded as a file name first, so that the result is
    // UTF-8 whatever the system's encoding for names.
    settings.project = QFileInfo(QFile::decodeName(QByteArray::fromStdString(in))).fileName().toStdString();
    settings.language = line.Option("--language");
    settings.fill = line.Has("--fill");
    if (!IsLanguageCode(settings.language))
        throw CliError(ExitCode::Usage, "--language takes a language code such as de or pt_BR");
    if (settings.fill && line.HasOption("--reference"))
        throw CliError(ExitCode::Usage, "--fill goes without --reference, whose msgstr is the translation in FILE");
    RequireUndamaged(read, in, line.Has("--force"));
    // Declared outside the if because settings.reference points into its tree: the tree has to
    // live until WriteTranslationPo returns.
    std::optional<DatReadResult> reference;
    if (line.HasOption("--reference")) {
        const std::string path = line.Option("--reference");
        reference = ReadDatInput(path);
        // One --force covers both files, so a damaged REF is held to the same rule as a damaged
        // FILE.
        RequireUndamaged(*reference, path, line.Has("--force"));
        // A borrowed pointer; reference keeps ownership of the tree.
        settings.reference = reference->root.get();
    }
    TextOutput output(out);
    const PoExportCounts counts = WriteTranslationPo(*read.root, settings, output.Stream());
    output.Commit();
    // Counted with and without REF, so it is reported before the early return below.
    if (counts.unexportable > 0)
        std::fprintf(stderr, "%zu texts left out; their records keep their texts on import\n", counts.unexportable);
    // The remaining counts come from comparing FILE with REF; without REF there is nothing to
    // report.
    if (!reference)
        return;
    if (counts.withoutSource > 0)
        std::fprintf(stderr, "%zu texts left out: REF has no text at their paths; their records keep their texts "
                             "on import\n",
                     counts.withoutSource);
    // Printed even when both are zero, unlike the notes above, so a run with REF always ends with
    // these two lines.
    std::fprintf(stderr, "translated: %zu\nuntranslated: %zu\n", counts.translated, counts.untranslated);
}

// Checks what it can from the command line before it reads a file. Failures leave as CliError with
// their exit code, so the only value returned is 0.
int RunExport(const CommandLine& line)
{
    // Taken without a size check: the command's declaration below requires FILE, and the call has
    // to have been checked against it by now.
    const std::string& in = line.positional[0];
    const std::string out = line.Option("-o");
    const std::string format = line.Option("--format");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT");
    if (SameFile(in, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than FILE");
    if (format == "json") {
        // JSON has no use for these options; they are refused rather than ignored, so that nobody
        // takes a damaged file for exported because --force was given.
        if (line.Has("--fill") || line.Has("--force") || line.HasOption("--language") || line.HasOption("--reference"))
            throw CliError(ExitCode::Usage, "--fill, --language, --reference and --force go with --format po only");
        // The temporary result lives until the end of this statement, so the reference ExportJson
        // takes stays valid for the whole call.
        ExportJson(ReadDatInput(in), in, out);
    } else if (format == "po") {
        ExportPo(ReadDatInput(in), in, out, line);
    } else if (line.HasOption("--format")) {
        // HasOption tells a wrong value from a missing option: --format with an empty value is
        // reported here as unknown format '', no --format at all in the branch below.
        throw CliError(ExitCode::Usage, "unknown format '" + format + "': --format takes json or po");
    } else {
        throw CliError(ExitCode::Usage, "missing --format json or --format po");
    }
    return 0;
}

} // namespace

// An option is known by its spelling in two places, the lists here and the Has, HasOption and
// Option calls above, and both must agree. --fill and --force stand in the list of plain flags,
// the other four in the list of options with a value.
const Command kExportCommand{
    {"export",
     {"export FILE --format json -o OUT.json",
      "export FILE --format po -o OUT.po [--reference REF] [--language LL] [--fill] [--force]"},
     "The whole tree as JSON, or the texts as a PO file for translators.",
     "JSON holds every field of every record, losslessly; build makes the DAT file again from it.\n"
     "PO holds one entry per record with a text: msgctxt is the record's path, msgid its text.\n"
     "With --reference, msgid is REF's text at that path and msgstr FILE's translation of it, empty\n"
     "where FILE's text is empty or as REF's; records REF has no text for are left out, and the\n"
     "counts go to stderr. import --reference REF takes such a file back.\n"
     "\n"
     "  --format json|po  what to write\n"
     "  -o OUT            the file to write, another file than FILE; - for standard output\n"
     "  --language LL     po: the language of the translations (de, pt_BR, sr@latin)\n"
     "  --reference REF   po: msgid from REF, the original, msgstr from FILE, the translation\n"
     "  --fill            po: every msgstr starts as the text itself (not with --reference)\n"
     "  --force           po: export what can be read of a damaged FILE\n",
     {"FILE"}, {"--fill", "--force"}, {"--format", "-o", "--language", "--reference"}},
    RunExport};
