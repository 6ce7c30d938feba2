// The translations the program carries: every message translated, with the placeholders of its
// source, so that no window text stays Russian and no .arg() goes astray.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void complete_data();
    void complete();
};

namespace {

// Order and repeats don't count: "%2 of %1, %1" gives the set {%1, %2}, so a translation may
// reorder its arguments.
QSet<QString> Placeholders(const QString& text)
{
    QSet<QString> found;
    static const QRegularExpression placeholder(u"%(\\d|n)"_s);
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

} // namespace

void TestTranslations::complete_data()
{
    QTest::addColumn<QString>("file");
    const QDir folder(QStringLiteral(LEXORIUM_TRANSLATIONS));
    const QStringList files = folder.entryList({u"lexorium_*.ts"_s}, QDir::Files);
    // Fails here when the folder is missing or holds no matching file, as entryList() is then
    // empty.
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void TestTranslations::complete()
{
    QFETCH(QString, file);
    QFile ts(file);
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString context;
    QStringList problems;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name"_s) {
            // Kept for the messages that follow, so that a problem can name its context.
            context = xml.readElementText();
            continue;
        }
        if (xml.name() != u"message"_s)
            continue;
        ++messages;
        const bool numerus = xml.attributes().value(u"numerus"_s) == u"yes"_s;
        QString source;
        QString type;
        QStringList translations;
        // Each branch must read its child through to the end tag, or the next call would stop
        // there and end the message early.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"source"_s) {
                source = xml.readElementText();
            } else if (xml.name() == u"translation"_s) {
                type = xml.attributes().value(u"type"_s).toString();
                // A numerus message holds its forms in child elements, on which readElementText()
                // would raise an error.
                if (!numerus) {
                    translations << xml.readElementText();
                    continue;
                }
                while (xml.readNextStartElement())
                    translations << xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
        }
        const QString where = u"%1 \"%2\""_s.arg(context, source);
        // A type such as "unfinished" is reported even when the text is filled in.
        if (!type.isEmpty())
            problems << where + u": "_s + type;
        // English has two forms; a language with more adds them.
        if (translations.size() < (numerus ? 2 : 1))
            problems << where + u": forms missing"_s;
        // Each form must carry the whole set by itself: for "%n files", a singular form without %n
        // is a problem.
        for (const QString& translation : translations) {
            if (translation.isEmpty())
                problems << where + u": empty"_s;
            else if (Placeholders(translation) != Placeholders(source))
                problems << where + u": placeholders of \""_s + translation + u'"';
        }
    }
    // atEnd() is also true after a parse error, so a file broken halfway would otherwise be judged
    // by the messages before the break.
    QVERIFY2(!xml.hasError(), qPrintable(u"%1 at line %2"_s.arg(xml.errorString()).arg(xml.lineNumber())));
    // Without messages the list of problems stays empty, which would pass for a complete
    // translation.
    QVERIFY(messages > 0);
    // Checked last, so that one run lists every problem found in the file.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
