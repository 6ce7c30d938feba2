/*
 * Turns the bytes of a separated-values file into glossary entries. The bytes are decoded to
 * UTF-16 as a whole, the separator is chosen from the first row, and the parser splits everything
 * into rows before any of it is interpreted. The first row then decides which field is the term,
 * the translation and the note, and each later row is handed to AddEntry in file order. Bad
 * encoding, broken quoting and an unusable header throw GlossaryError with a line number, so no
 * partial glossary is returned.
 */
#include "model/glossary/CsvGlossary.h"

#include "model/glossary/GlossaryEntries.h"
#include "model/glossary/GlossaryReader.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Text = std::u16string_view;

struct Row {
    int64_t line;
    std::vector<std::u16string> fields;
};

// The text of bytes; a byte that is no UTF-8 is refused with its line.
std::u16string DecodedUtf8(std::string_view bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!decoder.hasError())
        return text.toStdU16String();
    // Only a failed decoding pays for this second pass, which decodes line by line to find the
    // number to report. Cutting at the LF byte is sound, as it is never part of a longer UTF-8
    // sequence.
    int64_t line = 1;
    for (size_t start = 0; start < bytes.size(); ++line) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        QStringDecoder lineDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding is done when its result becomes a string.
        const QString decoded = lineDecoder.decode(QByteArrayView(bytes.data() + start, qsizetype(end - start)));
        if (lineDecoder.hasError())
            break;
        start = end + 1;
    }
    throw GlossaryError(line, "not UTF-8 text; save the glossary as UTF-8");
}

// The separator the header row uses outside quotes: a comma where it has one, else a semicolon,
// else a tab.
char16_t SeparatorOf(Text text)
{
    // A doubled quote flips this twice and so changes nothing. Line breaks inside quotes do not
    // end the header row.
    bool quoted = false;
    std::array<bool, 3> seen{};
    constexpr Text kSeparators = u",;\t";
    for (const char16_t c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && kSeparators.find(c) != Text::npos)
            seen[kSeparators.find(c)] = true;
    }
    // Rank decides, not which comes first: a;b,c is split at the comma, while a;"b,c" is split at
    // the semicolon because its comma is quoted.
    for (size_t i = 0; i < kSeparators.size(); ++i) {
        if (seen[i])
            return kSeparators[i];
    }
    return u',';
}

// A single forward pass over text that the caller must keep alive, since fText is only a view.
// Field() and Quoted() share fAt, the next unit to read, and fLine, the line it is on; the rows
// returned own their strings.
class CsvParser {
public:
    explicit CsvParser(Text text)
        : fText(text)
        , fSeparator(SeparatorOf(text))
    {
    }

    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        while (fAt < fText.size()) {
            // The line is taken before the fields are read, because a quoted field may move fLine
            // on.
            Row row{fLine, {}};
            bool more = true;
            // Field() appends a field even at the end of the text, so fields[0] exists below, and
            // a last row "a," gives two fields, the second empty.
            while (more)
                more = Field(row.fields);
            // A blank line is no entry.
            if (row.fields.size() > 1 || !row.fields[0].empty())
                rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // Appends the field at fAt; true when another follows in the same row.
    bool Field(std::vector<std::u16string>& fields)
    {
        std::u16string& field = fields.emplace_back();
        // Only a quote that is the field's first unit opens quoting. Quoted() stops at a
        // separator, a line break or the end, so the loop below then adds nothing to the field.
        if (fAt < fText.size() && fText[fAt] == u'"')
            Quoted(field);
        while (fAt < fText.size()) {
            const char16_t c = fText[fAt++];
            if (c == fSeparator)
                return true;
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && fAt < fText.size() && fText[fAt] == u'\n')
                    ++fAt;
                ++fLine;
                return false;
            }
            // A quote inside an unquoted field is taken as it stands, as spreadsheets do.
            field += c;
        }
        return false;
    }

    void Quoted(std::u16string& field)
    {
        // Kept for the error: by the time the end is reached, fLine may be far past the opening
        // quote.
        const int64_t opened = fLine;
        ++fAt;
        for (;;) {
            if (fAt >= fText.size())
                throw GlossaryError(opened, "a quoted field is never closed");
            const char16_t c = fText[fAt++];
            if (c == u'"') {
                // A doubled quote stands for one: "a""b" is read as a"b.
                if (fAt < fText.size() && fText[fAt] == u'"') {
                    field += u'"';
                    ++fAt;
                    continue;
                }
                break;
            }
            // CR LF counts as one line break, as a lone CR or LF does.
            if (c == u'\n' || (c == u'\r' && (fAt >= fText.size() || fText[fAt] != u'\n')))
                ++fLine;
            field += c;
        }
        // Even a blank between the closing quote and the separator is refused.
        if (fAt < fText.size() && fText[fAt] != fSeparator && fText[fAt] != u'\r' && fText[fAt] != u'\n')
            throw GlossaryError(fLine, "text after a closing quote; write a quote inside a quoted field as \"\"");
    }

    Text fText;
    char16_t fSeparator;
    size_t fAt = 0;
    int64_t fLine = 1;
};

