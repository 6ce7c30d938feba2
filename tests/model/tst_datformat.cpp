// The DAT reader and writer on real bytes: the worked example, every record form, round trips.
#include "DatBytes.h"
#include "model/format/Errors.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"
#include "RecordingDisplay.h"

#include <QTest>

#include <limits>
#include <random>

using Bytes = std::vector<uint8_t>;

namespace {

std::unique_ptr<TItem> Read(const Bytes& bytes, size_t window = std::numeric_limits<size_t>::max())
{
    // Says nothing about truncation: a cut input simply gives a smaller tree. A test that cares
    // about it has to use a stream of its own and ask TruncatedAt.
    auto root = std::make_unique<TItem>();
    TMemoryStream stream(bytes, window);
    root->LoadBlock(stream);
    return root;
}

Bytes Write(const TItem& root)
{
    TMemoryStream stream;
    root.SaveBlock(stream);
    return stream.Bytes();
}

QByteArray Hex(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex(' ');
}

// Random trees of every record form, written by the writer itself.
void FillRandom(TItem& root, std::mt19937& random)
{
    // Gives 0 to n - 1, so n must be positive.
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    auto randomText = [&]() {
        std::u16string text;
        // A quarter of the texts are empty outright. The rest take 0 to 11 steps, and as a line
        // break adds two units, a text has at most 22.
        const int length = pick(4) == 0 ? 0 : pick(12);
        for (int i = 0; i < length; ++i) {
            switch (pick(5)) {
            case 0: text += char16_t(0xD800 + pick(0x800)); break; // lone surrogates
            case 1: text += u"\r\n"; break;
            case 2: text += char16_t(0x0410 + pick(64)); break;
            // Gives 1 to 0xFFFE. Zero must not occur, because a zero unit ends a string in the
            // file and the units after it would be read as the next field.
            default: text += char16_t(1 + pick(0xFFFE)); break;
            }
        }
        return text;
    };
    // Half the entries are 1, the kind whose records can hold a nested block; with an even spread
    // most trees would stay flat.
    static const uint8_t kinds[] = {0, 1, 1, 1, 2, 255};
    struct Pending { TItem* item; int depth; };
    // A stack of items whose kind is set but whose children are still to be made. Items at depth 5
    // get none, and a block has at most 4, so the tree stays bounded.
    std::vector<Pending> pending{{&root, 0}};
    root.FBlockKind = kinds[pick(6)];
    while (!pending.empty()) {
        auto [item, depth] = pending.back();
        pending.pop_back();
        const int children = depth > 4 ? 0 : pick(5);
        // A count that disagrees with the children is only written back, never checked.
        item->FCount = children == 0 && pick(3) == 0 ? -pick(1000) - 1 : children;
        for (int i = 0; i < children; ++i) {
            TItem* child = item->AddChild();
            child->FName = randomText();
            if (item->FBlockKind == 1) {
                child->FAttr1 = int32_t(random());
                child->FAttr2 = int32_t(random());
                // Type 2 is forced for a third of the records, as 1 chance in 256 would hardly
                // ever build a nested block.
                child->FItemType = pick(3) == 0 ? 2 : uint8_t(pick(256));
                if (child->FItemType == 2) {
                    child->FBlockKind = kinds[pick(6)];
                    pending.push_back({child, depth + 1});
                    // Such a record has a nested block in place of a text, so it gets no FText.
                    continue;
                }
            } else {
                // In a short record type 2 brings no nested block, so the item is not queued and
                // gets a text like its siblings. The attributes keep their defaults, since short
                // records do not store them.
                child->FItemType = pick(4) == 0 ? 2 : uint8_t(pick(256));
            }
            child->FText = randomText();
        }
    }
}

} // namespace

