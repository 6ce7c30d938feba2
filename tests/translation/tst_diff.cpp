// diff A B: records matched by path, so that inserting, removing or repeating records shows as
// exactly those records, and --exit-code tells a script whether the files differ.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"


#include <optional>

namespace {

// One version of a small file; each field is one way a later version can differ.
struct Version {
    std::u16string secondGreeting = u"Hello again";
    // Puts a new record ahead of the greetings, so that all later records of the branch move down
    // by one.
    bool farewellFirst = false;
    bool thirdGreeting = false;
    bool items = true;
    bool secondNameless = false;
};

// Writes the file front to back. A block states its number of records before the records
// themselves, so each optional record must also be added to the count of its block; the bool
// fields add 0 or 1 there.
QByteArray Build(const Version& version)
{
    DatBytes bytes;
    bytes.Block(1, version.items ? 2 : 1);
    bytes.Full(1, 1, 2, u"Captain").Block(1, 2 + version.farewellFirst + version.thirdGreeting);
    if (version.farewellFirst)
        bytes.Full(5, 1, 0, u"Farewell").Text(u"Bye");
    bytes.Full(2, 1, 0, u"Greeting").Text(u"Hello");
    bytes.Full(3, 1, 0, u"Greeting").Text(version.secondGreeting);
    if (version.thirdGreeting)
        bytes.Full(6, 1, 0, u"Greeting").Text(u"Hello once more");
    if (version.items) {
        bytes.Full(4, 1, 2, u"Items").Block(0, 2 + version.secondNameless);
        bytes.Short(0, u"", u"Nameless");
        bytes.Short(2, u"Artifacts", u"Old relics");
        if (version.secondNameless)
            bytes.Short(0, u"", u"Nameless too");
    }
    return bytes.bytes;
}

// Makes depth - 1 nested branches named "L", each holding one record, around a single leaf: depth
// 3 gives L/L/leaf.
QByteArray DeepChain(int depth, std::u16string_view text)
{
    DatBytes bytes;
    bytes.Block(1, 1);
    for (int level = 1; level < depth; ++level)
        bytes.Full(0, 1, 2, u"L").Block(1, 1);
    bytes.Full(0, 1, 0, u"leaf").Text(text);
    return bytes.bytes;
}

} // namespace

// Writes two files, runs the command on them and compares its whole output. A line starts with +
// for a record only in B, - for one only in A, and ~ for one whose text differs. A repeated name
// is numbered from its second record on, as in Greeting#2, while an empty name is numbered from
// the first, as in #1.
class TestDiff : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    void diff_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("expected");
        const QByteArray base = Build({});
        // Builds the file of a default Version after one change, so each row names only what
        // differs.
        auto with = [](auto change) {
            Version version;
            change(version);
            return Build(version);
        };
        QTest::newRow("identical") << base << base << u"0 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("text of a repeated name changed")
            << base << with([](Version& v) { v.secondGreeting = u"Hello, again"; })
            << u"~ Captain/Greeting#2\n0 added, 0 removed, 1 changed\n"_qs;
        // Compared by position, the greetings after the new record would differ as well; matched
        // by path, they pair up and one line remains.
        QTest::newRow("record inserted before its siblings")
            << base << with([](Version& v) { v.farewellFirst = true; })
            << u"+ Captain/Farewell\n1 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("name repeated once more")
            << base << with([](Version& v) { v.thirdGreeting = true; })
            << u"+ Captain/Greeting#3\n1 added, 0 removed, 0 changed\n"_qs;
        QTest::newRow("second empty name") << base << with([](Version& v) { v.secondNameless = true; })
                                           << u"+ Items/#2\n1 added, 0 removed, 0 changed\n"_qs;
        // The branch counts as a record along with the two inside it, which makes 3 removed.
        QTest::newRow("branch removed with its records")
            << base << with([](Version& v) { v.items = false; })
            << u"- Items\n- Items/#1\n- Items/Artifacts\n0 added, 3 removed, 0 changed\n"_qs;
        // Only A lacks Items, so the branch and its two records are additions next to Farewell: 1
        // + 3 = 4, listed in the order of B.
        QTest::newRow("removed and added in one go")
            << with([](Version& v) { v.items = false; }) << with([](Version& v) { v.farewellFirst = true; })
            << u"+ Captain/Farewell\n+ Items\n+ Items/#1\n+ Items/Artifacts\n4 added, 0 removed, 0 changed\n"_qs;
        // Deep enough that handling each level by a recursive call would need 100000 stack frames
        // at once. The expected path repeats "L/" 99999 times.
        const int depth = 100000;
        QTest::newRow("100000 levels deep")
            << DeepChain(depth, u"old") << DeepChain(depth, u"new")
            << u"~ "_qs + u"L/"_qs.repeated(depth - 1) + u"leaf\n0 added, 0 removed, 1 changed\n"_qs;
    }

    void diff()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, expected);
        const QString pathA = Folder().filePath(QStringLiteral("a.dat"));
        const QString pathB = Folder().filePath(QStringLiteral("b.dat"));
        QVERIFY(WriteFile(pathA, a));
        QVERIFY(WriteFile(pathB, b));

        const Run run = Cli({QStringLiteral("diff"), pathA, pathB});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        // Finding differences is not a failure: without --exit-code the command returns 0 either
        // way. With it, 5 means the files differ.
        QCOMPARE(run.exitCode, 0);
        const bool differ = a != b;
        QCOMPARE(Cli({QStringLiteral("diff"), pathA, pathB, QStringLiteral("--exit-code")}).exitCode,
                 differ ? 5 : 0);
    }

    void damagedFileNeedsForce()
    {
        const QString whole = Folder().filePath(QStringLiteral("whole.dat"));
        const QString cut = Folder().filePath(QStringLiteral("cut.dat"));
        QVERIFY(WriteFile(whole, Build({})));
        // Artifacts is the last record written, so dropping 4 bytes cuts into it and leaves the
        // records before it whole. That is why the forced run reports it as changed.
        QVERIFY(WriteFile(cut, Build({}).chopped(4)));

        const Run refused = Cli({QStringLiteral("diff"), whole, cut});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(u"is damaged"_qs), qPrintable(refused.err));
        const Run forced = Cli({QStringLiteral("diff"), whole, cut, QStringLiteral("--force")});
        QCOMPARE(forced.exitCode, 0);
        QVERIFY2(forced.out.contains(u"~ Items/Artifacts\n"_qs), qPrintable(forced.out));
    }
};

QTEST_GUILESS_MAIN(TestDiff)
#include "tst_diff.moc"
