/*
 * Reads a TBX document in one forward pass over its XML. Read checks the root and goes from start
 * tag to start tag; at each entry, ReadEntry consumes everything up to the entry's end tag,
 * gathering terms by language, and AddEntries turns them into glossary entries. An XML error
 * throws at the current line, so no partial glossary is returned.
 */
#include "model/glossary/TbxGlossary.h"

#include "model/glossary/GlossaryEntries.h"
#include "model/glossary/GlossaryReader.h"

#include <QXmlStreamReader>

namespace {

using namespace Qt::Literals::StringLiterals;

struct LanguageSet {
    QString language;
    std::vector<std::u16string> terms;
};

class TbxParser {
public:
    explicit TbxParser(const QByteArray& bytes)
        : fXml(bytes)
    {
        // Prefixes are not resolved, so one the file never declares is no error.
        fXml.setNamespaceProcessing(false);
    }

    // Good for one call: it uses up the reader and moves the glossary out.
    Glossary Read()
    {
        if (!NextStart())
            Fail("no TBX root element (martif or tbx)");
        if (fXml.name() != u"martif"_s && fXml.name() != u"tbx"_s)
            Fail("not a TBX file: its root element is <" + fXml.name().toString().toStdString() + ">");
        while (NextStart()) {
            if (fXml.name() == u"termEntry"_s || fXml.name() == u"conceptEntry"_s)
                ReadEntry();
        }
        return std::move(fGlossary);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw GlossaryError(fXml.lineNumber(), reason); }

    void CheckXml() const
    {
        if (fXml.hasError())
            Fail("not well-formed XML: " + fXml.errorString().toStdString());
    }

    // Moves to the next start element; false at the end of the document.
    bool NextStart()
    {
        while (!fXml.atEnd()) {
            const QXmlStreamReader::TokenType token = fXml.readNext();
            CheckXml();
            if (token == QXmlStreamReader::StartElement)
                return true;
        }
        // atEnd() is true after an error too, so the end is taken for real only once this passes.
        CheckXml();
        return false;
    }

    QString ElementText()
    {
        // Reads past the element's own end tag, so ReadEntry leaves depth alone after it. Text in
        // nested markup is kept: a term "star <hi>map</hi>" gives "star map".
        const QString text = fXml.readElementText(QXmlStreamReader::IncludeChildElements);
        CheckXml();
        return text;
    }

    // An entry's language sets with their terms, and its notes; then its entries in the glossary.
    void ReadEntry()
    {
        std::vector<LanguageSet> sets;
        QString note;
        // Points into sets, which may move its elements as it grows; it stays valid because each
        // growth sets it again.
        LanguageSet* open = nullptr;
        // The entry's own start tag is already read, hence 1. A file that breaks off inside the
        // entry ends the loop through CheckXml.
        for (int depth = 1; depth > 0;) {
            const QXmlStreamReader::TokenType token = fXml.readNext();
            CheckXml();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                if (fXml.name() == u"langSet"_s || fXml.name() == u"langSec"_s)
                    open = nullptr;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = fXml.name();
            if (name == u"langSet"_s || name == u"langSec"_s) {
                ++depth;
                const QXmlStreamAttributes attributes = fXml.attributes();
                open = &sets.emplace_back(LanguageSet{
                    (attributes.hasAttribute(u"xml:lang"_s) ? attributes.value(u"xml:lang"_s) : attributes.value(u"lang"_s))
                        .toString(),
                    {}});
            } else if (name == u"term"_s) {
                if (!open)
                    Fail("a <term> outside a <langSet>");
                open->terms.push_back(ElementText().toStdU16String());
            } else if (name == u"note"_s || name == u"descrip"_s) {
                const QString text = ElementText().trimmed();
                // Notes of the entry and of its languages run together, as "first; second".
                if (!text.isEmpty())
                    note += (note.isEmpty() ? QString() : u"; "_s) + text;
            } else {
                // Wrappers around a term only count towards depth, so a term is found however deep
                // it lies in its language set.
                ++depth;
            }
        }
        AddEntries(sets, note.toStdU16String());
    }

    // The first language's terms, each translated by the next other language's.
    void AddEntries(const std::vector<LanguageSet>& sets, const std::u16string& note)
    {
        if (sets.empty())
            return;
        const LanguageSet& source = sets.front();
        // Languages are compared as written, so "en" and "en-US" are two. Sets of a third language
        // are left out.
        const auto target = std::ranges::find_if(sets, [&](const LanguageSet& set) { return set.language != source.language; });
        if (target == sets.end())
            return;
        // The first entry with two languages names them for the whole glossary; later entries do
        // not change a source language already set.
        if (fGlossary.sourceLanguage.empty()) {
            fGlossary.sourceLanguage = source.language.toStdString();
            fGlossary.targetLanguage = target->language.toStdString();
        }
        // Joined with the separator AddEntry cuts at, so a term that itself contains "|" becomes
        // several translations.
        std::u16string translations;
        for (const std::u16string& term : target->terms)
            translations += (translations.empty() ? u"" : u"|") + term;
        // Each synonym gets its own entry with all the translations: two source terms and two
        // target terms make two entries of two translations each.
        for (const std::u16string& term : source.terms)
            AddEntry(fGlossary, term, translations, note);
    }

    QXmlStreamReader fXml;
    Glossary fGlossary;
};

} // namespace

Glossary ReadTbxGlossary(const QByteArray& bytes)
{
    return TbxParser(bytes).Read();
}
