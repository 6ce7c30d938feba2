// lexorium-cli replace FILE FIND REPLACEMENT -o OUT: FILE with every match of FIND in its texts
// replaced, written to OUT. The matching is the editor's own; this file words its refusals.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/EscapedLine.h"
#include "cli/formats/RecordPaths.h"
#include "cli/StandardOutput.h"
#include "cli/StrictUtf8.h"
#include "cli/TextConversion.h"
#include "cli/TextOutput.h"
#include "model/paths/RecordLookup.h"
#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"
#include "model/replace/TreeReplacements.h"
#include "progress/Progress.h"

#include <cstdio>

namespace {

// Decodes strictly and refuses what is not UTF-8: a loose decode would turn the bytes into other
// characters, which would then be searched for or written into records. name is how the refusal
// calls the argument.
std::u16string Utf8Argument(const std::string& bytes, const std::string& name)
{
    std::optional<std::u16string> text = FromUtf8Strict(bytes);
    if (!text)
        throw CliError(ExitCode::Usage, name + " is not UTF-8; is the terminal set to another encoding?");
    return std::move(*text);
}

// Messages count characters, as the user typed them, not UTF-16 code units.
size_t CharacterOffset(std::u16string_view text, size_t units)
{
    // For "a😀b" the units are a, D83D, DE00 and b, so a unit offset of 3 gives 2 characters: DE00
    // follows a high surrogate and adds nothing. A surrogate without its partner counts as one. An
    // offset past the end counts the whole text.
    size_t characters = 0;
    for (size_t at = 0; at < units && at < text.size(); ++at) {
        const bool secondOfPair = at > 0 && text[at] >= 0xDC00 && text[at] < 0xE000 && text[at - 1] >= 0xD800
            && text[at - 1] < 0xDC00;
        characters += secondOfPair ? 0 : 1;
    }
    return characters;
}

std::string UnitName(char16_t unit)
{
    // "U+", four hex digits and the closing NUL take 7 bytes, and a char16_t never needs a fifth
    // digit.
    char name[8];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(unit));
    return name;
}

// Gives a phrase that fits both after "the replacement would leave" in Plan and at the start of a
// template error. Whatever is not CR, LF or U+0000 is called a lone surrogate, so callers must
// pass only a unit that was refused as unstorable.
std::string WhyUnstorable(char16_t unit)
{
    if (unit == u'\r' || unit == u'\n')
        return UnitName(unit) + " outside a CR LF break, which the game does not read as one";
    if (unit == 0)
        return "U+0000, which would end the text in the file";
    return UnitName(unit) + ", a lone surrogate";
}

// Why PCRE2 stopped on the text of record, detail naming the limit.
std::string GaveUpText(MatchGaveUp::Reason reason, const std::string& record, const std::string& detail)
{
    // The first three reasons share one wording because detail tells them apart.
    switch (reason) {
    case MatchGaveUp::Reason::Steps:
    case MatchGaveUp::Reason::Time:
    case MatchGaveUp::Reason::Stopped:
        return "FIND needs too much work on the text of " + record + " (" + detail + ")";
    case MatchGaveUp::Reason::Memory:
        return "FIND needs too much memory on the text of " + record + " (" + detail + ")";
    // Leaves the switch for the last message, which names PCRE2 rather than FIND as what failed.
    case MatchGaveUp::Reason::Failed:
        break;
    }
    return "PCRE2 failed on the text of " + record + ": " + detail;
}

// Compile returns either the pattern or an error, and the error becomes a usage refusal here, so
// the caller gets a pattern that compiled.
FindPattern CompiledFind(std::u16string_view find, const FindOptions& options)
{
    auto compiled = FindPattern::Compile(find, options);
    if (auto* error = std::get_if<PatternError>(&compiled)) {
        // An empty FIND has no position to point at, so its message carries no offset.
        if (error->empty)
            throw CliError(ExitCode::Usage, "FIND is empty");
        // The error's offset is in UTF-16 units. CharacterOffset turns it into what the user can
        // count in the typed FIND: after one emoji, unit 2 is character 1.
        throw CliError(ExitCode::Usage, "FIND at offset " + std::to_string(CharacterOffset(find, error->offset))
                                            + ": " + error->reason);
    }
    return std::move(std::get<FindPattern>(compiled));
}

