// The combined text read in place: its lines and ranges against the text pane holding the
// combined text, and the index that grows one item at a time.
#include "model/format/Errors.h"
#include "model/tree/CombinedTextSource.h"
#include "TextTree.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks a combined text read line by line and by ranges against what the text pane holds for the
// same tree. One table of trees serves three tests: MakeTree builds the tree, PaneText gives the
// reference, and Indexed gives a source that has taken in all items. The tests of growth call
// IndexNext themselves, one item at a time, to see the states in between. Each test declares its
// tree before the source that reads it, so the tree is destroyed last.
QString ToQ(std::u16string_view text)
{
    return ToQString(text);
}

// Line breaks written out, for readable failures.
QString Escaped(QString text)
{
    return text.replace(u"\r"_s, u"\\r"_s).replace(u"\n"_s, u"\\n"_s);
}

// The loop body is empty because IndexNext does the work in the condition: it returns true for
// each item taken in and false once none is left. The caller keeps top alive as long as the
// source.
std::unique_ptr<CombinedTextSource> Indexed(const TItem& top)
{
    auto source = std::make_unique<CombinedTextSource>(top);
    while (source->IndexNext()) {
    }
    return source;
}

// Lines of every break kind, far more than one index checkpoint covers.
std::u16string ManyLines()
{
    static constexpr std::u16string_view kBreaks[] = {u"\r\n", u"\r", u"\n", u"\u2029"};
    std::u16string text;
    for (int i = 0; i < 100; ++i)
        text += u"line " + ToUtf16(QString::number(i)) + std::u16string(kBreaks[i % 4]);
    return text + u"tail";
}

// Offsets into the pane's text where each line starts.
std::vector<qsizetype> LineStarts(const QStringList& lines)
{
    std::vector<qsizetype> starts;
    qsizetype start = 0;
    for (const QString& line : lines) {
        starts.push_back(start);
        // The 2 is the CR LF that PaneText puts between blocks. Lines "ab", "" and "c" start at 0,
        // 4 and 6.
        start += line.size() + 2;
    }
    return starts;
}

} // namespace

class TestCombinedTextSource : public QObject {
    Q_OBJECT

private slots:
    void trees_data();
    // Qt Test looks for a table under the test's own name plus _data, so each test sharing the
    // trees needs its own forwarder.
    void lines_data() { trees_data(); }
    void lines();
    void ranges_data() { trees_data(); }
    void ranges();
    void indexGrowsByItems_data() { trees_data(); }
    void indexGrowsByItems();
    void lineOutOfRange();
};

void TestCombinedTextSource::trees_data()
{
    QTest::addColumn<TextNode>("tree");
    QTest::newRow("no children, own text") << TextNode{u"own", {}};
    QTest::newRow("worked example")
        << TextNode{u"", {{u"", {{u"Yes", {}}}}, {u"B", {}}}};
    QTest::newRow("empty texts") << TextNode{u"", {{u"", {}}, {u"", {{u"", {}}}}}};
    QTest::newRow("CR LF") << TextNode{u"", {{u"a\r\nb", {}}}};
    QTest::newRow("lone CR") << TextNode{u"", {{u"a\rb", {}}, {u"c", {}}}};
    QTest::newRow("lone LF") << TextNode{u"", {{u"a\nb", {}}}};
    QTest::newRow("LF CR is two breaks") << TextNode{u"", {{u"a\n\rb", {}}}};
    QTest::newRow("breaks at both ends") << TextNode{u"", {{u"\na\r", {}}, {u"\r\n", {}}}};
    QTest::newRow("only breaks") << TextNode{u"", {{u"\r\r\n\n\r", {}}, {u"\n", {}}}};
    QTest::newRow("U+2028 stays in its line") << TextNode{u"", {{u"a\u2028b", {}}}};
    // U+FDD0 and U+FDD1 are the characters a Qt text document uses internally for the start and
    // end of a frame. This one text makes four lines: a, b, c and d.
    QTest::newRow("U+2029 and frame marks break")
        << TextNode{u"", {{u"a\u2029b\ufdd0c\ufdd1d", {}}}};
    // The emoji takes two UTF-16 units, so this line is 6 long: columns count units, not visible
    // characters.
    QTest::newRow("special spaces kept") << TextNode{u"", {{u"\u00a0x\ty\U0001F600", {}}}};
    QTest::newRow("nested branches")
        << TextNode{u"top", {{u"branch", {{u"", {{u"deep", {}}, {u"", {}}}}, {u"leaf", {}}}},
                             {u"", {{u"x\ny", {}}}},
                             {u"last", {}}}};
    QTest::newRow("one text of many lines") << TextNode{u"", {{ManyLines(), {}}, {u"after", {}}}};
    QTest::newRow("many items") << Leaves(300);
}

