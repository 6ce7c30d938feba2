// Glossary files on real bytes: CSV as spreadsheets and translate-toolkit write it (quoting,
// several translations, a byte order mark, the header's names), TBX as translate-toolkit's
// csv2tbx writes it from the same CSV, and the files refused, with their line.
#include "model/glossary/GlossaryReader.h"

#include "TemporaryFolderTest.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each entry as "term=translation|translation", with "#note" after a note.
QStringList Described(const Glossary& glossary)
{
    // Puts a whole glossary into one comparable list, in the order the entries were read, so a
    // test checks order, trimming and notes at once.
    QStringList entries;
    for (const GlossaryEntry& entry : glossary.entries) {
        QStringList translations;
        for (const std::u16string& translation : entry.translations)
            translations << QString::fromStdU16String(translation);
        // The parentheses are needed: the conditional binds more loosely than +, and without them
        // the whole sum would become its condition.
        entries << QString::fromStdU16String(entry.term) + u'=' + translations.join(u'|')
                + (entry.note.empty() ? QString() : u'#' + QString::fromStdU16String(entry.note));
    }
    return entries;
}

} // namespace

// The base class supplies the folder the files are written to, so the reader is tested through
// real paths and not on strings in memory.
class GlossaryReaderTest : public TemporaryFolderTest {
    Q_OBJECT

