// Opening a DAT file on real paths, with the refusals and errors the editor and lexorium-cli word
// each their own way, then reading it whole into a new tree under a progress text.
#include "DatBytes.h"
#include "model/format/DatFile.h"
#include "Permissions.h"
#include "progress/ProgressDisplay.h"
#include "RecordingDisplay.h"
#include "TemporaryFolderTest.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Every range the progress was started with, and its text.
class StartedProgress final : public ProgressDisplay {
public:
    int32_t Position() const override { return 0; }
    int32_t Maximum() const override { return fMaximum; }
    // The range has to be set before the text, because SetStatusText pairs the text with the
    // maximum held at that moment.
    void SetRange(int32_t maximum) override { fMaximum = maximum; }
    void SetPosition(int32_t) override {}
    void SetStatusText(std::u16string_view text) override { starts.emplace_back(fMaximum, text); }
    void ProcessEvents() override {}

    std::vector<std::pair<int32_t, std::u16string>> starts;

private:
    int32_t fMaximum = 0;
};

std::string LocalPath(const QString& path)
{
    // The calls tested here take the path as bytes, so it is encoded the way QFile itself encodes
    // file names. Otherwise the two could disagree about a name outside ASCII.
    return QFile::encodeName(path).toStdString();
}

} // namespace

