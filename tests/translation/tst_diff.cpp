// diff A B: records matched by path, so that inserting, removing or repeating records shows as
// exactly those records, and --exit-code tells a script whether the files differ.
#include "CliRun.h"
#include "DatBytes.h"

#include <QTemporaryDir>

#include <optional>

namespace {

// One version of a small file; each field is one way a later version can differ.
struct Version {
    std::u16string secondGreeting = u"Hello again";
    bool farewellFirst = false;
    bool thirdGreeting = false;
    bool items = true;
    bool secondNameless = false;
};

std::vector<uint8_t> Build(const Version& version)
{
    DatBytes bytes;
    bytes.block(1, version.items ? 2 : 1);
    bytes.full(1, 1, 2, u"Captain").block(1, 2 + version.farewellFirst + version.thirdGreeting);
    if (version.farewellFirst)
        bytes.full(5, 1, 0, u"Farewell").str(u"Bye");
    bytes.full(2, 1, 0, u"Greeting").str(u"Hello");
    bytes.full(3, 1, 0, u"Greeting").str(version.secondGreeting);
    if (version.thirdGreeting)
        bytes.full(6, 1, 0, u"Greeting").str(u"Hello once more");
    if (version.items) {
        bytes.full(4, 1, 2, u"Items").block(0, 2 + version.secondNameless);
        bytes.shortRecord(0, u"", u"Nameless");
        bytes.shortRecord(2, u"Artifacts", u"Old relics");
        if (version.secondNameless)
            bytes.shortRecord(0, u"", u"Nameless too");
    }
    return bytes.bytes;
}

std::vector<uint8_t> DeepChain(int depth, std::u16string_view text)
{
    DatBytes bytes;
    bytes.block(1, 1);
    for (int level = 1; level < depth; ++level)
        bytes.full(0, 1, 2, u"L").block(1, 1);
    bytes.full(0, 1, 0, u"leaf").str(text);
    return bytes.bytes;
}

} // namespace

class TestDiff : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fDir.emplace();
        QVERIFY(fDir->isValid());
    }

    void diff_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("expected");
        const QByteArray base = ToBytes(Build({}));
        auto with = [](auto change) {
            Version version;
            change(version);
            return ToBytes(Build(version));
        };
        QTest::newRow("identical") << base << base << u"0 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("text of a repeated name changed")
            << base << with([](Version& v) { v.secondGreeting = u"Hello, again"; })
            << u"~ Captain/Greeting#2\n0 added, 0 removed, 1 changed\n"_qs;
        QTest::newRow("record inserted before its siblings")
            << base << with([](Version& v) { v.farewellFirst = true; })
            << u"+ Captain/Farewell\n1 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("name repeated once more")
            << base << with([](Version& v) { v.thirdGreeting = true; })
            << u"+ Captain/Greeting#3\n1 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("second empty name") << base << with([](Version& v) { v.secondNameless = true; })
                                           << u"+ Items/#2\n1 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("branch removed with its records")
            << base << with([](Version& v) { v.items = false; })
            << u"- Items\n- Items/#1\n- Items/Artifacts\n0 added, 3 removed, 0 changed\n"_qs;
        QTest::newRow("removed and added in one go")
            << with([](Version& v) { v.items = false; }) << with([](Version& v) { v.farewellFirst = true; })
            << u"+ Captain/Farewell\n+ Items\n+ Items/#1\n+ Items/Artifacts\n4 added, 0 removed, 0 changed\n"_qs;
        const int depth = 100000;
        QTest::newRow("100000 levels deep")
            << ToBytes(DeepChain(depth, u"old")) << ToBytes(DeepChain(depth, u"new"))
            << u"~ "_qs + u"L/"_qs.repeated(depth - 1) + u"leaf\n0 added, 0 removed, 1 changed\n"_qs;
    }

    void diff()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, expected);
        const QString pathA = fDir->filePath(QStringLiteral("a.dat"));
        const QString pathB = fDir->filePath(QStringLiteral("b.dat"));
        QVERIFY(WriteFile(pathA, a));
        QVERIFY(WriteFile(pathB, b));

        const Run run = Cli({QStringLiteral("diff"), pathA, pathB});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
        const bool differ = a != b;
        QCOMPARE(Cli({QStringLiteral("diff"), pathA, pathB, QStringLiteral("--exit-code")}).exitCode,
                 differ ? 5 : 0);
    }

    void damagedFileNeedsForce()
    {
        const QString whole = fDir->filePath(QStringLiteral("whole.dat"));
        const QString cut = fDir->filePath(QStringLiteral("cut.dat"));
        QVERIFY(WriteFile(whole, ToBytes(Build({}))));
        QVERIFY(WriteFile(cut, ToBytes(Build({})).chopped(4)));

        const Run refused = Cli({QStringLiteral("diff"), whole, cut});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(u"is damaged"_qs), qPrintable(refused.err));
        const Run forced = Cli({QStringLiteral("diff"), whole, cut, QStringLiteral("--force")});
        QCOMPARE(forced.exitCode, 0);
        QVERIFY2(forced.out.contains(u"~ Items/Artifacts\n"_qs), qPrintable(forced.out));
    }

private:
    std::optional<QTemporaryDir> fDir;
};

QTEST_GUILESS_MAIN(TestDiff)
#include "tst_diff.moc"