// Words the part that follows "REPLACEMENT at offset N: " in ParsedReplacement.
std::string TemplateErrorText(const TemplateError& error)
{
    switch (error.kind) {
    case TemplateError::Kind::UnknownEscape:
        // The character comes straight from the command line, so it is escaped before it goes into
        // a message: \q is shown as typed, while a control character appears in its escaped form.
        return "\\" + EscapedLine(std::u16string(1, error.character))
            + " means nothing; the escapes are \\0 to \\9, \\n, \\t and \\\\";
    case TemplateError::Kind::TrailingBackslash:
        return "a lone backslash at the end; \\\\ is a backslash";
    case TemplateError::Kind::NoSuchGroup:
        // With a FIND of one group, for example, \2 ends here.
        return "\\" + std::to_string(error.group) + " names a group FIND does not have";
    case TemplateError::Kind::Unstorable:
        return WhyUnstorable(error.character) + " (a line break is \\n with --regex)";
    }
    // Reached only by a kind the switch does not list; without it the function would end without a
    // value.
    return {};
}

// Needs the compiled pattern, because its group count decides which of \1 to \9 are allowed. FIND
// therefore has to be compiled first, and when both arguments are wrong the user hears about FIND.
ReplacementTemplate ParsedReplacement(std::u16string_view replacement, const FindOptions& options,
                                      const FindPattern& pattern)
{
    auto parsed = ReplacementTemplate::Parse(replacement, options.regularExpression, pattern.GroupCount());
    if (const auto* error = std::get_if<TemplateError>(&parsed))
        throw CliError(ExitCode::Usage, "REPLACEMENT at offset "
                                            + std::to_string(CharacterOffset(replacement, error->offset)) + ": "
                                            + TemplateErrorText(*error));
    return std::move(std::get<ReplacementTemplate>(parsed));
}

// Follows rows down from root, each one an index among the children of the item reached so far:
// {2, 0} is the first child of root's third child, and empty rows give root itself. The rows must
// come from this same tree, with its structure unchanged since. As a template it serves both
// PrintPlan's const tree and the tree that Apply changes.
template <class Item>
Item& ItemAt(Item& root, const ChildRows& rows)
{
    Item* item = &root;
    for (const uint32_t row : rows)
        item = item->Children()[row];
    return *item;
}

// Turns the typed path into child rows, not a pointer, because Plan needs the position as well as
// the item. A path that leads to no record is a usage error that names the file.
ChildRows RowsUnder(const TItem& root, const std::string& typed, const std::string& file)
{
    const std::u16string path = Utf8Argument(typed, "--under PATH");
    const std::optional<ChildRows> rows = FindTypedRecord(root, path);
    // Escaped, so that a pasted control character cannot reach the terminal.
    if (!rows)
        throw CliError(ExitCode::Usage, "--under: " + file + " has no record at " + EscapedLine(path));
    return *rows;
}

// The plan, or why it stopped, in the CLI's words: nothing has changed either way.
TreeReplacements Plan(TItem& root, const ChildRows& topRows, const FindPattern& pattern,
                      const ReplacementTemplate& replacement)
{
    // The search starts at top, but topRows goes along with it so that the rows in the plan count
    // from root. PrintPlan, Apply and the message below all resolve them from there.
    TItem& top = ItemAt(root, topRows);
    try {
        // Counting a large tree's items costs a walk; without a display no one sees the range.
        StartProgress(BoundProgressDisplay() ? top.CountItems() : 0, u"Replacing");
        TreeReplacements plan = PlanReplacements(top, topRows, pattern, replacement);
        // Ends the progress range begun above, before the caller starts printing or saving.
        StartProgress(0, u"");
        return plan;
    } catch (const ReplaceStopped& stopped) {
        // The rows count from root even with --under, so the message gives the record's full path.
        const std::string record = ToUtf8(RecordPathOf(root, stopped.rows()));
        // Giving up is put down to FIND and reported as a usage error. A result that the file
        // cannot store is reported as CannotWrite, so scripts can tell the two apart by exit code.
        if (stopped.reason() == ReplaceStopped::Reason::GaveUp)
            throw CliError(ExitCode::Usage, "nothing written: " + GaveUpText(stopped.gaveUp(), record, stopped.detail()),
                           false);
        throw CliError(ExitCode::CannotWrite, "nothing written: in the text of " + record
                                                  + ", the replacement would leave "
                                                  + WhyUnstorable(stopped.unit()));
    }
}