class TestDatFile : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void opens_data()
    {
        QTest::addColumn<QString>("name");
        // Empty for a file that opens.
        QTest::addColumn<QString>("refusal");
        // 0 where no system error is expected, which covers the files that open and the packed
        // one.
        QTest::addColumn<int>("errorCode");
        QTest::newRow("a DAT file") << u"example.dat"_qs << QString() << 0;
        QTest::newRow("a link to one") << u"link.dat"_qs << QString() << 0;
        // Its three bytes match the start of the four-byte signature, so the check must cope with
        // a short read and not take a partial match for a packed file.
        QTest::newRow("shorter than the packed signature") << u"short.dat"_qs << QString() << 0;
        QTest::newRow("packed") << u"packed.dat"_qs << u"packed"_qs << 0;
        QTest::newRow("nothing there") << u"missing.dat"_qs << u"not regular"_qs << ENOENT;
        QTest::newRow("below a file") << u"example.dat/x"_qs << u"not regular"_qs << ENOTDIR;
        QTest::newRow("a folder") << u"folder"_qs << u"not regular"_qs << EISDIR;
        // A plain blocking open of a pipe for reading waits until someone opens it for writing, so
        // an open made without checking would hang this test instead of failing it.
        QTest::newRow("a pipe, without waiting for a writer") << u"pipe"_qs << u"not regular"_qs << EINVAL;
        QTest::newRow("a device") << u"/dev/null"_qs << u"not regular"_qs << EINVAL;
    }

    void opens()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QFETCH(int, errorCode);
        QVERIFY(WriteFile(u"example.dat"_qs, WorkedExample()));
        QVERIFY(WriteFile(u"short.dat"_qs, "ZL0"));
        // The signature stands in front of sound data, so the refusal has to come from the first
        // four bytes and not from a failure to read the tree.
        QVERIFY(WriteFile(u"packed.dat"_qs, "ZL01" + WorkedExample()));
        QVERIFY(QFile::link(Folder().filePath(u"example.dat"_qs), Folder().filePath(u"link.dat"_qs)));
        QVERIFY(Folder().mkdir(u"folder"_qs));
        QVERIFY(::mkfifo(LocalPath(Folder().filePath(u"pipe"_qs)).c_str(), 0600) == 0);
        // An absolute name such as /dev/null is used as it is, the others lie in the temporary
        // folder.
        const std::string path = LocalPath(name.startsWith(u'/') ? name : Folder().filePath(name));

        std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);

        const auto* refused = std::get_if<DatRefusal>(&opened);
        QCOMPARE(refused == nullptr, refusal.isEmpty());
        if (!refused)
            return;
        // The two kinds of refusal exclude each other here: packed comes without an error, not
        // regular comes with one. The caller can therefore tell them apart by the reason or by the
        // error.
        QCOMPARE(refused->reason == DatRefusal::Reason::Packed, refusal == u"packed"_qs);
        QCOMPARE(refused->error.has_value(), refusal == u"not regular"_qs);
        if (!refused->error)
            return;
        // Worded as a failed open of that path, as a plain open would have thrown it.
        QCOMPARE(refused->error->operation(), FileError::Operation::Open);
        QCOMPARE(refused->error->path(), path);
        QCOMPARE(refused->error->errorCode(), errorCode);
    }

    void refusesWhatTheSystemRefuses()
    {
        // Sparse: the size is checked before anything is read.
        QFile huge(Folder().filePath(u"huge.dat"_qs));
        // 2147483648 bytes, one more than a signed 32-bit position can hold. The cast comes before
        // the shift because 1 << 31 does not fit an int.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 31));
        huge.close();
        QVERIFY_THROWS_EXCEPTION(FileTooLarge, OpenDatFile(LocalPath(huge.fileName())));

        const QString locked = Folder().filePath(u"locked.dat"_qs);
        // The file is written first and locked afterwards, since without permissions it could not
        // be opened for writing either.
        QVERIFY(WriteFile(u"locked.dat"_qs, WorkedExample()));
        QVERIFY(QFile::setPermissions(locked, {}));
        // A superuser can read a file whatever its permission bits say, and the open below would
        // then succeed, so the case is skipped there and not counted as a failure.
        if (!PermissionsBindHere(LocalPath(Folder().filePath(u"probe"_qs)).c_str()))
            QSKIP("file permissions do not bind this user");
        const PermissionsBind bind;
        try {
            OpenDatFile(LocalPath(locked));
            QFAIL("a file the user may not read was opened");
        } catch (const FileError& error) {
            QCOMPARE(error.operation(), FileError::Operation::Open);
            QCOMPARE(error.errorCode(), EACCES);
        }
    }

    void readsIntoANewTree_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rootBytes");
        // -1 for a sound file.
        QTest::addColumn<int>("truncatedAt");
        // The root's own children only; Ok lies below Menu and is not listed.
        const QStringList whole{u"Menu"_qs, u"A"_qs};
        QTest::newRow("worked example") << WorkedExample() << whole << 61 << -1;
        // The file is 65 bytes long but the root block still ends at 61. Bytes behind it are no
        // damage, so no truncation is reported.
        QTest::newRow("bytes after the tree") << WorkedExample() + "tail" << whole << 61 << -1;
        // Ok begins at 29 and its text at 36, so the cut at 40 falls inside that text. Menu is
        // already in the tree, while A, which would begin at 44, is not created.
        QTest::newRow("damaged") << WorkedExample().left(40) << QStringList{u"Menu"_qs} << 40 << 40;
        // Even with no bytes there is a root, and the file counts as cut at offset 0, because the
        // block header is missing.
        QTest::newRow("empty") << QByteArray() << QStringList{} << 0 << 0;
    }

    void readsIntoANewTree()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(int, rootBytes);
        QFETCH(int, truncatedAt);
        QVERIFY(WriteFile(u"file.dat"_qs, bytes));
        std::variant<DatFile, DatRefusal> opened = OpenDatFile(LocalPath(Folder().filePath(u"file.dat"_qs)));
        QVERIFY(std::holds_alternative<DatFile>(opened));
        StartedProgress progress;
        // ReadDatFile is not handed a display; it reports to the one bound here. It is declared
        // after progress, so the binding ends before the object it refers to is destroyed.
        const ScopedDisplay bound(progress);

        const DatReadResult read = ReadDatFile(std::get<DatFile>(opened), u"Reading the file");

        QVERIFY(read.root);
        QStringList readNames;
        for (const TItem* child : read.root->Children())
            readNames << QStringView(child->FName.View()).toString();
        QCOMPARE(readNames, names);
        QCOMPARE(read.fileSize, int64_t(bytes.size()));
        QCOMPARE(read.rootBytes, int64_t(rootBytes));
        QCOMPARE(read.truncatedAt, truncatedAt < 0 ? std::nullopt : std::optional<int64_t>(truncatedAt));
        // Two starts are expected: the file size with the text given, then 0 with an empty text,
        // which clears the display after the read. For the damaged file the range is its real
        // size, 40.
        const decltype(progress.starts) starts{{int32_t(bytes.size()), u"Reading the file"}, {0, u""}};
        QVERIFY(progress.starts == starts);
    }

private:
    bool WriteFile(const QString& name, const QByteArray& bytes)
    {
        // The file closes as the function returns, which flushes it before the caller opens the
        // same path.
        QFile file(Folder().filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

QTEST_GUILESS_MAIN(TestDatFile)
#include "tst_datfile.moc"
