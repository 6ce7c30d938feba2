// lexorium-cli stats FILE: how much there is to translate, and with a reference how much is done,
// in records, words and characters, for the whole file or for each branch.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/EscapedLine.h"
#include "cli/formats/JsonText.h"
#include "cli/StandardOutput.h"
#include "cli/TextConversion.h"
#include "model/counts/BranchWalk.h"
#include "model/counts/TreeProgress.h"
#include "model/paths/RecordPathCache.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// FormatOf turns the --format value into one of these, and RunStats picks the printer by it.
enum class Format { Text, Json, Csv };

// One line of the report, whatever the format: the whole file or a single branch.
struct Row {
    // In UTF-16; empty for the whole file.
    std::u16string path;
    // Holds the counts of all the records and of the translated ones; the printers ask it for the
    // untranslated remainder.
    WorkCounts counts;
};

// Every branch in pre-order with its display path, as search and check print paths.
std::vector<Row> BranchRows(const TItem& root, const TreeProgress& progress)
{
    // The progress lists the branches in the same order, the root first.
    const std::vector<TreeProgress::Branch>& branches = progress.Branches();
    // Its size doubles as the position in branches, so exactly one row must be added per visit.
    std::vector<Row> rows;
    RecordPathCache paths;
    // The index is worked out before the row is added. For the first branch rows is empty, so it
    // takes branches[1], passing over the root's entry at 0; the second takes branches[2]. A visit
    // that skipped a branch would shift the counts of all the later ones.
    ForEachBranch(root, [&](const TItem&, const ChildRows& at) {
        rows.push_back({paths.DisplayPathOf(root, at), branches[rows.size() + 1].counts});
    });
    return rows;
}

// The one-line form, used for rows by branch; the whole file gets one count per line instead.
std::string TextCounts(const Counts& counts)
{
    return "records " + std::to_string(counts.records) + ", words " + std::to_string(counts.words)
        + ", characters " + std::to_string(counts.characters);
}

// With byBranch each row is a single line that starts with its path, so the output can be sorted
// or searched by line. Otherwise the one row is spread over several labelled lines.
void PrintText(const std::vector<Row>& rows, bool withReference, bool byBranch)
{
    for (const Row& row : rows) {
        const WorkCounts& counts = row.counts;
        if (byBranch) {
            // The path is made visible first, so that a line break in a record's name cannot split
            // the row.
            std::string line = VisibleLine(row.path) + ": " + TextCounts(counts.all);
            if (withReference)
                line += "; translated: " + TextCounts(counts.translated) + " ("
                    + std::to_string(PercentOf(counts.translated.words, counts.all.words)) + " % of the words)";
            // The finished line holds a record's path and perhaps a percent sign, so it is written
            // as text and not used as a format.
            WriteOut(line + "\n");
            continue;
        }
        // The casts match %llu whatever integer type the counts have on a platform.
        PrintOut("records: %llu\nwords: %llu\ncharacters: %llu\n", (unsigned long long)counts.all.records,
                 (unsigned long long)counts.all.words, (unsigned long long)counts.all.characters);
        if (!withReference)
            continue;
        const Counts untranslated = counts.Untranslated();
        // std::pair stores both names as const char*, so the two pairs have the same type although
        // the literals differ in length; the braced list needs that. Both percentages are shares
        // of all the words, not of the records.
        for (const auto& [name, part] : {std::pair("translated", counts.translated), std::pair("untranslated", untranslated)})
            PrintOut("%s: %llu records, %llu words, %llu characters (%d %% of the words)\n", name,
                     (unsigned long long)part.records, (unsigned long long)part.words,
                     (unsigned long long)part.characters, PercentOf(part.words, counts.all.words));
    }
}

// Returns the members without braces, so that JsonObject can put them next to "path" as well as
// inside the nested objects.
std::string JsonCounts(const Counts& counts)
{
    return "\"records\": " + std::to_string(counts.records) + ", \"words\": " + std::to_string(counts.words)
        + ", \"characters\": " + std::to_string(counts.characters);
}

// Without a reference, the whole file gives {"records": 2, "words": 5, "characters": 20}. With
// one, "translated" and "untranslated" follow as objects with the same three members. A missing
// reference leaves these keys out instead of writing zeros.
std::string JsonObject(const Row& row, bool withReference, bool byBranch)
{
    std::string json = "{";
    if (byBranch) {
        json += "\"path\": ";
        AppendJsonString(json, row.path);
        json += ", ";
    }
    json += JsonCounts(row.counts.all);
    if (withReference)
        json += ", \"translated\": {" + JsonCounts(row.counts.translated) + "}, \"untranslated\": {"
            + JsonCounts(row.counts.Untranslated()) + "}";
    return json + "}";
}

void PrintJson(const std::vector<Row>& rows, bool withReference, bool byBranch)
{
    // The whole file is a bare object, not an array of one. front() needs a row, and RunStats
    // makes exactly one when byBranch is false.
    if (!byBranch) {
        WriteOut(JsonObject(rows.front(), withReference, false) + "\n");
        return;
    }
    // One branch a line, so that a diff of two runs shows each branch that moved.
    std::string json = "[";
    // The separator goes in front of each object, so no comma is left after the last one, which
    // JSON would not allow.
    for (size_t index = 0; index < rows.size(); ++index)
        json += (index == 0 ? "\n  " : ",\n  ") + JsonObject(rows[index], withReference, true);
    // A file without branches gives "[]" on one line, as the loop has added no line break.
    WriteOut(json + (rows.empty() ? "]\n" : "\n]\n"));
}