class TestDatFormat : public QObject {
    Q_OBJECT

private slots:
    void workedExampleReadsIntoTheTree()
    {
        RecordingDisplay display;
        ScopedDisplay bound(display);
        const auto root = Read(ToVector(WorkedExample()));

        QCOMPARE(root->FBlockKind, 1);
        QCOMPARE(root->FCount, 2);
        QCOMPARE(root->Children().size(), 2u);
        const TItem& menu = *root->Children()[0];
        QVERIFY(menu.FName == u"Menu");
        QCOMPARE(menu.FAttr1, 7);
        QCOMPARE(menu.FItemType, 2);
        QCOMPARE(menu.FBlockKind, 0);
        QCOMPARE(menu.FCount, 1);
        QVERIFY(menu.FText.empty());
        const TItem& ok = *menu.Children()[0];
        QVERIFY(ok.FName == u"Ok" && ok.FText == u"Yes");
        QCOMPARE(ok.FBlockKind, 255);
        // Ok is a short record without attribute bytes, so this 1 is the default of FAttr2 and was
        // not read.
        QCOMPARE(ok.FAttr2, 1);
        const TItem& a = *root->Children()[1];
        QVERIFY(a.FName == u"A" && a.FText == u"B");
        QCOMPARE(a.FAttr1, 0);
        QCOMPARE(a.FAttr2, 1);

        // Header 5, Menu 19, nested header 5 and Ok 15 put the end of Ok at 44; A takes 17 more
        // and ends at 61. Nothing is read between the end of Ok, of its block and of Menu, hence
        // three equal positions.
        QCOMPARE(display.positions, (std::vector<int32_t>{44, 44, 44, 61, 61}));
        QCOMPARE(display.dispatches, 5);
    }

    void workedExampleWritesBackWithFiveSteps()
    {
        const auto root = Read(ToVector(WorkedExample()));
        // Bound after the read, so that the five dispatches are those of the writer. Writing ends
        // at position 5, a number of steps, where reading ended at the offset 61.
        RecordingDisplay display;
        ScopedDisplay bound(display);
        display.maximum = 100;
        QCOMPARE(Hex(Write(*root)), Hex(ToVector(WorkedExample())));
        QCOMPARE(display.dispatches, 5);
        QCOMPARE(display.position, 5);
    }

