// export --format json and build: every DAT file comes back byte for byte, and a JSON file that
// the DAT format could not store as written is refused before anything is written.
#include "TemporaryFolderTest.h"
#include "CliRun.h"
#include "DatBytes.h"

#include <QStringDecoder>

#include <limits>
#include <optional>

namespace {

// A valid tree of unusual values: the root's three records are a block of kind 2 with two short
// records, a block whose count is -1 and which holds nothing, and an empty block of kind 255. The
// attributes touch both ends of the 32-bit range.
QByteArray OddForms()
{
    return DatBytes()
        .Block(1, 3)
        .Full(-5, std::numeric_limits<int32_t>::max(), 2, u"Kinds")
        .Block(2, 2) // kind 2: short records
        .Short(2, u"Branch", u"a short record of type 2 keeps its text")
        .Short(255, u"", u"")
        .Full(0, 1, 2, u"Negative")
        .Block(1, -1)
        .Full(std::numeric_limits<int32_t>::min(), -1, 2, u"Empty")
        .Block(255, 0)
        .bytes;
}

QByteArray StringsToEscape()
{
    return DatBytes()
        .Block(0, 3)
        .Short(0, u"quote\"back\\slash", u"\t\b\f\x01\x1f\x7f\r\n\n")
        .Short(1, u"\xD800x\xDC00", u"\xFEFF first; pair \U0001F600; reversed \xDC00\xD800; last \xD800")
        .Short(3, u"\u2028", u"Новая")
        .bytes;
}

// Deep enough that a walk with one call per level would overflow the stack.
QByteArray DeepChain(int depth)
{
    DatBytes bytes;
    bytes.Block(1, 1);
    // Each turn writes a branch at this level and the head of the one-record block it holds.
    // DeepChain(3) gives L, another L inside it, and the leaf at depth 3.
    for (int level = 1; level < depth; ++level)
        bytes.Full(0, 1, 2, u"L").Block(1, 1);
    bytes.Full(0, 1, 0, u"leaf").Text(u"bottom");
    return bytes.bytes;
}

// The header is right in every document made here, so a row can break just one thing: top holds
// the root's blockKind and count, records the inside of the list. An empty records gives "[]".
QByteArray Document(const char* top, const char* records)
{
    return QByteArray(R"({"format": "lexorium-dat-json", "version": 1, )") + top + R"(, "records": [)" + records
        + "]}";
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

// Both commands go through Cli, so the tests cover messages, exit codes and the files left behind
// as well as the bytes.
class TestJsonFormat : public TemporaryFolderTest {
    Q_OBJECT

private slots:
    // inJson is a piece of text the export must contain, so a row also shows how its special case
    // is written in JSON.
    void roundTripIsByteExact_data()
    {
        QTest::addColumn<QByteArray>("dat");
        QTest::addColumn<QByteArray>("inJson");
        QTest::newRow("worked example") << WorkedExample() << QByteArray(R"("name": "Menu")");
        QTest::newRow("sample file") << ReadFile(QStringLiteral(LEXORIUM_SAMPLE)) << QByteArray("Greeting");
        // Five zero bytes are a whole tree: a root block with no records.
        QTest::newRow("block without records") << QByteArray(5, '\0') << QByteArray(R"("records": [])");
        // The count -1 has to survive as it is, since 0 would give other bytes back.
        QTest::newRow("odd kinds, counts and attributes") << OddForms() << QByteArray(R"("count": -1)");
        QTest::newRow("strings JSON escapes") << StringsToEscape()
                                              << QByteArray(R"("name": "\ud800x\udc00")");
        // The records form a flat list with a depth number, so the JSON itself does not nest
        // 200000 levels.
        QTest::newRow("200000 levels deep") << DeepChain(200000) << QByteArray(R"("depth": 200000)");
    }

    void roundTripIsByteExact()
    {
        QFETCH(QByteArray, dat);
        QFETCH(QByteArray, inJson);
        const QString in = Folder().filePath(QStringLiteral("in.dat"));
        const QString json = Folder().filePath(QStringLiteral("tree.json"));
        const QString back = Folder().filePath(QStringLiteral("back.dat"));
        QVERIFY(WriteFile(in, dat));

        const Run exported = Cli({QStringLiteral("export"), in, QStringLiteral("--format"), QStringLiteral("json"),
                                  QStringLiteral("-o"), json});
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.exitCode, 0);
        const QByteArray text = ReadFile(json);
        QVERIFY(IsUtf8(text));
        QVERIFY2(text.contains(inJson), inJson.constData());

        const Run built = Cli({QStringLiteral("build"), json, QStringLiteral("-o"), back});
        QCOMPARE(built.err, QString());
        QCOMPARE(built.exitCode, 0);
        QVERIFY(ReadFile(back) == dat);
    }

    // A row breaks one rule and gives a part of the message that names the place; records are
    // counted from 0 in list order, so records[1] is the second.
    void buildRefuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        const char* one = R"("blockKind": 1, "count": 1)";
        QTest::newRow("not JSON") << QByteArray("{\"format\":\n  \"lexorium-dat-json\",") << u"line 2: not valid JSON"_qs;
        QTest::newRow("another format")
            << QByteArray(R"({"format": "other", "version": 1, "blockKind": 1, "count": 0, "records": []})")
            << u"format: expected \"lexorium-dat-json\""_qs;
        QTest::newRow("newer version")
            << QByteArray(R"({"format": "lexorium-dat-json", "version": 2, "blockKind": 1, "count": 0, "records": []})")
            << u"version: expected 1"_qs;
        // With no records the document's single "[]" is the list itself, so replace turns just
        // that into an object.
        QTest::newRow("records not a list") << Document(R"("blockKind": 1, "count": 0)", "").replace("[]", "{}")
                                            << u"records: expected an array"_qs;
        QTest::newRow("unknown field")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t", "txt": "x"})")
            << u"records[0]: unknown field \"txt\""_qs;
        QTest::newRow("missing field")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[0]: the field \"attr2\" is missing"_qs;
        // After a record of depth 1 the next may have depth 2 at most; 3 has no parent.
        QTest::newRow("depth skips a level")
            << Document(one, R"({"depth": 1, "type": 2, "attr1": 0, "attr2": 1, "blockKind": 1, "count": 1, "name": "b", "text": ""},
                                {"depth": 3, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[1].depth: a record can be at most one level deeper"_qs;
        // records[0] has type 0 and stores a text, so it has no block that a record of depth 2
        // could be in.
        QTest::newRow("record inside a leaf")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"},
                                {"depth": 2, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[1].depth: it would lie inside records[0]"_qs;
        // The file would announce two records and hold one. A negative count with no records, as
        // in OddForms, is accepted.
        QTest::newRow("count disagrees with the records")
            << Document(R"("blockKind": 1, "count": 2)", R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"the top level: count is 2 but 1 records follow"_qs;
        // In a block of kind 0 the records are short and have no place for attributes, so attr1 7
        // would be lost.
        QTest::newRow("short record with attributes")
            << Document(R"("blockKind": 0, "count": 1)", R"({"depth": 1, "type": 0, "attr1": 7, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[0]: a short record"_qs;
        QTest::newRow("full record of type 2 with a text")
            << Document(one, R"({"depth": 1, "type": 2, "attr1": 0, "attr2": 1, "blockKind": 1, "count": 0, "name": "b", "text": "t"})")
            << u"records[0].text: a full record of type 2 stores a block instead of a text"_qs;
        // The leaves in the other rows carry blockKind 255 with count 0; a 1 here asks for a block
        // that a leaf could not store.
        QTest::newRow("leaf with a block")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 1, "count": 0, "name": "n", "text": "t"})")
            << u"records[0]: only a full record of type 2 holds a block"_qs;
        QTest::newRow("U+0000 in a name")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "a\u0000b", "text": "t"})")
            << u"records[0].name: U+0000 cannot be stored"_qs;
        QTest::newRow("type beyond a byte")
            << Document(one, R"({"depth": 1, "type": 256, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[0].type: expected an integer from 0 to 255"_qs;
        QTest::newRow("fraction")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 1.5, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[0].attr1: expected an integer"_qs;
        // 2147483648 is one above the largest 32-bit value, which OddForms stores successfully.
        QTest::newRow("attribute beyond 32 bits")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 2147483648, "blockKind": 255, "count": 0, "name": "n", "text": "t"})")
            << u"records[0].attr2: expected an integer from -2147483648 to 2147483647"_qs;
        QTest::newRow("text not a string")
            << Document(one, R"({"depth": 1, "type": 0, "attr1": 0, "attr2": 1, "blockKind": 255, "count": 0, "name": "n", "text": 5})")
            << u"records[0].text: expected a string"_qs;
    }

    // A refused build leaves OUT as it was and nothing else behind.
    void buildRefuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        const QString in = Folder().filePath(QStringLiteral("tree.json"));
        const QString out = Folder().filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, json));
        // OUT exists beforehand, so a build that opened it too early would be seen by the lost
        // "previous".
        QVERIFY(WriteFile(out, "previous"));

        const Run run = Cli({QStringLiteral("build"), in, QStringLiteral("-o"), out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(in + QStringLiteral(": ") + message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(ReadFile(out), QByteArray("previous"));
        // The two files are tree.json and out.dat; a third would be a leftover of the refused
        // build.
        QCOMPARE(QDir(Folder().path()).entryList(QDir::Files).size(), 2);
    }

    void exportNeedsASoundFile()
    {
        const QString in = Folder().filePath(QStringLiteral("cut.dat"));
        const QString out = Folder().filePath(QStringLiteral("tree.json"));
        // The worked example is 61 bytes long; cut to 50, its data ends at offset 50, which the
        // message must name.
        QVERIFY(WriteFile(in, WorkedExample().left(50)));
        const Run run = Cli({QStringLiteral("export"), in, QStringLiteral("--format"), QStringLiteral("json"),
                             QStringLiteral("-o"), out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"the file is damaged, its data ends at offset 50"_qs), qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
    }

    // The bytes after the root block are not part of the tree: the export says so and leaves them out.
    void bytesAfterTheTreeAreNamed()
    {
        const QString in = Folder().filePath(QStringLiteral("tail.dat"));
        const QString json = Folder().filePath(QStringLiteral("tree.json"));
        const QString back = Folder().filePath(QStringLiteral("back.dat"));
        QVERIFY(WriteFile(in, WorkedExample() + "abc"));
        const Run run = Cli({QStringLiteral("export"), in, QStringLiteral("--format"), QStringLiteral("json"),
                             QStringLiteral("-o"), json});
        // Extra bytes are a warning, not an error: the text goes to standard error and the exit
        // code stays 0.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(u"the 3 bytes after the tree (from offset 61)"_qs), qPrintable(run.err));
        QCOMPARE(Cli({QStringLiteral("build"), json, QStringLiteral("-o"), back}).exitCode, 0);
        // The tree alone comes back, 61 bytes without "abc".
        QCOMPARE(ReadFile(back), WorkedExample());
    }
};

QTEST_GUILESS_MAIN(TestJsonFormat)
#include "tst_jsonformat.moc"
