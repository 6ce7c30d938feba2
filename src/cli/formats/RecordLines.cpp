/*
 * Writes each record below a root as one line. WalkRecordPaths supplies path and record in file
 * order, AppendEscaped keeps the text free of raw breaks and tabs, and a buffer gathers the lines
 * so that the stream gets large blocks.
 */
#include "cli/formats/RecordLines.h"

#include "cli/formats/RecordPaths.h"
#include "cli/TextConversion.h"
#include "model/format/TStream.h"
#include "model/tree/TItem.h"

#include <QChar>

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

// UTF-8 cannot hold a lone surrogate, so it is escaped as a control character is.
void AppendEscaped(std::string& out, std::u16string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
        // Doubled so that a backslash followed by n in a text gives "\\n" and stays distinct from
        // a real line break.
        case u'\\': out += "\\\\"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (unit < 0x80 && unit >= 0x20 && unit != 0x7F) {
            out += char(unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            // Both halves make one character, so the second is skipped; a high half at the end of
            // the text falls to the escape below.
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else if (unit < 0x20 || unit == 0x7F || (unit >= 0x80 && unit < 0xA0) || QChar::isSurrogate(unit)) {
            out += "\\u";
            // Four hex digits, highest first: the unit 0xD800 gives d, 8, 0, 0.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(unit >> shift) & 0xF];
        } else {
            AppendUtf8(out, unit);
        }
    }
}

} // namespace

void WriteRecordLines(const TItem& root, TStream& out)
{
    std::string buffer;
    WalkRecordPaths(root, [&](const RecordVisit& visit) {
        buffer += visit.path;
        buffer += '\t';
        AppendEscaped(buffer, visit.record.FText);
        buffer += '\n';
        if (buffer.size() >= kFlushBytes) {
            out.Write(buffer.data(), buffer.size());
            buffer.clear();
        }
    });
    // Passes on the lines that stayed below the limit.
    out.Write(buffer.data(), buffer.size());
}
