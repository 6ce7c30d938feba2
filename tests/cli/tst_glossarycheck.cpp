// lexorium-cli check --glossary on a small Russian reference and its English translation: a term
// left untranslated named in either format, word forms in both languages, several glossary files,
// the languages given, and the glossaries and options refused.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the glossary check of the command line on two tiny DAT files with the same three records
// and compares what it prints. Before each test init writes the Russian reference, the English
// translation and a CSV of three terms into the temporary folder, and Check joins their paths and
// a test's own options into one command. Findings are expected on standard output, term counts and
// errors on standard error, so the two streams are compared apart. The refused cases build their
// command themselves, because one of them has to drop the reference.
QByteArray Pair(QStringView greeting, QStringView map, QStringView untranslated)
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Dialogs")
        .Block(1, 3)
        .Leaf(u"Greeting", greeting)
        .Leaf(u"Map", map)
        .Leaf(u"Untranslated", untranslated)
        .bytes;
}

// The term is quoted as the reference inflects it, "пилота" and not the glossary's "пилот", with
// the translated text indented below.
const QString kGreetingFinding = u"Dialogs / Greeting: glossary: \"пилота\" is not translated as \"pilot\"\n"
                                  "    The star cruisers wait for the captain.\n"_s;

} // namespace

class TestGlossaryCheck : public TemporaryFolderTest {
    Q_OBJECT

    QString fFile;
    QString fReference;
    QString fGlossary;

    // Gives back the path only once the bytes are written, and a null string if writing fails.
    QString Written(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder().filePath(name);
        return WriteFile(path, bytes) ? path : QString();
    }

    Run Check(const QStringList& options)
    {
        // --only glossary keeps the findings of other checks out of the exact comparisons of the
        // output.
        return Cli(QStringList{u"check"_s, fFile, u"--reference"_s, fReference, u"--only"_s, u"glossary"_s} + options);
    }

private slots:
    void init()
    {
        // Qt Test calls the slot named init of the most derived class, so the base's has to be
        // called by hand, ahead of the writes into Folder().
        TemporaryFolderTest::init();
        fReference = Written(u"ref.dat"_s, Pair(u"Звёздный крейсер ждёт пилота.", u"Возьми карту.", u"Карта"));
        fFile = Written(u"en.dat"_s, Pair(u"The star cruisers wait for the captain.", u"Take the maps.", u"Карта"));
        // The bar in map|chart separates translations of which either will do.
        fGlossary = Written(u"terms.csv"_s, "term,translation,note\nзвёздный крейсер,star cruiser,a ship class\n"
                                            "пилот,pilot,\nкарта,map|chart,\n"_ba);
    }

    // Every form of a term and of its translation counts; an untranslated record is left alone.
    void namesTheTermLeftUntranslated()
    {
        const Run run = Check({u"--glossary"_s, fGlossary});
        // Only "pilot" is missing: "star cruisers" and "maps" pass as forms of their terms, and
        // the third record still equals its source.
        QCOMPARE(run.out, kGreetingFinding);
        QCOMPARE(run.err, fGlossary + u": 3 terms\nglossary: 1\n1 record flagged\n"_s);
        // A finding does not make the run fail.
        QCOMPARE(run.exitCode, 0);
    }

    void asJson()
    {
        const Run run = Check({u"--glossary"_s, fGlossary, u"--format"_s, u"json"_s});
        // The quotes inside the message are escaped for JSON, and the translated text that the
        // plain format adds is absent.
        QCOMPARE(run.out, u"[\n  {\"path\": \"Dialogs / Greeting\", \"check\": \"glossary\", \"message\": "
                          "\"\\\"пилота\\\" is not translated as \\\"pilot\\\"\"}\n]\n"_s);
    }