// A CSV field: quoted, a quote doubled; line breaks stay inside the quotes.
std::string CsvField(std::u16string_view text)
{
    // The text a"b becomes "a""b". Going byte by byte is enough, since in UTF-8 the byte of a
    // quote never occurs inside a longer character.
    std::string field = "\"";
    for (const char c : ToUtf8(text)) {
        field += c;
        if (c == '"')
            field += '"';
    }
    return field + "\"";
}

// Has no comma at either end; PrintCsv puts in those between the groups.
std::string CsvCounts(const Counts& counts)
{
    return std::to_string(counts.records) + "," + std::to_string(counts.words) + ","
        + std::to_string(counts.characters);
}

void PrintCsv(const std::vector<Row>& rows, bool withReference, bool byBranch)
{
    // The column names must stay in the order in which the loop below writes the values: path,
    // all, translated, untranslated, each group as records, words, characters.
    std::string header = byBranch ? "path,records,words,characters" : "records,words,characters";
    if (withReference)
        header += ",translated_records,translated_words,translated_characters"
                  ",untranslated_records,untranslated_words,untranslated_characters";
    // Lines end with CR LF, as is usual for CSV. The header is written even when there are no
    // rows, so a file without branches still gives a valid table.
    WriteOut(header + "\r\n");
    for (const Row& row : rows) {
        // Only the path is quoted; the counts are plain digits and need no quotes.
        std::string line = byBranch ? CsvField(row.path) + "," : std::string();
        line += CsvCounts(row.counts.all);
        if (withReference) {
            line += ',';
            line += CsvCounts(row.counts.translated);
            line += ',';
            line += CsvCounts(row.counts.Untranslated());
        }
        WriteOut(line + "\r\n");
    }
}

// Without --format the result is text. The names must match exactly, so "JSON" is refused like any
// unknown value.
Format FormatOf(const CommandLine& line)
{
    const std::string format = line.Option("--format", "text");
    if (format == "text")
        return Format::Text;
    if (format == "json")
        return Format::Json;
    if (format == "csv")
        return Format::Csv;
    throw CliError(ExitCode::Usage, "--format takes text, json or csv, not '" + format + "'");
}

int RunStats(const CommandLine& line)
{
    // Comes before the files are read, so that a mistyped format is refused at once.
    const Format format = FormatOf(line);
    const bool force = line.Has("--force");
    const bool byBranch = line.Has("--by-branch");
    const std::string& path = line.positional[0];
    const DatReadResult file = ReadDatInput(path);
    RequireUndamaged(file, path, force);
    // Declared outside the block below because the match made there refers to the reference's tree
    // and is used until the end. It also stands before match, so that it is destroyed after it.
    std::optional<DatReadResult> reference;
    std::unique_ptr<ReferenceMatch> match;
    if (line.HasOption("--reference")) {
        const std::string referencePath = line.Option("--reference");
        reference = ReadDatInput(referencePath);
        // The one --force covers both files.
        RequireUndamaged(*reference, referencePath, force);
        match = std::make_unique<ReferenceMatch>(*file.root, *reference->root);
    }
    // match is null without --reference, and the progress then covers FILE alone. ReadInOrder goes
    // with BranchRows, which takes the branches one after another.
    const TreeProgress progress(*file.root, match.get(), TreeProgress::Use::ReadInOrder);
    // Without --by-branch there is a single row with an empty path and the total.
    const std::vector<Row> rows = byBranch ? BranchRows(*file.root, progress) : std::vector<Row>{{{}, progress.Total()}};
    const bool withReference = match != nullptr;
    switch (format) {
    case Format::Text: PrintText(rows, withReference, byBranch); break;
    case Format::Json: PrintJson(rows, withReference, byBranch); break;
    case Format::Csv: PrintCsv(rows, withReference, byBranch); break;
    }
    return 0;
}

} // namespace

// --reference and --format stand in the last list because they take a value. The words text, json
// and csv in the usage line must agree with FormatOf.
const Command kStatsCommand{
    {"stats",
     {"stats FILE [--reference REF] [--by-branch] [--format text|json|csv] [--force]"},
     "Records, words and characters to translate, and with REF how many are translated.",
     "Counts the records of FILE and the words and characters of their texts. A word is a stretch\n"
     "between Unicode word boundaries that holds a letter or a digit (\"don't\", \"3,5\" and\n"
     "\"générosité\" are one word, \"well-known\" two); a character is a code point other than CR\n"
     "and LF.\n"
     "With --reference, the records counted are those whose record of the same path in REF has a\n"
     "text (the entries of export --format po --reference), measured in REF's text, the source; a\n"
     "record is translated when its text is its own, neither empty nor the source.\n"
     "\n"
     "  --reference REF   split the counts into translated and untranslated\n"
     "  --by-branch       one row per branch, its children counted in, with its path as search\n"
     "                    prints it\n"
     "  --format F        text (default); json: {\"records\", \"words\", \"characters\", \"translated\":\n"
     "                    {...}, \"untranslated\": {...}}, with --by-branch an array of them, each\n"
     "                    with its \"path\"; csv: a header line, then one line per row\n"
     "  --force           count what can be read of a damaged file\n",
     {"FILE"}, {"--by-branch", "--force"}, {"--reference", "--format"}},
    RunStats};
