// lexorium-cli pretranslate as a translator runs it: exact matches filled, conflicts and near
// matches only reported, nothing written when a memory is broken.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"
#include "SavedTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Fills the untranslated records of a small file from two translation memories and checks the
// written file, the report and the messages. The fixture is seven records, A to G, whose reference
// and translation texts are paired by position, each chosen for one outcome: already translated,
// filled, conflicting or merely near. Before each test init writes both DAT files and both
// memories, and Pretranslate names them in a fixed order that the report's origins repeat. Tests
// then read the result back through TextsOf or compare raw bytes, and count the files in the
// folder to see that nothing else was left there.
const QStringList kNames{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs, u"G"_qs};

// Takes at most seven texts, as each one is named by its position in kNames.
QByteArray Leaves(const QStringList& texts)
{
    DatBytes bytes;
    // The block announces its number of children up front, so it has to match the leaves appended
    // below.
    bytes.Block(1, int32_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        bytes.Leaf(kNames[i], texts[i]);
    return bytes.bytes;
}

// The original: B repeats A's source, D's source has two translations in the memories, F is near
// to D's, G breaks its line as the game does.
const QStringList kReference{u"Открыть"_qs, u"Открыть"_qs, u"Закрыть"_qs, u"Сохранить"_qs,
                             u"Выход"_qs,   u"Сохранить!"_qs, u"Привет,\r\nмир"_qs};
// A and E translated, the rest still the source or empty.
const QStringList kTranslation{u"Open"_qs,        u"Открыть"_qs, QString(), u"Сохранить"_qs,
                               u"Quit"_qs,        u"Сохранить!"_qs, u"Привет,\r\nмир"_qs};

QByteArray Memory(const QByteArray& units)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n<header srclang=\"ru-RU\"/>\n<body>\n"
        + units + "</body>\n</tmx>\n";
}

// The texts go into the XML unescaped, so they must not contain & or <. The two language codes are
// the ones the run reports as "ru-RU to en-US".
QByteArray Unit(const QByteArray& source, const QByteArray& target)
{
    return "<tu><tuv xml:lang=\"ru-RU\"><seg>" + source + "</seg></tuv><tuv xml:lang=\"en-US\"><seg>" + target
        + "</seg></tuv></tu>\n";
}

// Reads the direct children of the root only, which is enough for the flat files that Leaves
// builds.
QStringList TextsOf(const QString& path)
{
    QStringList texts;
    const std::unique_ptr<TItem> root = ReadTree(ReadFile(path));
    for (const TItem* record : root->Children())
        texts.append(QString::fromStdU16String(record->FText));
    return texts;
}

} // namespace

class TestPretranslate : public TemporaryFolderTest {
    Q_OBJECT

private:
    QString fReference;
    QString fFile;
    QString fFirstMemory;
    QString fSecondMemory;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder().filePath(name);
        // Stops the whole test program on a failed write, so a returned path always names a
        // written file.
        if (!WriteFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString Path(const QString& name) const { return Folder().filePath(name); }

    Run Pretranslate(const QStringList& args)
    {
        // The file itself, then the first and the second memory: this order comes back in the
        // report's origins and in a conflict's translations.
        return Cli(QStringList{u"pretranslate"_qs, fFile, u"--reference"_qs, fReference, u"--memory"_qs, fFirstMemory,
                               u"--memory"_qs, fSecondMemory}
                   + args);
    }

private slots:
    void init()
    {
        TemporaryFolderTest::init();
        fReference = Write(u"ref.dat"_qs, Leaves(kReference));
        fFile = Write(u"file.dat"_qs, Leaves(kTranslation));
        // Line breaks as other tools write them; E's translation differs from the pair's, which
        // matters only for an untranslated record.
        fFirstMemory = Write(u"first.tmx"_qs, Memory(Unit("Закрыть", "Close") + Unit("Сохранить", "Save")
                                                     + Unit("Привет,\nмир", "Hello,\nworld")
                                                     + Unit("Выход", "Exit")));
        // "Store" disagrees with the first memory's "Save" and makes D a conflict, while "Open"
        // agrees with record A and so leaves B without one.
        fSecondMemory = Write(u"second.tmx"_qs, Memory(Unit("Сохранить", "Store") + Unit("Открыть", "Open")));
    }

    void fillsExactMatchesOnly()
    {
        const Run run = Pretranslate({u"-o"_qs, Path(u"out.dat"_qs)});
        QCOMPARE(run.exitCode, 0);
        // Untranslated are B, C, D, F and G, where equal to the source or empty both count. B, C
        // and G are filled, D is the conflict, and F has only a near match.
        QVERIFY2(run.err.endsWith(u"3 of 5 untranslated records filled; 1 left alone, their source has different "
                                  "translations\n"_qs),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(u"first.tmx: 4 units (ru-RU to en-US)\n"_qs), qPrintable(run.err));
        // E keeps "Quit" although a memory says "Exit", and G gets the \r\n of its record although
        // the memory has \n.
        QCOMPARE(TextsOf(Path(u"out.dat"_qs)), (QStringList{u"Open"_qs, u"Open"_qs, u"Close"_qs, u"Сохранить"_qs,
                                                           u"Quit"_qs, u"Сохранить!"_qs, u"Hello,\r\nworld"_qs}));
        QCOMPARE(ReadFile(fFile), Leaves(kTranslation));
    }

    void reportsWhatItFilledAndLeft()
    {
        const QString report = Path(u"report.json"_qs);
        const Run run = Pretranslate({u"--dry-run"_qs, u"--report"_qs, report});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.endsWith(u"dry run: 3 of 5 untranslated records filled; 1 left alone, their source has "
                                  "different translations (listed in the report)\n"_qs),
                 qPrintable(run.err));
        // The four files from init and the report make five, so the dry run wrote no DAT file
        // beside them.
        QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 5);

