// A TMX file read with Qt's stream reader, fed a chunk at a time so that progress and cancelling
// follow the bytes. The structure is checked as it goes; the first fault ends the read.
#include "model/memory/TmxReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kChunkBytes = qint64(1) << 20;

// A language tag's part before its first "-" or "_", in ASCII lower case.
std::string PrimarySubtag(QStringView tag)
{
    std::string primary;
    for (const QChar c : tag) {
        // So "pt-BR" and "PT_pt" both give "pt".
        if (c == u'-' || c == u'_')
            break;
        primary += char(c.toLatin1() >= 'A' && c.toLatin1() <= 'Z' ? c.toLatin1() - 'A' + 'a' : c.toLatin1());
    }
    return primary;
}

std::string PrimarySubtag(const std::string& tag)
{
    return PrimarySubtag(QString::fromStdString(tag));
}

// Pulls tokens through Next: Read calls ReadRoot, which passes the header to ReadHeader and the
// body to ReadBody, and that passes each tu to ReadUnit. Each element's method starts with the
// reader on the start tag and must return on the matching end tag, because its caller takes the
// next EndElement it sees as its own. One instance serves one Read, since the document is moved
// out.
class TmxParser {
public:
    TmxParser(const std::string& path, const TmxLanguages& languages, TmxReadControl control)
        : fFile(QFile::decodeName(QByteArray::fromStdString(path)))
        , fControl(control)
        , fSourcePrimary(PrimarySubtag(languages.source))
        , fTargetPrimary(PrimarySubtag(languages.target))
    {
        fDocument.sourceLanguage = languages.source;
        fDocument.targetLanguage = languages.target;
        if (!fFile.open(QIODevice::ReadOnly))
            throw TmxError(0, "cannot be read: " + fFile.errorString().toStdString());
        fXml.setNamespaceProcessing(false);
        // Mostly ASCII markup around the texts: a unit takes about 150 bytes.
        fDocument.units.reserve(size_t(fFile.size() / 150));
    }

    TmxDocument Read()
    {
        ReadRoot();
        // The reserve was a guess: a file of 3,000,000 bytes sets aside room for 20,000 units, and
        // this asks for the unused part back.
        fDocument.units.shrink_to_fit();
        return std::move(fDocument);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw TmxError(fXml.lineNumber(), reason); }

    void Feed()
    {
        if (fControl.cancel && fControl.cancel->load(std::memory_order_relaxed))
            throw TmxError(fXml.lineNumber(), "cancelled");
        const QByteArray chunk = fFile.read(kChunkBytes);
        // An empty read means either a failure or the end of the file; only error() tells them
        // apart.
        if (chunk.isEmpty()) {
            if (fFile.error() != QFileDevice::NoError)
                Fail("cannot be read: " + fFile.errorString().toStdString());
            fAtEnd = true;
            return;
        }
        // Counts bytes handed to the parser, so progress can run ahead of the units read by up to
        // a chunk.
        fBytesRead += chunk.size();
        if (fControl.bytesRead)
            fControl.bytesRead->store(fBytesRead, std::memory_order_relaxed);
        fXml.addData(chunk);
    }