// Each record as diff names it, then its old and its new text, one line each.
void PrintPlan(const TItem& root, const TreeReplacements& plan)
{
    // With nothing planned there is no record to look for, so the walk over the tree is spared.
    if (plan.records.empty())
        return;
    // Index of the next planned record to print. It moves forward only, which is why the plan's
    // order must agree with the walk's: a record planned out of turn would never be met, and those
    // after it would not be printed either.
    size_t next = 0;
    const auto target = [&]() -> const TItem* {
        return next < plan.records.size() ? &ItemAt(root, plan.records[next].rows) : nullptr;
    };
    // Records are recognised by address, which is cheaper than comparing paths. After the last
    // planned record wanted is null, which no visited record equals, so the rest of the walk
    // prints nothing.
    const TItem* wanted = target();
    // The plan is in view order, as the walk goes.
    WalkRecordPaths(root, [&](const RecordVisit& visit) {
        if (&visit.record != wanted)
            return;
        // The old text is read from the tree itself, so this must run on a tree to which Apply has
        // not been applied.
        PrintOut("~ %s\n- %s\n+ %s\n", visit.path.c_str(), EscapedLine(visit.record.FText).c_str(),
                 EscapedLine(plan.records[next].text).c_str());
        ++next;
        wanted = target();
    });
}

// Each new text is let go of once its record holds a copy, so the copies reuse its memory.
void Apply(TItem& root, TreeReplacements& plan)
{
    for (RecordReplacement& record : plan.records) {
        ItemAt(root, record.rows).FText = record.text;
        // Swapping with an empty temporary releases the buffer, where clear() could keep its
        // capacity. The plan's texts are empty afterwards, but its count and number of records
        // remain for the closing summary.
        std::u16string().swap(record.text);
    }
}

// Gives "1 record", but "0 records" and "2 records".
std::string Counted(size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

int RunReplace(const CommandLine& line)
{
    const std::string& path = line.positional[0];
    const std::string out = line.Option("-o");
    const bool dryRun = line.Has("--dry-run");
    // --dry-run writes no file, so it alone may go without -o.
    if (out.empty() && !dryRun)
        throw CliError(ExitCode::Usage, "missing -o OUT");
    // Also checked when --dry-run is given along with -o, although OUT is not written then.
    if (!out.empty())
        RefuseStandardOutput(out, "-o");
    // The values fill FindOptions by position: letter case, whole word, regular expression.
    const FindOptions options{line.Has("--case-sensitive"), line.Has("--word"), line.Has("--regex")};
    // FIND and REPLACEMENT are checked before FILE is read, so a mistake in either is reported
    // without waiting for a large file to load.
    const FindPattern pattern = CompiledFind(Utf8Argument(line.positional[1], "FIND"), options);
    const ReplacementTemplate replacement =
        ParsedReplacement(Utf8Argument(line.positional[2], "REPLACEMENT"), options, pattern);

    const DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, line.Has("--force"));
    // read is const, but the tree it points to is not: Apply changes the texts in place through
    // this reference.
    TItem& root = *read.root;
    // Empty rows stand for the root, so without --under the whole tree is searched.
    const ChildRows top = line.HasOption("--under") ? RowsUnder(root, line.Option("--under"), path) : ChildRows();
    TreeReplacements plan = Plan(root, top, pattern, replacement);
    if (dryRun) {
        PrintPlan(root, plan);
        FlushOut();
    } else {
        // Runs only after Plan has gone through all the records. A replacement that stops halfway
        // throws before this point, with no text changed and OUT not yet touched.
        Apply(root, plan);
        SaveDatFile(root, out, u"Writing");
    }
    // Goes to stderr so that standard output holds nothing but the dry run's lines. Finding no
    // match is not an error: it reports 0 replacements in 0 records and returns 0, and without
    // --dry-run OUT is still written.
    std::fprintf(stderr, "%s in %s\n", Counted(plan.count, "replacement").c_str(),
                 Counted(plan.records.size(), "record").c_str());
    return 0;
}

} // namespace

