// lexorium-cli stats: its counts of a translation against translate-toolkit's pocount on the PO
// export of the same pair, the JSON and CSV shapes, the rows per branch, and bad options.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Dialogs { Door, Key, Lines, Level { Note, Empty } }, Title, Extra }. Texts whose words
// pocount splits as we do: no hyphenated words, no dash standing alone.
QByteArray Edited()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs")
        .Block(1, 4)
        .Leaf(u"Door", u"Открой дверь, капитан!")
        .Leaf(u"Key", u"Take the key")
        .Leaf(u"Lines", u"Строка один\r\nстрока 2,5")
        .Branch(u"Level")
        .Block(0, 2)
        .Short(0, u"Note", u"")
        .Short(0, u"Empty", u"Пусто")
        .Leaf(u"Title", u"Орбитея")
        .Leaf(u"Extra", u"Лишняя запись")
        .bytes;
}

QByteArray Reference()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs")
        .Block(1, 4)
        .Leaf(u"Door", u"Open the door, captain!")
        .Leaf(u"Key", u"Take the key")
        .Leaf(u"Lines", u"Line one\r\nline 2.5 of the crew's log")
        .Branch(u"Level")
        .Block(0, 2)
        .Short(0, u"Note", u"Don't wait.Go now")
        .Short(0, u"Empty", u"")
        .Leaf(u"Title", u"Orbitea")
        .bytes;
}

QJsonObject Object(const QJsonValue& value)
{
    return value.toObject();
}

// {records, words, characters} of a JSON object, for a readable comparison.
QList<int> Counts(const QJsonObject& object)
{
    return {object.value(u"records"_s).toInt(-1), object.value(u"words"_s).toInt(-1),
            object.value(u"characters"_s).toInt(-1)};
}

// A number pocount --csv gives in its line of the file: "FILE, 1, 6, ...".
int PocountColumn(const QString& csv, int column)
{
    const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? -1 : lines.last().split(u',').value(column).trimmed().toInt();
}

} // namespace

class TestStats : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void init()
    {
        TemporaryFolderTest::init();
        QVERIFY(WriteFile(File(), Edited()));
        QVERIFY(WriteFile(ReferenceFile(), Reference()));
    }

    // pocount counts the PO export's entries and their source words as translated or not; the
    // same pair's stats must say the same.
    void countsAsPocountDoes()
    {
        const QString pocount = QStandardPaths::findExecutable(u"pocount"_s);
        if (pocount.isEmpty())
            QSKIP("translate-toolkit's pocount is not installed");
        const QString po = Folder().filePath(u"pair.po"_s);
        const Run exported = Cli({u"export"_s, File(), u"--format"_s, u"po"_s, u"--reference"_s, ReferenceFile(),
                                  u"--language"_s, u"ru"_s, u"-o"_s, po});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const Run counted = RunProgram(pocount, {u"--csv"_s, po});
        QVERIFY2(counted.exitCode == 0, qPrintable(counted.err));
        const QJsonObject ours = Stats({u"--reference"_s, ReferenceFile(), u"--format"_s, u"json"_s}).object();
        const QJsonObject translated = ours.value(u"translated"_s).toObject();
        const QJsonObject untranslated = ours.value(u"untranslated"_s).toObject();

        // Translated messages and source words, untranslated ones, all of them.
        const QList<int> theirs = {PocountColumn(counted.out, 1), PocountColumn(counted.out, 2),
                                   PocountColumn(counted.out, 6), PocountColumn(counted.out, 7),
                                   PocountColumn(counted.out, 8), PocountColumn(counted.out, 9)};
        const QList<int> ourCounts = {translated.value(u"records"_s).toInt(), translated.value(u"words"_s).toInt(),
                                      untranslated.value(u"records"_s).toInt(), untranslated.value(u"words"_s).toInt(),
                                      ours.value(u"records"_s).toInt(), ours.value(u"words"_s).toInt()};
        QCOMPARE(ourCounts, theirs);
        QCOMPARE(ourCounts, (QList<int>{3, 13, 2, 7, 5, 20}));
    }

    // Without a reference every record counts in its own text, and there is no split.
    void withoutReference()
    {
        const QJsonDocument json = Stats({u"--format"_s, u"json"_s});
        QCOMPARE(Counts(json.object()), (QList<int>{9, 14, 80}));
        QVERIFY(!json.object().contains(u"translated"_s));
        QCOMPARE(Text({}), u"records: 9\nwords: 14\ncharacters: 80\n"_s);
    }

    // A branch's row counts its children, the branches below it included, and paths are spelled
    // as search prints them; the shapes agree in every format.
    void rowsPerBranch()
    {
        const QStringList options = {u"--reference"_s, ReferenceFile(), u"--by-branch"_s};
        const QJsonArray rows = Stats(options + QStringList{u"--format"_s, u"json"_s}).array();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(Object(rows[0]).value(u"path"_s).toString(), u"Dialogs"_s);
        QCOMPARE(Object(rows[1]).value(u"path"_s).toString(), u"Dialogs / Level"_s);
        QCOMPARE(Counts(Object(rows[0])), (QList<int>{4, 19, 86}));
        QCOMPARE(Counts(Object(rows[1]).value(u"untranslated"_s).toObject()), (QList<int>{1, 4, 17}));
        QCOMPARE(Counts(Object(rows[1]).value(u"translated"_s).toObject()), (QList<int>{0, 0, 0}));

        const Run csv = Cli(QStringList{u"stats"_s, File()} + options + QStringList{u"--format"_s, u"csv"_s});
        QCOMPARE(csv.exitCode, 0);
        QCOMPARE(csv.out.split(u"\r\n"_s),
                 (QStringList{u"path,records,words,characters,translated_records,translated_words,"
                              "translated_characters,untranslated_records,untranslated_words,untranslated_characters"_s,
                              u"\"Dialogs\",4,19,86,2,12,57,2,7,29"_s, u"\"Dialogs / Level\",1,4,17,0,0,0,1,4,17"_s,
                              QString()}));
        QCOMPARE(Text(options),
                 u"Dialogs: records 4, words 19, characters 86; translated: records 2, words 12, characters 57 "
                 "(63 % of the words)\nDialogs / Level: records 1, words 4, characters 17; translated: records 0, "
                 "words 0, characters 0 (0 % of the words)\n"_s);
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown format") << QStringList{u"--format"_s, u"xml"_s} << 1
                                        << u"--format takes text, json or csv, not 'xml'"_s;
        QTest::newRow("missing reference") << QStringList{u"--reference"_s, u"missing.dat"_s} << 2 << u"missing.dat"_s;
    }
    void badInput()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = Cli(QStringList{u"stats"_s, File()} + options);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

private:
    QString File() const { return Folder().filePath(u"rus.dat"_s); }
    QString ReferenceFile() const { return Folder().filePath(u"eng.dat"_s); }

    QJsonDocument Stats(const QStringList& options)
    {
        const Run run = Cli(QStringList{u"stats"_s, File()} + options);
        if (run.exitCode != 0)
            qWarning("stats: %s", qPrintable(run.err));
        return QJsonDocument::fromJson(run.out.toUtf8());
    }
    QString Text(const QStringList& options)
    {
        return Cli(QStringList{u"stats"_s, File()} + options).out;
    }
};

QTEST_GUILESS_MAIN(TestStats)
#include "tst_stats.moc"