    QXmlStreamReader::TokenType Next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = fXml.readNext();
            // The stream reader reports running out of buffered data as a premature end and
            // resumes once addData brings more. It is a fault only when Feed has already met the
            // end of the file. The very first call comes through here too, as the reader starts
            // with no data.
            if (fXml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !fAtEnd) {
                Feed();
                continue;
            }
            if (fXml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                Fail(fSeenRoot ? "the file ends before </tmx>" : "not XML: no element");
            if (fXml.hasError())
                Fail("not well-formed XML: " + fXml.errorString().toStdString());
            return token;
        }
    }

    // Past the current element's end, whatever it holds.
    void SkipElement()
    {
        // The element itself is already open, hence 1. For an element holding one empty child the
        // depth goes 1, 2, 1, 0, as an empty element also gives a start and an end token.
        for (int depth = 1; depth > 0;) {
            const QXmlStreamReader::TokenType token = Next();
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
    }

    void ReadRoot()
    {
        while (Next() != QXmlStreamReader::StartElement) {
            if (fXml.tokenType() == QXmlStreamReader::EndDocument)
                Fail("not XML: no element");
        }
        // From here on, a file that breaks off is reported as cut short rather than as holding no
        // element.
        fSeenRoot = true;
        if (fXml.name() != u"tmx")
            Fail("not a TMX file: the root element is <" + fXml.name().toString().toStdString() + ">, not <tmx>");
        bool header = false;
        bool body = false;
        while (Next() != QXmlStreamReader::EndElement) {
            if (!fXml.isStartElement())
                continue;
            if (fXml.name() == u"header") {
                if (header || body)
                    Fail(header ? "a second <header>" : "<header> after <body>");
                header = true;
                ReadHeader();
            } else if (fXml.name() == u"body") {
                if (!header)
                    Fail("<body> without a <header> before it");
                if (body)
                    Fail("a second <body>");
                body = true;
                ReadBody();
            } else {
                SkipElement();
            }
        }
        if (!body)
            Fail(header ? "no <body>" : "no <header> and no <body>");
        // Reading on to the end makes malformed markup after the root element fail the read as
        // well.
        while (Next() != QXmlStreamReader::EndDocument) {
        }
    }

    void ReadHeader()
    {
        // A source language named by the caller wins, and srclang is then not even required. For
        // "*all*" the source stays open until ReadUnit meets a variant.
        if (fDocument.sourceLanguage.empty()) {
            const QXmlStreamAttributes attributes = fXml.attributes();
            const QStringView srclang = attributes.value(QLatin1StringView("srclang"));
            if (srclang.isEmpty())
                Fail("<header> without srclang");
            if (srclang.compare(u"*all*", Qt::CaseInsensitive) != 0) {
                fDocument.sourceLanguage = srclang.toString().toStdString();
                fSourcePrimary = PrimarySubtag(srclang);
            }
        }
        SkipElement();
    }

    void ReadBody()
    {
        while (Next() != QXmlStreamReader::EndElement) {
            if (!fXml.isStartElement())
                continue;
            if (fXml.name() == u"tu")
                ReadUnit();
            else
                SkipElement();
        }
    }

    static QStringView LanguageOf(const QXmlStreamAttributes& attributes)
    {
        // xml:lang in TMX 1.4, lang in 1.1 to 1.3; without namespace processing both are "lang".
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == u"lang")
                return attribute.value();
        }
        return {};
    }

    void ReadUnit()
    {
        // Checked per unit besides per chunk, because one chunk can hold some 7,000 units of 150
        // bytes.
        if (fControl.cancel && fControl.cancel->load(std::memory_order_relaxed))
            throw TmxError(fXml.lineNumber(), "cancelled");
        fSource.clear();
        fTarget.clear();
        bool haveSource = false;
        bool haveTarget = false;
        QString sourceLanguage;
        QString targetLanguage;
        while (Next() != QXmlStreamReader::EndElement) {
            if (!fXml.isStartElement())
                continue;
            if (fXml.name() != u"tuv") {
                SkipElement();
                continue;
            }
            // Kept in a variable because language is a view into these attributes.
            const QXmlStreamAttributes attributes = fXml.attributes();
            const QStringView language = LanguageOf(attributes);
            if (language.isEmpty())
                Fail("<tuv> without xml:lang");
            const std::string primary = PrimarySubtag(language);
            // Neither the caller nor the header settled the source, so this variant's language
            // becomes it, for later units too.
            if (fSourcePrimary.empty()) {
                fSourcePrimary = primary;
                fDocument.sourceLanguage = language.toString().toStdString();
            }
            // The first variant that fits each side is taken. With source "en" and no target
            // named, variants "en-US", "de" and "fr" give "en-US" as source and "de" as target,
            // and "fr" is passed over.
            if (primary == fSourcePrimary && !haveSource) {
                sourceLanguage = language.toString();
                ReadVariant(&fSource);
                haveSource = true;
            } else if (primary != fSourcePrimary && !haveTarget
                       && (fTargetPrimary.empty() || primary == fTargetPrimary)) {
                targetLanguage = language.toString();
                ReadVariant(&fTarget);
                haveTarget = true;
            } else {
                // Still read to its end tag, so that the loop goes on with the next variant.
                ReadVariant(nullptr);
            }
        }
        // Dropped before the step below, so a unit lacking either text does not settle the target
        // language.
        if (fSource.empty() || fTarget.empty())
            return;
        if (fDocument.units.empty()) {
            // The languages as the file spells them, whatever spelling found them.
            fDocument.sourceLanguage = sourceLanguage.toStdString();
            fDocument.targetLanguage = targetLanguage.toStdString();
            // Fixes the target for the rest of the file: after a first kept unit in "de", a unit
            // offering only "fr" beside the source is left out.
            fTargetPrimary = PrimarySubtag(targetLanguage);
        }
        // Copied rather than moved, so both buffers keep their capacity for the next unit.
        fDocument.units.push_back({fSource, fTarget});
    }

    // The text of the variant's <seg> into text, or past it for nullptr.
    void ReadVariant(std::u16string* text)
    {
        while (Next() != QXmlStreamReader::EndElement) {
            if (!fXml.isStartElement())
                continue;
            if (fXml.name() == u"seg" && text)
                ReadSegment(*text);
            else
                SkipElement();
        }
    }

    // Every character of the segment: inline codes keep their text, <hi> and <sub> are unwrapped.
    void ReadSegment(std::u16string& text)
    {
        // Depth only finds the segment's end; text is taken at every depth, so "a", an inline
        // element holding "b", then "c" give "abc".
        for (int depth = 1; depth > 0;) {
            switch (Next()) {
            case QXmlStreamReader::StartElement: ++depth; break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::Characters: {
                // A run of text may arrive in several tokens, for instance across chunks, so each
                // is appended. The view lasts only until the next token.
                const QStringView characters = fXml.text();
                text.append(reinterpret_cast<const char16_t*>(characters.utf16()), size_t(characters.size()));
                break;
            }
            default: break;
            }
        }
    }

    QFile fFile;
    QXmlStreamReader fXml;
    TmxReadControl fControl;
    // Empty while the source language is not settled.
    std::string fSourcePrimary;
    // Empty while any language other than the source's will do.
    std::string fTargetPrimary;
    TmxDocument fDocument;
    // The texts of the unit being read, reused from unit to unit.
    std::u16string fSource;
    std::u16string fTarget;
    qint64 fBytesRead = 0;
    bool fAtEnd = false;
    bool fSeenRoot = false;
};

} // namespace

TmxError::TmxError(int64_t line, const std::string& reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason)
    , fLine(line)
    , fReason(reason)
{
}

// Cancelling ends in a TmxError just as a fault does, and the units read so far go with the
// parser: the caller gets the whole document or none of it.
TmxDocument ReadTmx(const std::string& path, const TmxLanguages& languages, TmxReadControl control)
{
    return TmxParser(path, languages, control).Read();
}