    void severalGlossariesReadIntoOne()
    {
        const QString more = Written(u"more.tbx"_s, R"(<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX" xml:lang="ru"><text><body>
<termEntry><langSet xml:lang="ru"><tig><term>ждать</term></tig></langSet>
<langSet xml:lang="en"><tig><term>expect</term></tig></langSet></termEntry>
</body></text></martif>
)"_ba);
        const Run run = Check({u"--glossary"_s, fGlossary, u"--glossary"_s, more});
        // One record's findings are joined in the order of the words in the reference: "ждёт"
        // stands before "пилота" there, although "пилот" comes from the glossary given first.
        QCOMPARE(run.out, u"Dialogs / Greeting: glossary: \"ждёт\" is not translated as \"expect\"; \"пилота\" is not "
                          "translated as \"pilot\"\n"
                          "    The star cruisers wait for the captain.\n"_s);
        QVERIFY2(run.err.startsWith(fGlossary + u": 3 terms\n"_s + more + u": 1 term\n"_s), qPrintable(run.err));
    }

    // A language without a dictionary matches its words as they stand: "maps" is no "map", "star
    // cruisers" no "star cruiser".
    void languageWithoutDictionaryMatchesExactly()
    {
        const Run run = Check({u"--glossary"_s, fGlossary, u"--source-lang"_s, u"ru-RU"_s, u"--target-lang"_s, u"de"_s});
        // Only the target loses its word forms. "карту" is still recognised as "карта" in the
        // Russian, so Map is reported for having "maps" where "map" or "chart" is wanted.
        QCOMPARE(run.out, u"Dialogs / Greeting: glossary: \"Звёздный крейсер\" is not translated as \"star cruiser\"; "
                          "\"пилота\" is not translated as \"pilot\"\n"
                          "    The star cruisers wait for the captain.\n"
                          "Dialogs / Map: glossary: \"карту\" is not translated as \"map\" or \"chart\"\n"
                          "    Take the maps.\n"_s);
        QVERIFY2(run.err.contains(u"no dictionary for the language 'de'"_s), qPrintable(run.err));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("glossary");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QByteArray good = "term,translation\nпилот,pilot\n"_ba;
        // GLOSSARY in a message stands for the path that refused() writes to. Exit code 2 goes
        // with a glossary that cannot be read, 1 with options that cannot be used.
        QTest::newRow("quote never closed") << "term,translation\nпилот,pilot\n\"карта,map\n"_ba << QStringList{} << 2
                                            << u"GLOSSARY:3: a quoted field is never closed"_s;
        // The XML is written to a file named bad.csv, so an XML error here means that the content,
        // not the suffix, decided the format.
        QTest::newRow("TBX not well-formed") << "<martif>\n<text>\n</martif>\n"_ba << QStringList{} << 2
                                             << u"GLOSSARY:3: not well-formed XML"_s;
        QTest::newRow("no such file") << good << QStringList{u"--glossary"_s, u"/nonexistent/terms.csv"_s}
                                      << 2 << u"/nonexistent/terms.csv: cannot be read"_s;
        // NOREF is a mark for refused() and never reaches the command line.
        QTest::newRow("no reference") << good << QStringList{u"NOREF"_s} << 1 << u"--glossary needs --reference"_s;
        QTest::newRow("no language tag") << good << QStringList{u"--target-lang"_s, u"en GB"_s} << 1
                                         << u"--target-lang takes a language tag"_s;
    }
    void refused()
    {
        QFETCH(QByteArray, glossary);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString path = Written(u"bad.csv"_s, glossary);
        QStringList args{u"check"_s, fFile, u"--reference"_s, fReference, u"--glossary"_s, path};
        // removeAll returns how many marks it took out, so a nonzero count means the row wants no
        // reference. Positions 2 and 3 hold --reference and its path.
        if (options.removeAll(u"NOREF"_s))
            args.remove(2, 2);
        const Run run = Cli(args + options);
        QCOMPARE(run.exitCode, exitCode);
        // The replacement is case-sensitive, so the lower-case "--glossary" in a message stays as
        // it is.
        QVERIFY2(run.err.contains(message.replace(u"GLOSSARY"_s, path)), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

QTEST_GUILESS_MAIN(TestGlossaryCheck)
#include "tst_glossarycheck.moc"
