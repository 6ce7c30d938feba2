// lexorium-cli import FILE TRANSLATIONS.po -o OUT: FILE with the translated texts, written to OUT.
// An entry is applied only where its msgid is still the record's text, so a translation made for
// another version of the file never lands on a text it was not made for.
#include "Commands.h"

#include "CliError.h"
#include "CommandLine.h"
#include "DatDocument.h"
#include "PoReader.h"
#include "RecordLayout.h"
#include "RecordPaths.h"
#include "SameFile.h"
#include "StrictUtf8.h"
#include "TItem.h"

#include <cstdio>

namespace {

// The values index the counts array in RunImport, whose size must grow with this list.
enum class Outcome { Replace, Same, Untranslated, Fuzzy, Refused };

// The reason is filled for Refused alone, the record and text for Replace alone.
struct Verdict {
    Outcome outcome;
    std::string reason;
    TItem* record = nullptr;
    std::u16string text;
};

Verdict Plain(Outcome outcome)
{
    return {outcome, {}, nullptr, {}};
}

Verdict Refused(std::string reason)
{
    return {Outcome::Refused, std::move(reason), nullptr, {}};
}

// Decides one entry without changing the tree. The order of the tests sets how an entry is
// counted: a plural one is refused even if it is fuzzy, while a fuzzy or empty one is merely
// skipped, even if its path no longer leads anywhere.
Verdict Judge(const PoEntry& entry, const RecordIndex& index)
{
    if (entry.plural)
        return Refused("a plural entry; the texts of a DAT file have no plural forms");
    if (entry.fuzzy)
        return Plain(Outcome::Fuzzy);
    // Tested before the context, so an entry with nothing to apply cannot hold back the output.
    if (entry.msgstr.empty())
        return Plain(Outcome::Untranslated);
    if (!entry.context)
        return Refused("no msgctxt, so no record path");
    const auto steps = ParseRecordPath(*entry.context);
    if (!steps)
        return Refused("msgctxt \"" + *entry.context + "\" is not a record path");
    const TItem* parent = nullptr;
    // Find also yields the parent, because whether a record holds a text depends on the block it
    // sits in.
    TItem* record = index.Find(*steps, parent);
    if (!record)
        return Refused("no record at " + *entry.context);
    if (HoldsBlock(*record, *parent))
        return Refused(*entry.context + " is a full record of type 2, which holds records, not a text");
    // A msgid that is not UTF-8 converts to nothing, which differs from every text, so it is
    // refused here as well.
    if (FromUtf8Strict(entry.msgid) != record->FText)
        return Refused("the text of " + *entry.context + " is no longer the msgid; export the file again");
    auto text = FromUtf8Strict(entry.msgstr);
    if (!text)
        return Refused("the msgstr is not UTF-8");
    // Reached only once the msgid has matched, so a stale entry is refused even when its msgstr
    // equals the current text.
    if (*text == record->FText)
        return Plain(Outcome::Same);
    // The record is only pointed to; the tree owns it and must outlive the verdict.
    return {Outcome::Replace, {}, record, std::move(*text)};
}

} // namespace

// Works in two passes: the first judges every entry and gathers the replacements, the second puts
// them into the tree. The file is written last, and only when nothing was refused or --partial is
// given.
int RunImport(const Arguments& args)
{
    const CommandLine line = ParseCommandLine(args, 2, {"--partial", "--force"}, {"-o"});
    const std::string& in = line.positional[0];
    const std::string& translations = line.positional[1];
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "import needs -o OUT");
    if (SameFile(in, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than FILE, which import never changes");

    const DatDocument document = ReadDatDocument(in);
    RequireUndamaged(document, in, line.Has("--force"));
    const std::vector<PoEntry> entries = ReadPoEntries(translations);

    // The index keys view the records' names, so names and tree shape must stay as they are while
    // it is in use; replacing texts does not disturb it.
    const RecordIndex index(*document.root);
    size_t counts[5] = {};
    std::vector<Verdict> replacements;
    for (const PoEntry& entry : entries) {
        Verdict verdict = Judge(entry, index);
        ++counts[static_cast<int>(verdict.outcome)];
        // Refusals are reported as they are met, in the order of the entries; the other outcomes
        // show only in the counts.
        if (verdict.outcome == Outcome::Refused) {
            std::string where = translations;
            if (entry.line)
                where.append(1, ':').append(std::to_string(entry.line));
            std::fprintf(stderr, "%s: not applied: %s\n", where.c_str(), verdict.reason.c_str());
        } else if (verdict.outcome == Outcome::Replace) {
            // The verdict is moved from here on; its outcome has already been counted.
            replacements.push_back(std::move(verdict));
        }
    }
    const size_t refused = counts[int(Outcome::Refused)];
    const bool write = refused == 0 || line.Has("--partial");
    // Every entry is judged against the texts as read, so one entry never decides another's fate.
    for (Verdict& replacement : replacements)
        replacement.record->FText = std::move(replacement.text);
    if (write)
        WriteDatDocument(*document.root, out);

    // Counts what was judged fit to replace, also when the output is then held back.
    std::printf("replaced: %zu\n", counts[int(Outcome::Replace)]);
    std::printf("unchanged: %zu (untranslated %zu, fuzzy %zu)\n",
                counts[int(Outcome::Same)] + counts[int(Outcome::Untranslated)] + counts[int(Outcome::Fuzzy)],
                counts[int(Outcome::Untranslated)], counts[int(Outcome::Fuzzy)]);
    std::printf("refused: %zu\n", refused);
    // The summary goes out before the throw, which turns the refusals into the command's failure.
    if (!write)
        throw CliError(ExitCode::TranslationMismatch,
                       std::to_string(refused) + " entries do not fit " + in + "; " + out
                           + " was not written (--partial writes it with the others)");
    return 0;
}
