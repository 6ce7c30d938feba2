// Writes the PO form of a tree's texts: msgctxt is the record's path, msgid its text or its
// reference's, and every character that PO keeps only as an escape is written as one, so import
// gets back exactly the text that was exported.
#include "cli/formats/PoExport.h"

#include "cli/formats/PoLineBreaks.h"
#include "cli/formats/RecordPaths.h"
#include "cli/StrictUtf8.h"
#include "cli/TextConversion.h"
#include "model/format/DatFormat.h"
#include "model/checks/TranslationCensus.h"
#include "model/format/TStream.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <QDateTime>

#include <cstdio>
#include <memory>

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

// A PO string in gettext's own layout: a text with inner line breaks starts with "" and goes on
// with one line per break, which is how translation tools show and diff it.
void AppendPoString(std::string& out, std::string_view keyword, std::string_view text)
{
    const size_t firstBreak = text.find('\n');
    // Only a break with text after it splits the string: "a\n" stays on one line, while "a\nb"
    // becomes an empty string, then "a\n", then "b".
    const bool multiline = firstBreak != std::string_view::npos && firstBreak + 1 < text.size();
    out += keyword;
    out += multiline ? " \"\"\n\"" : " \"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '\n':
            out += "\\n";
            // Closes the quotes and opens them on the next line, except after a final break, which
            // would leave an empty piece at the end.
            if (multiline && i + 1 < text.size())
                out += "\"\n\"";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Room for the backslash, three digits and the terminator. The fixed three digits
                // keep a digit that follows in the text out of the escape: byte 1 before "2" is
                // written \0012.
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", byte);
                out += octal;
            } else {
                out += char(byte);
            }
        }
    }
    out += "\"\n";
}

// Keeps a header value on its one line.
std::string HeaderValue(std::string value)
{
    // A line feed in a value would otherwise start a new header field.
    for (char& c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return value;
}

std::string Header(const PoExportSettings& settings)
{
    const std::string now = QDateTime::currentDateTimeUtc()
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm+0000"))
                                .toStdString();
    const std::string fields = "Project-Id-Version: " + HeaderValue(settings.project) + "\n"
        + "Report-Msgid-Bugs-To: \n"
        + "POT-Creation-Date: " + now + "\n"
        + "PO-Revision-Date: " + now + "\n"
        + "Last-Translator: \n"
        + "Language-Team: \n"
        + "Language: " + HeaderValue(settings.language) + "\n"
        + "MIME-Version: 1.0\n"
        + "Content-Type: text/plain; charset=UTF-8\n"
        + "Content-Transfer-Encoding: 8bit\n"
        + "X-Generator: lexorium-cli\n";
    std::string header = "# Texts of " + HeaderValue(settings.project) + ", exported by lexorium-cli.\n"
        + (settings.reference ? "# msgctxt is the record's path, msgid its text in the reference; do not change either.\n"
                                "# Import with the same reference (import --reference).\n"
                              : "# msgctxt is the record's path, msgid its text; do not change either.\n")
        + "# Translate msgstr; an empty or fuzzy msgstr leaves the text as it is.\n";
    // The entry with an empty msgid is the PO header, and its fields are the lines of its msgstr.
    AppendPoString(header, "msgid", "");
    AppendPoString(header, "msgstr", fields);
    return header;
}

// Why a text cannot go into a PO file, or nothing when it can.
std::string Unexportable(std::u16string_view text)
{
    char unit[8];
    // The surrogate test comes first, since such a text cannot be converted to UTF-8 at all. The
    // unit buffer fits "U+", four digits and the terminator.
    if (const auto at = LoneSurrogateAt(text)) {
        std::snprintf(unit, sizeof unit, "U+%04X", unsigned(text[*at]));
        return std::string("a lone surrogate ") + unit + ", which UTF-8 cannot hold";
    }
    if (text.find(u'\x04') != std::u16string_view::npos)
        return "U+0004, which gettext reserves to separate msgctxt from msgid";
    return {};
}

} // namespace

// Visits the records once, and each one becomes an entry, is counted as left out, or is passed
// over. The header goes into the buffer first, so it is written even when no entry follows.
PoExportCounts WriteTranslationPo(const TItem& root, const PoExportSettings& settings, TStream& out)
{
    std::string buffer = Header(settings);
    PoExportCounts counts;
    const auto match = settings.reference ? std::make_unique<ReferenceMatch>(root, *settings.reference) : nullptr;
    int64_t nextOffset = kBlockHeaderBytes;
    WalkRecordPaths(root, [&](const RecordVisit& visit) {
        const int64_t offset = nextOffset;
        // The offset moves on before any return below, because a record without an entry still
        // takes up space in the DAT file. A skipped step would shift the offsets of all later
        // entries.
        nextOffset += RecordHeadBytes(visit.parent.FBlockKind, visit.record.FItemType, visit.record.FName.size(),
                                      visit.record.FText.size());
        const std::u16string_view own = visit.record.FText.View();
        std::u16string_view msgid = own;
        // The fill setting matters only without a reference; with one, msgstr is set again below.
        std::u16string_view msgstr = settings.fill ? own : std::u16string_view();
        if (match) {
            const TItem* theirs = match->ReferenceOf(visit.record);
            msgid = theirs ? theirs->FText.View() : std::u16string_view();
            // A record with a text but no reference text is counted here and then leaves at the
            // empty msgid test, so it gets no entry.
            if (msgid.empty() && !own.empty())
                ++counts.withoutSource;
            // An untranslated record's msgstr is empty, as translation tools expect.
            msgstr = IsTranslation(own, msgid) ? own : std::u16string_view();
        }
        // An empty msgid would be taken for the header entry.
        if (msgid.empty())
            return;
        // Both texts are checked before anything is counted or appended, so a refused record
        // leaves no half-written entry and is not in the translated or untranslated counts.
        for (const std::u16string_view text : {msgid, msgstr}) {
            if (const std::string reason = Unexportable(text); !reason.empty()) {
                std::fprintf(stderr, "left out: %s (offset %lld): %s holds %s\n", visit.path.c_str(),
                             static_cast<long long>(offset),
                             text.data() == own.data() ? "its text" : "the reference's text",
                             reason.c_str());
                ++counts.unexportable;
                return;
            }
        }
        // Without a reference and without fill, msgstr is empty, so every entry counts as
        // untranslated.
        ++(msgstr.empty() ? counts.untranslated : counts.translated);
        buffer += "\n#. offset " + std::to_string(offset) + "\n";
        AppendPoString(buffer, "msgctxt", visit.path);
        // The breaks of msgid and msgstr are converted independently, so one can lose its CRs
        // while the other keeps them.
        AppendPoString(buffer, "msgid", ToUtf8(ToPoBreaks(msgid)));
        AppendPoString(buffer, "msgstr", ToUtf8(ToPoBreaks(msgstr)));
        if (buffer.size() >= kFlushBytes) {
            out.Write(buffer.data(), buffer.size());
            buffer.clear();
        }
    });
    // Writes what the last flush left over.
    out.Write(buffer.data(), buffer.size());
    return counts;
}