// The last three lists are the positional arguments, the switches without a value and the options
// with one. RunReplace takes the positional ones by index, so FILE, FIND and REPLACEMENT must keep
// this order.
const Command kReplaceCommand{
    {"replace",
     {"replace FILE FIND REPLACEMENT -o OUT [--case-sensitive] [--word] [--regex] [--under PATH] [--force]",
      "replace FILE FIND REPLACEMENT --dry-run [--case-sensitive] [--word] [--regex] [--under PATH] [--force]"},
     "FILE with every match of FIND in its texts replaced, written to OUT.",
     "Looks through the records' texts, never their names, as the editor's \"Найти и заменить\"\n"
     "does, and writes the tree to OUT, which is replaced only once it is written whole; OUT may\n"
     "be FILE. Prints \"N replacements in M records\" on stderr. FIND, REPLACEMENT and PATH must be\n"
     "UTF-8; one that begins with \"-\" goes after \"--\".\n"
     "\n"
     "Letter case is ignored by Unicode's simple case folding: Ё matches ё, ß matches ẞ (not \"ss\"),\n"
     "Σ σ ς match each other, İ and ı match only themselves. A whole word has no letter, combining\n"
     "mark, digit or underscore of any script on either side. With --regex, FIND is a PCRE2\n"
     "regular expression with Unicode properties; lines break with CR LF, ^ and $ match at every\n"
     "line's start and end, . matches neither CR nor LF, \\R matches a break, and an empty match\n"
     "replaces once at each position. In REPLACEMENT, with --regex only, \\0 is the whole match,\n"
     "\\1 to \\9 its groups, \\n a line break (CR LF), \\t a tab and \\\\ a backslash.\n"
     "\n"
     "Nothing is written when FIND or REPLACEMENT cannot be used (exit 1, with the reason and the\n"
     "offset in characters from 0), when FIND needs too much work or memory on a text (exit 1),\n"
     "nor when a replacement would leave what the file cannot store: U+0000, a lone surrogate, a\n"
     "CR or LF outside a CR LF break (exit 3). Both messages name the record. The matching of one\n"
     "text may take 10,000,000 of PCRE2's steps in one match, 64 MiB of its stack and 2 seconds.\n"
     "\n"
     "  -o OUT            the file to write; may be FILE\n"
     "  --case-sensitive  letter case must match\n"
     "  --word            whole words only\n"
     "  --regex           FIND is a regular expression, REPLACEMENT may hold escapes\n"
     "  --under PATH      only the record at PATH and the records below it; PATH in any form\n"
     "                    lexorium-cli prints: a record path, a diff line, a msgctxt line or a\n"
     "                    search result's path\n"
     "  --dry-run         write nothing; print each record that would change as diff does\n"
     "                    (\"~ PATH\"), then \"- \" and its text and \"+ \" and the new text, one line\n"
     "                    each, with CR, LF, tab and backslash as \\r, \\n, \\t and \\\\, other control\n"
     "                    characters, U+2028, U+2029 and lone surrogates as \\uXXXX\n"
     "  --force           replace in what can be read of a damaged FILE\n",
     {"FILE", "FIND", "REPLACEMENT"},
     {"--case-sensitive", "--word", "--regex", "--dry-run", "--force"},
     {"-o", "--under"}},
    RunReplace};