    void recordFormsRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        auto add = [](const char* name, const DatBytes& builder) {
            const Bytes b = ToVector(builder.bytes);
            // The QByteArray constructor copies, which it must, because b ends with this call
            // while the row is used later.
            QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
        };
        add("empty root block", DatBytes().Block(0, 0));
        add("kind 2 means short records", DatBytes().Block(2, 1).Short(5, u"n", u"t"));
        add("kind 255 means short records", DatBytes().Block(255, 1).Short(0, u"", u""));
        // Five bytes in all. The count must come back as -1 and not as the number of children, 0.
        add("negative count reads nothing", DatBytes().Block(1, -1));
        add("short type 2 is a branch with a text", DatBytes().Block(0, 1).Short(2, u"b", u"text"));
        add("type 2 with an empty nested block", DatBytes().Block(1, 1).Full(3, 4, 2, u"b").Block(1, 0));
        add("lone surrogates", DatBytes().Block(0, 1).Short(0, u"\xD800", u"x\xDFFFy"));
        add("extreme attributes", DatBytes().Block(1, 1).Full(INT32_MIN, -1, 255, u"a").Text(u"b"));
    }

    void recordFormsRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        const Bytes input(bytes.begin(), bytes.end());
        const auto root = Read(input);
        QCOMPARE(Hex(Write(*root)), Hex(input));
    }

    void shortTypeTwoHasNoNestedBlock()
    {
        const auto root = Read(ToVector(DatBytes().Block(0, 1).Short(2, u"b", u"text").bytes));
        const TItem& branch = *root->Children()[0];
        QCOMPARE(branch.FItemType, 2);
        QVERIFY(branch.Children().empty());
        QVERIFY(branch.FText == u"text");
    }

    void bytesAfterTheRootBlockAreNotPartOfTheTree()
    {
        Bytes input = ToVector(WorkedExample());
        input.insert(input.end(), {1, 2, 3});
        // 64 bytes go in and 61 come out: the reader stops once the root block's count is met, and
        // the tree keeps no trace of the rest.
        QCOMPARE(Hex(Write(*Read(input))), Hex(ToVector(WorkedExample())));
    }

    void emptyStreamGivesDefaultRoot()
    {
        const auto root = Read({});
        QCOMPARE(root->FBlockKind, 255);
        QCOMPARE(root->FCount, 0);
        // An empty input does not round-trip: the default root is written as a block header of
        // kind 255 and count 0, five bytes.
        QCOMPARE(Hex(Write(*root)), Hex(Bytes{0xFF, 0, 0, 0, 0}));
    }

    // An empty file read whole asks for no bytes before any were fetched (UBSan checks the copy).
    void readingNothingFromAFreshStream()
    {
        TMemoryStream stream;
        char byte = 'x';
        QCOMPARE(stream.Read(&byte, 0), size_t(0));
        QCOMPARE(byte, 'x');
        QVERIFY(!stream.TruncatedAt());
    }

    // A text's length sits in front of its units in one code unit below 0x8000 and in two from
    // there; the longest also outgrow the store's first blocks.
    void longTextsReadAndAssignedKeepEveryUnit_data()
    {
        QTest::addColumn<int>("length");
        for (int length : {0x7FFF, 0x8000, 0x10001, 300'000})
            QTest::newRow(qPrintable(QString::number(length))) << length;
    }

    void longTextsReadAndAssignedKeepEveryUnit()
    {
        QFETCH(int, length);
        std::u16string text(size_t(length), u'\0');
        // Runs from 1 to 0xFFFF and then starts again at 1, so no unit is the zero that would end
        // the string. Neighbouring units differ, which makes a lost or doubled one show.
        for (int i = 0; i < length; ++i)
            text[size_t(i)] = char16_t(1 + i % 0xFFFF);
        const Bytes input = ToVector(DatBytes().Block(0, 2).Short(0, u"a", text).Short(0, text, u"b").bytes);
        // A window of 3 bytes is odd, so two-byte units get split between fetches all through the
        // long text; the other window hands over everything at once.
        for (size_t window : {size_t(3), std::numeric_limits<size_t>::max()}) {
            const auto root = Read(input, window);
            QVERIFY(root->Children()[0]->FText == text);
            QVERIFY(root->Children()[1]->FName == text);
            QCOMPARE(Hex(Write(*root)), Hex(input));
        }
        TItem root;
        // AddChild leaves kind and count to the caller, and the writer puts out both as they
        // stand. The default kind 255 would differ from the input's first byte.
        root.FBlockKind = 0;
        root.FCount = 2;
        TItem& first = *root.AddChild();
        first.FName = u"a";
        first.FText = text;
        TItem& second = *root.AddChild();
        second.FName = text;
        second.FText = u"b";
        // first is still used after a second AddChild, so adding a child must not move the earlier
        // ones.
        QCOMPARE(first.FText.size(), size_t(length));
        QCOMPARE(Hex(Write(root)), Hex(input));
    }

    void blockReadIntoAnItemWithChildrenAppends()
    {
        TItem root;
        for (int round = 0; round < 2; ++round) {
            TMemoryStream stream(ToVector(WorkedExample()));
            root.LoadBlock(stream);
        }
        // Each round adds Menu and A behind what is there, so indices 2 and 3 are the second
        // round's pair and the first pair is left alone.
        QCOMPARE(root.Children().size(), 4u);
        QVERIFY(root.Children()[3]->FText == u"B");
        QVERIFY(root.Children()[2]->Children()[0]->FText == u"Yes");
    }

    void seededRandomTreesRoundTrip()
    {
        // The standard fixes what mt19937 yields for a seed, so a failure repeats. The generator
        // runs on through the rounds, so reaching round 200 means running the 200 before it.
        std::mt19937 random(20261215);
        for (int round = 0; round < 300; ++round) {
            TItem tree;
            FillRandom(tree, random);
            const Bytes bytes = Write(tree);
            // Small fetch windows split fields and code units between fetches.
            for (size_t window : {size_t(1), size_t(3), std::numeric_limits<size_t>::max()}) {
                TMemoryStream stream(bytes, window);
                TItem root;
                root.LoadBlock(stream);
                QVERIFY(!stream.TruncatedAt());
                // Equal bytes alone would not show a reader that went too far or stopped short, so
                // the end position is checked as well.
                QCOMPARE(stream.Position(), int64_t(bytes.size()));
                if (Write(root) != bytes)
                    QFAIL(qPrintable(QStringLiteral("round %1, window %2").arg(round).arg(window)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestDatFormat)
#include "tst_datformat.moc"
