// The stamp of a file as the load reads it: a hash of every byte, those after the tree too, and
// the same stamp and canonical path when the file is looked at again without loading it.
#include "DatBytes.h"
#include "model/format/DatFile.h"
#include "model/session/FileIdentity.h"
#include "model/tree/TItem.h"
#include "TemporaryFolderTest.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <xxhash.h>

using namespace Qt::Literals::StringLiterals;

class TestFileStamp : public TemporaryFolderTest {
    Q_OBJECT

private:
    QString Write(const QByteArray& bytes)
    {
        const QString path = Folder().filePath(u"rus.dat"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

private slots:
    void loadHashesEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("rootBytes");

        const QByteArray tree = WorkedExample();
        // More than one read window (256 KiB), so that the hash spans several fetches.
        const QByteArray longTree = DatBytes()
                                        .Block(1, 1)
                                        .Leaf(u"Long", QString(200'000, u'щ'))
                                        .bytes;
        QByteArray pattern;
        for (int i = 0; pattern.size() < 600 * 1024; ++i)
            pattern.append(char(i * 7 + i / 251));

        QTest::newRow("a sound file") << tree << qint64(tree.size());
        QTest::newRow("bytes after the tree") << tree + "left over" << qint64(tree.size());
        QTest::newRow("bytes after the tree, past the first read window") << tree + pattern << qint64(tree.size());
        QTest::newRow("a tree past the first read window, and bytes after it")
            << longTree + pattern.left(300 * 1024) << qint64(longTree.size());
        QTest::newRow("a file that ends inside the tree") << tree.left(30) << qint64(30);
        QTest::newRow("an empty file") << QByteArray() << qint64(0);
    }

    void loadHashesEveryByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, rootBytes);
        const std::string path = QFile::encodeName(Write(bytes)).toStdString();

        DatFile file(path);
        // The window and the CLI look for the packed signature first, then read from the start.
        QVERIFY(!file.IsPacked());
        TItem root;
        const DatReadResult read = file.ReadInto(root);

        QCOMPARE(read.rootBytes, rootBytes);
        QCOMPARE(read.stamp.hash, XXH3_64bits(bytes.constData(), size_t(bytes.size())));
        QCOMPARE(read.stamp.size, bytes.size());
        // Looked at again without loading it, the file is the one the load saw.
        QCOMPARE(IdentifyFile(path), IdentifyLoadedFile(path, read.stamp));
    }

    void stampHasTheModificationTimeToTheNanosecond()
    {
        const std::string path = QFile::encodeName(Write(WorkedExample())).toStdString();
        const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123'456'789}};
        QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

        QCOMPARE(StampFile(path).modifiedNs, 1'700'000'000'123'456'789);
    }

    void everyNameOfAFileGivesOnePath()
    {
        const QString real = Write(WorkedExample());
        QVERIFY(Folder().mkdir(u"sub"_s));
        QVERIFY(QFile::link(real, Folder().filePath(u"sub/link.dat"_s)));
        const std::string expected = QFile::encodeName(QFileInfo(real).canonicalFilePath()).toStdString();

        for (const QString& name : {real, Folder().filePath(u"sub/../rus.dat"_s), Folder().filePath(u"sub/link.dat"_s)})
            QCOMPARE(IdentifyFile(QFile::encodeName(name).toStdString()).path, expected);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
