// The reader on damaged and hostile bytes: it always ends, stops at the end of the data and says where.
#include "DatBytes.h"
#include "model/format/Errors.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <limits>

using Bytes = std::vector<uint8_t>;

namespace {

// A stream whose data starts at a given offset, standing in for the far end of a huge file.
class FarStream final : public TStream {
public:
    FarStream(Bytes data, int64_t start)
        : fData(std::move(data))
        , fStart(start)
    {
        // Runs once both members are set and puts the position on the first byte held. An offset
        // before fStart has no data behind it, so a load begun there would look like one of an
        // empty file.
        Seek(start);
    }

protected:
    std::span<const uint8_t> FetchAt(int64_t offset) override
    {
        // Stream offsets are absolute, the index counts from fStart: with a start of 100 and 10
        // bytes, offset 103 gives index 3 and the 7 bytes left. Outside the data the span is
        // empty, which is how the reader learns that the data has ended. The span points into
        // fData, so it must not outlive the stream.
        const int64_t index = offset - fStart;
        if (index < 0 || index >= int64_t(fData.size()))
            return {};
        return {fData.data() + index, fData.size() - size_t(index)};
    }
    void WriteSink(const uint8_t*, size_t) override {}

private:
    Bytes fData;
    int64_t fStart;
};

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

private slots:
    void everyTruncationOfTheWorkedExampleIsReported()
    {
        const Bytes whole = ToVector(WorkedExample());
        // Lengths 0 to 60 of the 61 bytes, so the cuts fall inside fields, between fields and
        // between records. The reported offset must be the length itself, not the start of the
        // field that was cut.
        for (size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + qsizetype(length));
            TMemoryStream stream(cut);
            TItem root;
            root.LoadBlock(stream);
            QVERIFY2(stream.TruncatedAt().has_value(), qPrintable(QString::number(length)));
            QCOMPARE(*stream.TruncatedAt(), int64_t(length));
            // Root, Menu, Ok and A make 4. A cut may lose records but must not add one.
            QVERIFY(root.CountItems() <= 4);
        }
        TMemoryStream stream(whole);
        TItem root;
        root.LoadBlock(stream);
        QVERIFY(!stream.TruncatedAt());
    }

    void cutFieldKeepsItsHighBytes()
    {
        // Two bytes of a count: they become its low-order bytes, the rest keeps the default 0.
        TMemoryStream stream(Bytes{0x01, 0x34, 0x12});
        TItem root;
        root.LoadBlock(stream);
        QCOMPARE(root.FBlockKind, 1);
        // The low byte comes first: 0x34 and 0x12 give 4660. The count stays as read although no
        // record follows it.
        QCOMPARE(root.FCount, 0x1234);
        QVERIFY(root.Children().empty());
    }

    void stringCutAfterAnOddByteEndsThere()
    {
        // 5 bytes of block header, 1 of type and 6 for the name with its closing zero unit, then
        // one byte, half of the text's first unit. That half is dropped instead of becoming a
        // character.
        TMemoryStream stream(ToVector(DatBytes().Block(0, 1).Byte(0).Text(u"ab").Byte(u'c').bytes));
        TItem root;
        root.LoadBlock(stream);
        QVERIFY(stream.TruncatedAt());
        QCOMPARE(root.Children().size(), 1u);
        QVERIFY(root.Children()[0]->FName == u"ab");
        QVERIFY(root.Children()[0]->FText.empty());
    }

    void hugeCountInATinyFileCreatesNoPhantomRecords()
    {
        // Header 5, type 1 and name 4 end the data at offset 10, where the record's text should
        // begin. The record keeps its name, and none of the other 2147483646 promised by the count
        // is created.
        TMemoryStream stream(ToVector(DatBytes().Block(0, std::numeric_limits<int32_t>::max()).Byte(0).Text(u"a").bytes));
        TItem root;
        root.LoadBlock(stream);
        QCOMPARE(root.FCount, std::numeric_limits<int32_t>::max());
        QCOMPARE(root.Children().size(), 1u);
        QCOMPARE(*stream.TruncatedAt(), int64_t(10));
    }

    void millionLevelsLoadWriteAndDestroy()
    {
        constexpr int depth = 1'000'000;
        DatBytes builder;
        builder.Block(1, 1);
        // Type 2 in a block of kind 1 is followed by a nested block, so every record holds the
        // next one. The deepest block has count 0 and closes the chain.
        for (int level = 0; level < depth; ++level)
            builder.Full(level, 1, 2, u"").Block(1, level + 1 < depth ? 1 : 0);
        // From here on each step meets a chain a million items deep, where one stack frame per
        // level could exhaust the stack. A walk added to TItem has to keep its pending items on
        // the heap to pass.
        auto root = std::make_unique<TItem>();
        TMemoryStream in(ToVector(builder.bytes));
        root->LoadBlock(in);
        QVERIFY(!in.TruncatedAt());
        QCOMPARE(root->CountItems(), depth + 1);
        QVERIFY(root->CombinedText().empty());
        uint32_t count = 0;
        QVERIFY(!root->Search(u"X", count));
        root->SetFound(false);
        TMemoryStream out;
        root->SaveBlock(out);
        QVERIFY(out.Bytes() == ToVector(builder.bytes));
        root.reset();
    }

    void positionBeyondSignedThirtyTwoBitsIsARangeError_data()
    {
        QTest::addColumn<int64_t>("start");
        QTest::addColumn<bool>("fails");
        const int64_t limit = std::numeric_limits<int32_t>::max();
        // The empty block is 5 bytes long. Started at limit - 5 it ends at 2147483647, which still
        // fits; started one byte later it ends at 2147483648 and must raise.
        QTest::newRow("ends at the limit") << limit - 5 << false;
        QTest::newRow("ends one past the limit") << limit - 4 << true;
    }

    void positionBeyondSignedThirtyTwoBitsIsARangeError()
    {
        QFETCH(int64_t, start);
        QFETCH(bool, fails);
        FarStream stream(ToVector(DatBytes().Block(0, 0).bytes), start);
        TItem root;
        bool raised = false;
        try {
            root.LoadBlock(stream);
        } catch (const RangeError& error) {
            raised = true;
            QCOMPARE(QByteArray(error.what()), QByteArray("Range check error"));
        }
        QCOMPARE(raised, fails);
    }

    // The error comes after the first record of a nested block: what was read stays in the tree.
    void recordsReadBeforeARangeErrorStay()
    {
        const QByteArray bytes =
            DatBytes().Block(1, 1).Branch(u"b").Block(0, 2).Short(0, u"x", u"y").Short(0, u"", u"").bytes;
        // The last record is a type byte and two empty strings of 2 bytes, 5 in all. What precedes
        // it is 5 + 13 + 5 + 9 = 32 bytes.
        const int64_t firstRecordEnd = bytes.size() - 5;
        // Places the end of the first nested record at 2147483648, one past the limit, so the
        // error comes with that record already filled in and the second one unread.
        FarStream stream(ToVector(bytes), std::numeric_limits<int32_t>::max() - firstRecordEnd + 1);
        TItem root;
        QVERIFY_THROWS_EXCEPTION(RangeError, root.LoadBlock(stream));
        QCOMPARE(root.Children().size(), 1u);
        const TItem& branch = *root.Children()[0];
        QVERIFY(branch.FName == u"b");
        QCOMPARE(branch.Children().size(), 1u);
        QVERIFY(branch.Children()[0]->FText == u"y");
    }
};

QTEST_APPLESS_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