// A header's name as compared: trimmed, lower case, "_" as a blank.
std::u16string NameOf(const std::u16string& header)
{
    QString name = QString::fromStdU16String(header).trimmed().toLower();
    name.replace(u'_', u' ');
    return name.toStdU16String();
}

// The order matches the positions ColumnsOf() falls back to, and kColumnCount sizes its array.
enum Column { kTerm, kTranslation, kNote, kColumnCount };

std::optional<Column> ColumnNamed(const std::u16string& header)
{
    // Compared with what NameOf() returns, so an entry must be lower case with blanks for
    // underscores: Translator_Comments is found as "translator comments".
    static constexpr std::array<std::pair<Text, Column>, 20> kNames = {{
        {u"term", kTerm},
        {u"source", kTerm},
        {u"original", kTerm},
        {u"untranslated", kTerm},
        {u"термин", kTerm},
        {u"translation", kTranslation},
        {u"target", kTranslation},
        {u"translated", kTranslation},
        {u"перевод", kTranslation},
        {u"note", kNote},
        {u"notes", kNote},
        {u"comment", kNote},
        {u"comments", kNote},
        {u"translator comments", kNote},
        {u"developer comments", kNote},
        {u"description", kNote},
        {u"definition", kNote},
        {u"примечание", kNote},
        {u"комментарий", kNote},
        {u"описание", kNote},
    }};
    const std::u16string name = NameOf(header);
    const auto found = std::ranges::find(kNames, Text(name), &std::pair<Text, Column>::first);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

// Where each column stands in a row; SIZE_MAX for one the file lacks.
std::array<size_t, kColumnCount> ColumnsOf(const Row& header)
{
    std::array<size_t, kColumnCount> columns;
    columns.fill(SIZE_MAX);
    for (size_t i = 0; i < header.fields.size(); ++i) {
        const std::optional<Column> column = ColumnNamed(header.fields[i]);
        // The first match wins: with both "term" and "source" in the header, the later one is
        // ignored.
        if (column && columns[*column] == SIZE_MAX)
            columns[*column] = i;
    }
    // With no known name at all the columns go by position; the caller still skips this row as a
    // header. Once one name is known, term and translation must both be there, and only the note
    // may be missing.
    if (std::ranges::all_of(columns, [](size_t at) { return at == SIZE_MAX; }))
        return {0, 1, 2};
    if (columns[kTerm] == SIZE_MAX)
        throw GlossaryError(header.line, "the header names no term column (term or source)");
    if (columns[kTranslation] == SIZE_MAX)
        throw GlossaryError(header.line, "the header names no translation column (translation or target)");
    return columns;
}

} // namespace

Glossary ReadCsvGlossary(std::string_view bytes)
{
    const std::u16string text = DecodedUtf8(bytes);
    const std::vector<Row> rows = CsvParser(text).Rows();
    if (rows.empty())
        throw GlossaryError(1, "empty: a header row (term, translation, note) and a row per term are expected");
    const std::array<size_t, kColumnCount> columns = ColumnsOf(rows[0]);
    Glossary glossary;
    glossary.entries.reserve(rows.size() - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::u16string>& fields = rows[r].fields;
        const auto field = [&](Column column) {
            // A row shorter than the header gives empty text for the fields it lacks, and
            // SIZE_MAX, being past the end of any row, does the same for a missing note column.
            return columns[column] < fields.size() ? Text(fields[columns[column]]) : Text();
        };
        AddEntry(glossary, field(kTerm), field(kTranslation), field(kNote));
    }
    return glossary;
}
