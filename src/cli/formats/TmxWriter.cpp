// Texts go into TMX escaped so that every XML reader gives back exactly their code units: a CR is
// a character reference, since a reader would turn a literal CR LF into LF.
#include "cli/formats/TmxWriter.h"

#include "cli/TextConversion.h"
#include "model/format/TStream.h"

#include <cstdio>

namespace {

// Looked at only after a whole unit is added, so the buffer can grow past it.
constexpr size_t kFlushBytes = 64 * 1024;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::string UnitName(char16_t unit)
{
    // Room for "U+", four digits and the closing zero, which a 16-bit unit never exceeds.
    char name[8];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(unit));
    return name;
}

// Why XML 1.0 cannot hold text, or empty when it can.
std::string Unwritable(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r')
            return "the control character " + UnitName(unit);
        if (unit == 0xFFFE || unit == 0xFFFF)
            return "the noncharacter " + UnitName(unit);
        // A full pair is one valid character and both units are passed over; whatever half reaches
        // the next test stands alone.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
            return "the lone surrogate " + UnitName(unit);
    }
    return {};
}

// Needs a text that Unwritable has passed: after a high surrogate the next unit is read without a
// check.
void AppendEscaped(std::string& out, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
        case u'&': out += "&amp;"; break;
        case u'<': out += "&lt;"; break;
        case u'>': out += "&gt;"; break;
        case u'"': out += "&quot;"; break;
        case u'\r': out += "&#13;"; break;
        default:
            if (unit < 0x80) {
                out += char(unit);
            } else if (IsHighSurrogate(unit)) {
                // Joins a pair into its code point: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
                // 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
                ++i;
            } else {
                AppendUtf8(out, unit);
            }
        }
    }
}

// Going byte by byte is right for UTF-8, as the bytes of a longer sequence are all 0x80 or above
// and never equal one of these marks.
void AppendEscaped(std::string& out, std::string_view utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

} // namespace

// Copies the languages but keeps a reference to the stream, which must outlive the writer. The
// header only goes into the buffer here; the stream gets it with the first Flush.
TmxWriter::TmxWriter(TStream& out, const std::string& sourceLanguage, const std::string& targetLanguage)
    : fOut(out)
    , fSourceLanguage(sourceLanguage)
    , fTargetLanguage(targetLanguage)
{
    fBuffer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<tmx version=\"1.4\">\n"
              "  <header creationtool=\"Lexorium\" creationtoolversion=\"1\" datatype=\"plaintext\" "
              "segtype=\"block\" adminlang=\"en\" srclang=\"";
    AppendEscaped(fBuffer, sourceLanguage);
    fBuffer += "\" o-tmf=\"Lexorium\"/>\n  <body>\n";
}

// The checks all come before the first append, since a return after it would leave a half-written
// <tu> in the buffer.
std::string TmxWriter::Add(std::string_view path, std::u16string_view source, std::u16string_view target)
{
    // The path spells control characters and lone surrogates as escapes; only U+FFFE and U+FFFF
    // could pass into it from a name.
    if (std::string reason = Unwritable(source); !reason.empty())
        return "its source holds " + reason;
    if (std::string reason = Unwritable(target); !reason.empty())
        return "its translation holds " + reason;
    // The path is already UTF-8, so U+FFFE and U+FFFF are searched for as their three-byte forms.
    if (path.find("\xEF\xBF\xBE") != std::string_view::npos || path.find("\xEF\xBF\xBF") != std::string_view::npos)
        return "its path holds a noncharacter";
    fBuffer += "    <tu>\n      <prop type=\"x-lexorium-path\">";
    AppendEscaped(fBuffer, path);
    fBuffer += "</prop>\n      <tuv xml:lang=\"";
    AppendEscaped(fBuffer, fSourceLanguage);
    fBuffer += "\"><seg>";
    AppendEscaped(fBuffer, source);
    fBuffer += "</seg></tuv>\n      <tuv xml:lang=\"";
    AppendEscaped(fBuffer, fTargetLanguage);
    fBuffer += "\"><seg>";
    AppendEscaped(fBuffer, target);
    fBuffer += "</seg></tuv>\n    </tu>\n";
    if (fBuffer.size() >= kFlushBytes)
        Flush();
    return {};
}

// To be called once, after the last Add. No destructor does this work, so without the call the
// buffered units and the closing tags would be missing from the output.
void TmxWriter::Finish()
{
    fBuffer += "  </body>\n</tmx>\n";
    Flush();
}

void TmxWriter::Flush()
{
    fOut.Write(fBuffer.data(), fBuffer.size());
    // Emptied so that the next Flush does not write the same units again.
    fBuffer.clear();
}