    QString Write(const QByteArray& bytes, const QString& name = u"glossary.csv"_s)
    {
        const QString path = Folder().filePath(name);
        QFile file(path);
        // Gives an empty path when the file can't be opened or is written short, so a failed write
        // shows up as a failed read. The file object is destroyed on return, which flushes and
        // closes it before the caller hands the path to the reader.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

private slots:
    void csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("columns by name") << "term,translation,note\nкарта,map,the item\n"_ba
                                         << QStringList{u"карта=map#the item"_s};
        // The mark has to be dropped before the header is read, or the first column's name would
        // begin with it. The last row has no line break and must still be an entry.
        QTest::newRow("byte order mark, CR LF") << "\xEF\xBB\xBFterm,translation\r\nкарта,map\r\nпилот,pilot"_ba
                                                << QStringList{u"карта=map"_s, u"пилот=pilot"_s};
        // Inside quotes a doubled quote stands for one, and commas and line breaks are text, so
        // three physical lines give one entry.
        QTest::newRow("quoting") << "term,translation,note\n\"звёздный крейсер\",\"star \"\"cruiser\"\", big\",\"two\nlines\"\n"_ba
                                 << QStringList{u"звёздный крейсер=star \"cruiser\", big#two\nlines"_s};
        // Translations are split at the bar, trimmed, and dropped when empty: " map | chart ||"
        // leaves two.
        QTest::newRow("several translations") << "term,translation\nкарта, map | chart ||\n"_ba
                                              << QStringList{u"карта=map|chart"_s};
        // A column whose name means nothing to the reader, here location, is passed over instead
        // of shifting the others.
        QTest::newRow("translate-toolkit's names") << "location,source,target,translator_comments\nx,карта,map,note\n"_ba
                                                   << QStringList{u"карта=map#note"_s};
        // Columns are found by name in any order and letter case. The empty comment gives an entry
        // without a note, hence no # in the result.
        QTest::newRow("other order, case") << "Target,Comment,Source\nmap,,карта\n"_ba << QStringList{u"карта=map"_s};
        // With the semicolon as separator the comma is ordinary text, so "map, chart" stays a
        // single translation.
        QTest::newRow("Russian names, semicolons") << "Термин;Перевод;Примечание\nкарта;map, chart;предмет\n"_ba
                                                   << QStringList{u"карта=map, chart#предмет"_s};
        // When no name is known the first column is the term and the second the translation. The
        // first row is still taken as a header and gives no entry.
        QTest::newRow("unknown names: by position") << "Begriff,Übersetzung\nкарта,map\n"_ba
                                                    << QStringList{u"карта=map"_s};
        // Half-filled rows and the blank line are skipped without an error; the reading goes on to
        // the row after them.
        QTest::newRow("rows without a term or a translation") << "term,translation\n,map\nкарта,\n\nпилот,pilot\n"_ba
                                                              << QStringList{u"пилот=pilot"_s};
        // A quote opens a quoted field only at the field's start; further in, as in 12" gun, it is
        // kept as text.
        QTest::newRow("a quote inside an unquoted field") << "term,translation\n12\" gun,12\" пушка\n"_ba
                                                          << QStringList{u"12\" gun=12\" пушка"_s};
    }
    void csv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QCOMPARE(Described(ReadGlossary(Write(bytes).toStdString())), entries);
    }

    void refused_data()
    {
        // The file name is a column because the rows cover both formats, and the reason is only a
        // fragment of the message expected.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << ""_ba << "g.csv" << 1 << "empty";
        // The line reported is the one where the quote opened, 3, not the end of the file where
        // its absence is noticed.
        QTest::newRow("quote never closed") << "term,translation\nкарта,map\nпилот,\"pilot\nx\n"_ba << "g.csv" << 3
                                            << "never closed";
        QTest::newRow("text after a closing quote") << "term,translation\n\"a\nb\"c,d\n"_ba << "g.csv" << 3
                                                    << "after a closing quote";
        QTest::newRow("not UTF-8") << "term,translation\n\"a\nb\",c\nкарта,\xCF\xE8\xEB\xEE\xF2\n"_ba << "g.csv" << 4
                                   << "not UTF-8";
        // The literal keeps its zero bytes because the suffix takes the length along; a plain C
        // string would end at the first one.
        QTest::newRow("UTF-16 CSV") << "\xFF\xFEt\0e\0r\0m\0"_ba << "g.csv" << 1 << "UTF-16";
        // One known name is enough to make the header count, so there is no falling back to
        // positions here as there is when all names are unknown.
        QTest::newRow("no translation column") << "term,note\nкарта,x\n"_ba << "g.csv" << 1 << "no translation column";
        QTest::newRow("TBX not well-formed") << "<?xml version=\"1.0\"?>\n<martif>\n<text><body>\n</martif>\n"_ba
                                             << "g.tbx" << 4 << "not well-formed";
        QTest::newRow("other XML") << "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"/>\n"_ba << "g.tbx" << 2
                                   << "root element is <tmx>";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, line);
        QFETCH(QString, reason);
        try {
            ReadGlossary(Write(bytes, name).toStdString());
            // Reached only when the reader accepts the file, which would otherwise pass unnoticed.
            // An exception of another type isn't caught here.
            QFAIL("read");
        } catch (const GlossaryError& error) {
            QCOMPARE(error.Line(), line);
            QVERIFY2(QString::fromStdString(error.Reason()).contains(reason), error.what());
        }
    }

    void missingFileIsLineZero()
    {
        try {
            ReadGlossary(Folder().filePath(u"none.csv"_s).toStdString());
            QFAIL("read");
        } catch (const GlossaryError& error) {
            QCOMPARE(error.Line(), 0);
        }
    }

    // csv2tbx drops the notes and writes its languages as "en" and "xx", whatever the texts.
    void csv2tbxOutputReadsAsItsCsv()
    {
        const QString csv2tbx = QStandardPaths::findExecutable(u"csv2tbx"_s);
        if (csv2tbx.isEmpty())
            QSKIP("translate-toolkit's csv2tbx is not installed");
        // The last row needs escaping twice over: its comma and quotes in CSV, its ampersand and
        // angle brackets in XML. It must come through both unchanged.
        const QString csv = Write("source,target,comment\n\"звёздный крейсер\",star cruiser,class\n"
                                  "карта,map|chart,\n\"a, b\",\"c \"\"d\"\" & <e>\",\n"_ba);
        const QString tbx = Folder().filePath(u"glossary.tbx"_s);
        QProcess converting;
        converting.start(csv2tbx, {csv, tbx});
        // Waits up to a minute, longer than the default of 30 seconds; a program that didn't start
        // fails here as well.
        QVERIFY(converting.waitForFinished(60000));
        QVERIFY2(converting.exitCode() == 0, converting.readAllStandardError().constData());

        const Glossary glossary = ReadGlossary(tbx.toStdString());
        // The extra parentheses keep the commas inside the braces from being read by the
        // preprocessor as further macro arguments.
        QCOMPARE(Described(glossary),
                 (QStringList{u"звёздный крейсер=star cruiser"_s, u"карта=map|chart"_s, u"a, b=c \"d\" & <e>"_s}));
        QCOMPARE(glossary.sourceLanguage, "en");
        QCOMPARE(glossary.targetLanguage, "xx");
    }

    // What csv2tbx leaves out: several terms of a language, notes, TBX 3's names.
    void tbxEntries()
    {
        // The first entry has two Russian and two English terms and a definition. The second uses
        // the older element names and has Russian only.
        const QString tbx = Write(R"(<?xml version="1.0" encoding="UTF-8"?>
<tbx xml:lang="ru"><text><body>
<conceptEntry id="1"><descrip type="definition">a ship class</descrip>
  <langSec xml:lang="ru"><termSec><term>крейсер</term></termSec><termSec><term>крейсер-носитель</term></termSec></langSec>
  <langSec xml:lang="en"><termSec><term>cruiser</term></termSec><termSec><term>carrier</term></termSec></langSec>
</conceptEntry>
<termEntry><langSet xml:lang="ru"><tig><term>только</term></tig></langSet></termEntry>
</body></text></tbx>)"_ba,
                                  u"glossary.tbx"_s);
        const Glossary glossary = ReadGlossary(tbx.toStdString());
        // Each source term becomes an entry of its own with all the translations and the note. The
        // concept without an English term gives no entry.
        QCOMPARE(Described(glossary), (QStringList{u"крейсер=cruiser|carrier#a ship class"_s,
                                                   u"крейсер-носитель=cruiser|carrier#a ship class"_s}));
        // Taken from the language sections inside the entries: the root element names only ru.
        QCOMPARE(glossary.targetLanguage, "en");
    }
};

QTEST_GUILESS_MAIN(GlossaryReaderTest)
#include "tst_glossaryreader.moc"
