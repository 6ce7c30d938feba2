// A tree read from a file keeps its texts in the bytes read, and a save takes the stretches those
// bytes hold unchanged from them. Whatever was edited, the save must be byte for byte what the
// record-by-record writer writes, and nothing done to the file on disk may reach the open tree.
#include "DatBytes.h"
#include "SavedTree.h"
#include "TemporaryFolderTest.h"
#include "model/format/DatFile.h"
#include "model/format/FileStamp.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Full and short records, so that strings begin at odd and even offsets; empty names and texts,
// a lone surrogate, nested blocks and two bytes after the root block. withLongText adds a text
// too long for a reference into the bytes read, and one of the longest that is referred to.
QByteArray Fixture(bool withLongText)
{
    const QString lone = QString(QChar(0xD800)) + u"x"_s;
    DatBytes bytes;
    // The count has to match the records chained below: A, Bb, the nameless one, Menu and Deep are
    // 5, the two long ones make 7. The tests reach them by these indices, 0 to 6, so a new record
    // belongs at the end.
    bytes.Block(1, withLongText ? 7 : 5)
        .Leaf(u"A", u"alpha")
        .Leaf(u"Bb", u"beta")
        .Full(7, -2, 0, u"")
        .Text(u"")
        .Branch(u"Menu")
        .Block(0, 3)
        .Short(0, u"X", u"x")
        .Short(2, u"", lone)
        .Short(1, u"Yy", u"")
        .Branch(u"Deep")
        .Block(1, 1)
        .Leaf(u"Z", u"zeta");
    if (withLongText)
        bytes.Leaf(u"Long", QString(0x8003, u'я')).Leaf(u"Longest", QString(WideText::kLongestSpan, u'ж'));
    // These two bytes lie behind the root block. They are not part of the tree, and a save drops
    // them.
    return bytes.Byte(0x42).Byte(0x43).bytes;
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool WriteBytes(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DatReadResult ReadFromDisk(const std::string& path)
{
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    // Throws std::bad_variant_access if the file was refused. The DatFile is destroyed on return
    // while the tree lives on, so texts that refer to the bytes read need those bytes to be kept
    // along with the tree.
    return ReadDatFile(std::get<DatFile>(opened), u"");
}

// What the record-by-record writer writes for root.
QByteArray RecordByRecord(const TItem& root)
{
    // A memory stream is the reference for the saves below: SaveBlock writes every field anew
    // here, and the result is compared with what SaveDatFile puts on disk.
    TMemoryStream stream;
    root.SaveBlock(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

TItem& At(TItem& root, std::initializer_list<size_t> path)
{
    // Follows child indices down from root: {3, 1} is the second child of Menu, and an empty path
    // would be root itself. A wrong index throws, so a changed fixture shows up as an error and
    // not as a read past the children.
    TItem* item = &root;
    for (size_t index : path) {
        const ItemList& children = item->Children();
        if (index >= children.size())
            throw std::out_of_range("no such record in the fixture");
        item = children.begin()[index];
    }
    return *item;
}

using Edit = std::function<void(TItem&)>;
// Done to the file at the path while its tree is open.
using Change = std::function<void(const QString&)>;

} // namespace

// QTest keeps column values in QVariants, which need the type declared; the declaration has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Change)

class TestFileBytes : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void textsStayInTheBytesRead()
    {
        const std::string path = LocalPath(Folder().filePath(u"in.dat"_s));
        QVERIFY(WriteBytes(path, Fixture(true)));
        const DatReadResult read = ReadFromDisk(path);
        // The tree read from the file must equal the one ReadTree builds from the same bytes,
        // wherever its texts are kept.
        QCOMPARE(TreeDifference(*ReadTree(Fixture(true)), *read.root), QString());
        size_t inFile = 0;
        size_t shifted = 0;
        WalkSubtree(
            static_cast<const TItem&>(*read.root),
            [&](const TItem& item, const TItem*, size_t) {
                for (const WideText* text : {&item.FName, &item.FText}) {
                    inFile += text->InFile();
                    shifted += text->Shifted();
                    // Header, full record and short record each have an odd number of bytes
                    // besides their strings (5, 9 and 1), so strings fall on odd offsets too.
                    // Reading char16_t from there would be undefined, so data() has to give an
                    // even address in any case.
                    QCOMPARE(reinterpret_cast<uintptr_t>(text->data()) % alignof(char16_t), uintptr_t{0});
                }
            },
            [](const TItem&, const TItem*) {});
        // Both kinds of place, or the saves below would not try both.
        QVERIFY(shifted > 0);
        // With more texts in the file than shifted ones, at least one must be in the file and not
        // shifted.
        QVERIFY(inFile > shifted);
        // Record 5 has 32771 units and is over the limit; record 6 has exactly kLongestSpan units
        // and is the last length that still fits.
        QVERIFY(!At(*read.root, {5}).FText.InFile());
        QVERIFY(At(*read.root, {6}).FText.InFile());
    }

    void saveIsTheRecordByRecordSave_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("nothing") << Edit([](TItem&) {});
        QTest::newRow("the first text") << Edit([](TItem& root) { At(root, {0}).FText = u"ALPHA"; });
        QTest::newRow("a text in the middle, emptied") << Edit([](TItem& root) { At(root, {3, 1}).FText = u""; });
        QTest::newRow("the last text, longer") << Edit([](TItem& root) { At(root, {5}).FText = u"longer than it was"; });
        QTest::newRow("an empty text filled") << Edit([](TItem& root) { At(root, {2}).FText = u"new"; });
        QTest::newRow("a short record's text") << Edit([](TItem& root) { At(root, {3, 0}).FText = u"xx"; });
        QTest::newRow("the last record of a nested block") << Edit([](TItem& root) { At(root, {4, 0}).FText = u"Z"; });
        QTest::newRow("a name") << Edit([](TItem& root) { At(root, {1}).FName = u"Renamed"; });
        // old is a copy, so it survives the first assignment. The text ends up equal to the one
        // read but has been assigned twice, and the saved bytes must not show it.
        QTest::newRow("a text edited and put back") << Edit([](TItem& root) {
            const std::u16string old = At(root, {0}).FText;
            At(root, {0}).FText = u"other";
            At(root, {0}).FText = old;
        });
        // Whatever the move leaves behind in record 1 is not checked; both writers have to agree
        // on it.
        QTest::newRow("a text moved to another record") << Edit([](TItem& root) {
            At(root, {0}).FText = std::move(At(root, {1}).FText);
        });
        // The view assigned lies within the text being replaced, so the assignment has to cope
        // with its own source. Empty texts pass too, as substr(0, 1) of an empty view is empty.
        QTest::newRow("every text, as a merge or an import") << Edit([](TItem& root) {
            WalkSubtree(
                root, [](TItem& item, const TItem*, size_t) { item.FText = item.FText.View().substr(0, 1); },
                [](TItem&, const TItem*) {});
        });
        // None of these edits touches a string, so a save that looked at the texts alone would
        // miss them. Kind 0 also turns the root's records into the short form, which has no
        // attributes, and Deep's count 7 disagrees with its single child.
        QTest::newRow("fields and a block's count") << Edit([](TItem& root) {
            At(root, {1}).FAttr1 = 99;
            At(root, {3, 2}).FItemType = 5;
            At(root, {4}).FCount = 7;
            root.FBlockKind = 0;
        });
        QTest::newRow("a record left out") << Edit([](TItem& root) {
            std::vector<TItem*> order(root.Children().begin(), root.Children().end());
            order.erase(order.begin() + 1);
            root.KeepChildren(order);
        });
        // Every record is unchanged, but they no longer follow each other as in the file, so a
        // stretch must not be taken across two of them.
        QTest::newRow("records in another order") << Edit([](TItem& root) {
            std::vector<TItem*> order(root.Children().begin(), root.Children().end());
            std::reverse(order.begin(), order.end());
            root.KeepChildren(order);
        });
        // This record has no bytes in the file at all and comes after the last one that does.
        QTest::newRow("a record added") << Edit([](TItem& root) { root.AddChild()->FText = u"added"; });
    }

    void saveIsTheRecordByRecordSave()
    {
        QFETCH(Edit, edit);
        const std::string in = LocalPath(Folder().filePath(u"in.dat"_s));
        const std::string out = LocalPath(Folder().filePath(u"out.dat"_s));
        QVERIFY(WriteBytes(in, Fixture(true)));
        const DatReadResult read = ReadFromDisk(in);
        edit(*read.root);
        // Goes to another file first, so the source is still intact here and a wrong result points
        // at the edit and not at the overwriting.
        const FileStamp written = SaveDatFile(*read.root, out, u"");
        QCOMPARE(ReadBytes(out), RecordByRecord(*read.root));
        // Hashed as it was written, for the journal that follows the saved file.
        QVERIFY(written == StampFile(out));
        // Saved over the file it was read from, too: the bytes read are the tree's own.
        SaveDatFile(*read.root, in, u"");
        // The reference is built again after the overwrite, so it also shows that the tree can
        // still be read once its source file has been replaced.
        QCOMPARE(ReadBytes(in), RecordByRecord(*read.root));
    }

    // Every cut of a file, as a damaged file or one read while it was being written.
    void cutFilesReadAsFromAStream()
    {
        // Taken without the long texts, since every byte of length costs a write, two reads and a
        // save.
        const QByteArray whole = Fixture(false);
        const std::string path = LocalPath(Folder().filePath(u"cut.dat"_s));
        const std::string out = LocalPath(Folder().filePath(u"out.dat"_s));
        // The last size is the whole file, and the two before it cut the bytes behind the root
        // block, so these three sizes report no truncation.
        for (qsizetype size = 0; size <= whole.size(); ++size) {
            const QByteArray cut = whole.first(size);
            QVERIFY(WriteBytes(path, cut));
            const DatReadResult read = ReadFromDisk(path);
            TItem expected;
            TMemoryStream stream(ToVector(cut));
            expected.LoadBlock(stream);
            const QString at = u" at "_s + QString::number(size);
            QVERIFY2(TreeDifference(expected, *read.root).isEmpty(), qPrintable(TreeDifference(expected, *read.root) + at));
            QVERIFY2(read.truncatedAt == stream.TruncatedAt(), qPrintable(at));
            QCOMPARE(read.rootBytes, stream.Position());
            QCOMPARE(read.stamp.size, int64_t{size});
            QVERIFY2(read.stamp == StampFile(path), qPrintable(at));
            SaveDatFile(*read.root, out, u"");
            // The save is compared with the tree and not with the cut bytes, as a cut file is
            // written back complete: size 0, for instance, gives the five bytes of a default root.
            QVERIFY2(ReadBytes(out) == RecordByRecord(expected), qPrintable(at));
        }
    }

    void fileChangedOnDiskLeavesTheTree_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("truncated") << Change([](const QString& path) { QFile::resize(path, 7); });
        QTest::newRow("overwritten") << Change([](const QString& path) {
            // The same length with other contents, so the change could not be noticed by the
            // file's size.
            WriteBytes(path.toStdString(), QByteArray(Fixture(true).size(), 'x'));
        });
        QTest::newRow("removed") << Change([](const QString& path) { QFile::remove(path); });
    }

    void fileChangedOnDiskLeavesTheTree()
    {
        QFETCH(Change, change);
        const std::string path = LocalPath(Folder().filePath(u"open.dat"_s));
        QVERIFY(WriteBytes(path, Fixture(true)));
        const DatReadResult read = ReadFromDisk(path);
        change(QString::fromStdString(path));

        QCOMPARE(TreeDifference(*ReadTree(Fixture(true)), *read.root), QString());
        // The path may now hold 7 bytes, only x or nothing at all; in each case the save must
        // produce the full tree from what is in memory.
        SaveDatFile(*read.root, path, u"");
        QCOMPARE(ReadBytes(path), Fixture(true).chopped(2));
    }

    void truncatedFileIsDamagedAtTheNextLoad()
    {
        const std::string path = LocalPath(Folder().filePath(u"open.dat"_s));
        QVERIFY(WriteBytes(path, Fixture(false)));
        const DatReadResult before = ReadFromDisk(path);
        // Header 5 and record A, 9 + 4 + 12 = 25, make exactly 30, so the cut falls between two
        // records. It still counts as damage, because the root's count promises 5 records and only
        // one is there.
        QVERIFY(QFile::resize(QString::fromStdString(path), 30));
        const DatReadResult after = ReadFromDisk(path);
        QVERIFY(after.truncatedAt.has_value());
        QVERIFY(after.stamp != before.stamp);
    }
};

QTEST_GUILESS_MAIN(TestFileBytes)
#include "tst_filebytes.moc"