void TestCombinedTextSource::lines()
{
    QFETCH(TextNode, tree);
    const std::unique_ptr<TItem> top = MakeTree(tree);
    const QStringList pane = PaneText(*top).split(u"\r\n"_s);
    const auto source = Indexed(*top);

    QStringList lines;
    for (int64_t line = 0; line < source->LineCount(); ++line)
        lines << ToQ(source->Line(line));
    QCOMPARE(lines, pane);
}

void TestCombinedTextSource::ranges()
{
    QFETCH(TextNode, tree);
    const std::unique_ptr<TItem> top = MakeTree(tree);
    const QString pane = PaneText(*top);
    const QStringList paneLines = pane.split(u"\r\n"_s);
    const std::vector<qsizetype> starts = LineStarts(paneLines);
    const auto source = Indexed(*top);

    // Line starts, ends, a column inside and one past the end, on every line or a sample.
    std::vector<TextPosition> positions;
    // Every pair of positions is compared, so the work grows with the square of the lines sampled.
    // Leaves(300) has 601 lines; step 37 picks 17 of them, giving 69 positions and 4761 pairs
    // instead of millions. The step is odd, so the sample takes in both item lines and the empty
    // lines between them.
    const int64_t lineStep = paneLines.size() > 40 ? 37 : 1;
    for (int64_t line = 0; line < paneLines.size(); line += lineStep) {
        const auto length = size_t(paneLines[line].size());
        for (size_t column : {size_t(0), std::min<size_t>(1, length), length, length + 3})
            positions.push_back({line, column});
    }
    // The step can jump over the last line, so its start is added by hand; on short texts it is
    // merely a duplicate.
    positions.push_back({int64_t(paneLines.size()) - 1, 0});
    const auto offset = [&](TextPosition position) {
        // A column past the end counts as the end of its line. With lines "a" and "b" starting at
        // 0 and 3, position (1,4) becomes 3 + 1 = 4.
        return starts[size_t(position.line)]
            + qsizetype(std::min<size_t>(position.column, paneLines[position.line].size()));
    };
    for (const TextPosition& from : positions) {
        for (const TextPosition& to : positions) {
            // Text accepts its two ends in either order, but mid needs a start and a length, so
            // only the expected side is sorted.
            const TextPosition first = std::min(from, to);
            const TextPosition second = std::max(from, to);
            const QString expected = pane.mid(offset(first), offset(second) - offset(first));
            const QString text = ToQ(source->Text(from, to));
            // A plain comparison lets the message name the failing pair. The two texts are filled
            // in by a single arg call, so a percent sign in the first is not taken for a place
            // marker.
            if (text != expected)
                QFAIL(qPrintable(u"(%1,%2)-(%3,%4): \"%5\", expected \"%6\""_s
                                     .arg(from.line).arg(from.column).arg(to.line).arg(to.column)
                                     .arg(Escaped(text), Escaped(expected))));
        }
    }
}

void TestCombinedTextSource::indexGrowsByItems()
{
    QFETCH(TextNode, tree);
    const std::unique_ptr<TItem> top = MakeTree(tree);
    const auto complete = Indexed(*top);

    // One call per item; the lines known at each moment are the first lines of the whole.
    CombinedTextSource source(*top);
    int32_t calls = 0;
    int64_t known = 0;
    while (!source.Complete()) {
        QVERIFY(source.IndexNext());
        ++calls;
        QVERIFY(source.LineCount() >= known);
        // known carries over between calls, so each line is compared once, as soon as it is
        // counted. A line whose text could still change must therefore not be counted yet.
        for (; known < source.LineCount(); ++known)
            QCOMPARE(source.Line(known), complete->Line(known));
    }
    QVERIFY(!source.IndexNext());
    QCOMPARE(calls, top->CountItems());
    QCOMPARE(source.LineCount(), complete->LineCount());
}

void TestCombinedTextSource::lineOutOfRange()
{
    const std::unique_ptr<TItem> top = MakeTree({u"", {{u"a", {}}, {u"b", {}}}});
    CombinedTextSource source(*top);
    // The first call takes the top item, whose text is empty, and the second takes "a".
    source.IndexNext();
    source.IndexNext();
    // "a" is known, with its separator line; not yet the empty line after the last break.
    QCOMPARE(source.LineCount(), 2);
    QVERIFY_THROWS_EXCEPTION(RangeError, source.Line(2));
    QVERIFY_THROWS_EXCEPTION(RangeError, source.Line(-1));
    source.IndexNext();
    QCOMPARE(source.LineCount(), 5);
    QCOMPARE(source.Line(4), u"");
    QVERIFY_THROWS_EXCEPTION(RangeError, source.Line(5));
}

QTEST_MAIN(TestCombinedTextSource)
#include "tst_combinedtextsource.moc"
