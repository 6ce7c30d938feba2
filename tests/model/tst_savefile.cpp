// Saving a tree to a file refuses what the format cannot store before a byte is written: a name
// or text holding U+0000 would end its string and turn the rest of the file into records.
#include "DatBytes.h"
#include "model/format/DatFile.h"
#include "model/format/Errors.h"
#include "model/tree/TItem.h"
#include "SavedTree.h"
#include "TemporaryFolderTest.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { A: "alpha", Ok: "Yes", Ok: "Ja", Menu { X: "x", "": "own" (short, type 2) } }
QByteArray SavedFile()
{
    // The row paths in the table below count these records from 0: A is 0, the two Ok are 1 and 2,
    // Menu is 3, and its short records are {3, 0} and {3, 1}. A change of order here changes what
    // those rows point at.
    return DatBytes()
        .Block(1, 4)
        .Leaf(u"A", u"alpha")
        .Leaf(u"Ok", u"Yes")
        .Leaf(u"Ok", u"Ja")
        .Branch(u"Menu")
        .Block(0, 2)
        .Short(0, u"X", u"x")
        .Short(2, u"", u"own")
        .bytes;
}

QByteArray ReadFile(const QString& path)
{
    // A file that cannot be opened reads as empty, which never equals SavedFile(), so a missing
    // file fails the comparison as a damaged one does.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(UnstorableText::Field)

class TestSaveFile : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void nulIsRefusedBeforeWriting_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<UnstorableText::Field>("field");
        QTest::addColumn<QString>("value");
        // Empty when the field is not written, so the save goes through.
        QTest::addColumn<QString>("recordPath");
        using F = UnstorableText::Field;
        // One unit long, not empty: a row whose value is this alone still puts a U+0000 into the
        // record.
        const QString nul = QString(QChar(0));
        QTest::newRow("text of a full record") << QList<int>{0} << F::Text << u"al"_s + nul + u"pha"_s << u"A"_s;
        QTest::newRow("text that is only U+0000") << QList<int>{0} << F::Text << nul << u"A"_s;
        QTest::newRow("U+0000 at the end") << QList<int>{0} << F::Text << u"alpha"_s + nul << u"A"_s;
        // Row 2 is the second record named Ok, so its path carries the number #2 to tell it from
        // the first.
        QTest::newRow("second of a repeated name") << QList<int>{2} << F::Text << nul + u"Ja"_s << u"Ok#2"_s;
        QTest::newRow("name") << QList<int>{1} << F::Name << u"O"_s + nul + u"k"_s << u"O\\u0000k"_s;
        QTest::newRow("text of a short record") << QList<int>{3, 0} << F::Text << u"x"_s + nul << u"Menu/X"_s;
        // With an empty name the path has only the number to go by, so even a first record gets
        // #1.
        QTest::newRow("short record without a name") << QList<int>{3, 1} << F::Text << nul << u"Menu/#1"_s;
        QTest::newRow("name of a branch") << QList<int>{3} << F::Name << u"Me"_s + nul << u"Me\\u0000"_s;
        QTest::newRow("a branch's own text is not written") << QList<int>{3} << F::Text << nul << QString();
    }

    void nulIsRefusedBeforeWriting()
    {
        QFETCH(QList<int>, rows);
        QFETCH(UnstorableText::Field, field);
        QFETCH(QString, value);
        QFETCH(QString, recordPath);
        const std::unique_ptr<TItem> root = ReadTree(SavedFile());
        TItem* record = root.get();
        // Goes down one level per row number: {3, 1} leads from the root to Menu and on to its
        // second child. The tree is read anew for each table row, so no value carries over to the
        // next.
        for (int row : rows)
            record = record->Children()[size_t(row)];
        (field == UnstorableText::Field::Name ? record->FName : record->FText) = value.toStdU16String();
        const QString old = Folder().filePath(u"old.dat"_s);
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(SavedFile()) == SavedFile().size());
        // QFile buffers what is written, so the bytes are sure to be in the file only once it is
        // closed; the save and ReadFile open it on their own.
        file.close();

        // Both cases of a target: one that already holds a file, which must survive a refusal, and
        // one that does not exist yet.
        for (const QString& target : {old, Folder().filePath(u"new.dat"_s)}) {
            const std::string path = QFile::encodeName(target).toStdString();
            if (recordPath.isEmpty()) {
                SaveDatFile(*root, path, u"Writing");
                QCOMPARE(ReadFile(target), SavedFile());
                continue;
            }
            try {
                SaveDatFile(*root, path, u"Writing");
                // Reached only when nothing was thrown. An exception of another type is not caught
                // below and fails the test too.
                QFAIL("the tree was saved");
            } catch (const UnstorableText& error) {
                QCOMPARE(QString::fromStdU16String(error.record()), recordPath);
                QCOMPARE(error.field(), field);
                QCOMPARE(error.path(), path);
            }
        }
        // A row that saves has made new.dat as well, so the checks for a refusal do not hold for
        // it.
        if (recordPath.isEmpty())
            return;
        QCOMPARE(ReadFile(old), SavedFile());
        // No temporary file is left behind, and no new file made.
        QCOMPARE(Folder().entryList(QDir::Files | QDir::Hidden), QStringList{u"old.dat"_s});
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