        const QJsonObject json = QJsonDocument::fromJson(ReadFile(report)).object();
        QCOMPARE(json[u"origins"_qs].toArray(), (QJsonArray{fFile, fFirstMemory, fSecondMemory}));
        QCOMPARE(json[u"counts"_qs].toObject(),
                 (QJsonObject{{u"untranslated"_qs, 5}, {u"filled"_qs, 3}, {u"conflicts"_qs, 1}, {u"fuzzy"_qs, 0}}));
        const QJsonArray filled = json[u"filled"_qs].toArray();
        QCOMPARE(filled.size(), 3);
        // "Open" is found both in the file's own record A and in the second memory; the origin
        // named is the file.
        QCOMPARE(filled[0].toObject(), (QJsonObject{{u"path"_qs, u"B"_qs}, {u"source"_qs, u"Открыть"_qs},
                                                    {u"translation"_qs, u"Open"_qs}, {u"origin"_qs, fFile}}));
        // The report gives the translation with the memory's \n; the \r\n appears only in the
        // written file.
        QCOMPARE(filled[2].toObject()[u"translation"_qs], u"Hello,\nworld"_qs);
        // Each differing translation is listed with the memories it comes from, so a translator
        // can choose between them.
        QCOMPARE(json[u"conflicts"_qs].toArray(),
                 (QJsonArray{QJsonObject{{u"path"_qs, u"D"_qs},
                                         {u"source"_qs, u"Сохранить"_qs},
                                         {u"translations"_qs,
                                          QJsonArray{QJsonObject{{u"translation"_qs, u"Save"_qs},
                                                                 {u"origins"_qs, QJsonArray{fFirstMemory}}},
                                                     QJsonObject{{u"translation"_qs, u"Store"_qs},
                                                                 {u"origins"_qs, QJsonArray{fSecondMemory}}}}}}}));
    }

    void writesOverItsInputWhenAsked()
    {
        QCOMPARE(Pretranslate({u"-o"_qs, fFile}).exitCode, 0);
        // Index 2 is record C, which was empty in the input.
        QCOMPARE(TextsOf(fFile)[2], u"Close"_qs);
        // Still the four files from init: replacing the input leaves no further file in the
        // listing.
        QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 4);
    }

    void refusesABrokenMemoryWritingNothing_data()
    {
        QTest::addColumn<QByteArray>("memory");
        QTest::addColumn<QString>("message");
        QTest::newRow("ends early") << Memory(Unit("Закрыть", "Close")).left(120)
                                    << u":5: the file ends before </tmx>; nothing written"_qs;
        QTest::newRow("not TMX") << QByteArray("<xliff/>")
                                 << u":1: not a TMX file: the root element is <xliff>, not <tmx>; nothing "
                                    "written"_qs;
    }

    void refusesABrokenMemoryWritingNothing()
    {
        QFETCH(QByteArray, memory);
        QFETCH(QString, message);
        // Replaces the second memory that init wrote. The first stays readable, so the run must
        // refuse even after one good memory.
        Write(u"second.tmx"_qs, memory);
        const QString out = Path(u"out.dat"_qs);
        const QString report = Path(u"report.json"_qs);

        const Run run = Pretranslate({u"-o"_qs, out, u"--report"_qs, report});
        QCOMPARE(run.exitCode, 2);
        // The message has to come last, so no summary of filled records may follow it.
        QVERIFY2(run.err.endsWith(u"lexorium-cli pretranslate: "_qs + fSecondMemory + message + u"\n"_qs),
                 qPrintable(run.err));
        // Neither output may exist, not even a partial one.
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(report));
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Pretranslate adds valid files and memories to each row, which leaves the output option
        // as the only thing to refuse.
        QTest::newRow("no output") << QStringList{} << u"missing -o OUT (or --dry-run)"_qs;
        QTest::newRow("output to standard output")
            << QStringList{u"-o"_qs, u"-"_qs} << u"-o names the DAT file to write, which cannot go to standard output"_qs;
    }

    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run run = Pretranslate(args);
        // Wrong arguments end with 1, unlike the 2 of a broken memory.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(u"lexorium-cli pretranslate: "_qs + message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestPretranslate)
#include "tst_pretranslate.moc"
