// The read-only view of a combined text: the first screen while the index grows, shows that
// overtake one another, selecting with the mouse, copying, and scrolling by keys.
#include "progress/Progress.h"
#include "progress/ProgressDisplay.h"
#include "RecordingDisplay.h"
#include "TextTree.h"
#include "ui/views/TCombinedTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Drives a real view with key and mouse events and reads the outcome from the clipboard, the
// scroll bar, Lines and PositionAt. Each test gets a new view and a clipboard holding a known
// marker, so a copy that did nothing can be told from one that did. For long work a test binds an
// ActingDisplay: its ProcessEvents runs at each progress report, while Show or the copy is still
// on the stack, and there the test can look at the view, clear it or start another show.
// TextPosition is made a metatype so that the tables can hold it.
Q_DECLARE_METATYPE(TextPosition)

namespace {

const QString kUntouched = u"untouched"_s;
// The pane's document margin around the text.
constexpr int kMargin = 4;

// A display that delivers Qt's posted events at each report, as the window's does, and lets
// the test act there.
class ActingDisplay final : public ProgressDisplay {
public:
    int32_t Position() const override { return position; }
    int32_t Maximum() const override { return maximum; }
    void SetRange(int32_t value) override { maximum = value; }
    void SetPosition(int32_t value) override { position = value; }
    void SetStatusText(std::u16string_view text) override { status = text; }
    void ProcessEvents() override
    {
        // Counted before act runs, so act sees the number of the current report, starting at 1.
        ++dispatches;
        // Posted events go out before act, so a paint caused by the step just reported is already
        // counted when act looks.
        QCoreApplication::sendPostedEvents();
        // Tests may leave act empty, and calling an empty std::function throws.
        if (act)
            act();
    }

    int32_t maximum = 0;
    int32_t position = 0;
    std::u16string status;
    int dispatches = 0;
    std::function<void()> act;
};

// Counts paint events on their way to a widget. The filter returns false, so the widget still
// receives them and paints as usual.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestCombinedTextView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstScreenWhileIndexing();
    void showOvertaken_data();
    void showOvertaken();
    void mouseSelection_data();
    void mouseSelection();
    void doubleClickSelectsAWord_data();
    void doubleClickSelectsAWord();
    void selectAllCopiesThePaneText_data();
    void selectAllCopiesThePaneText();
    void longCopyReportsProgress_data();
    void longCopyReportsProgress();
    void scrollKeys_data();
    void scrollKeys();
    void endShowsTheLastLine();
    void longLineWrapsAndScrollsWithin();
    void fontChangeLaysOutAgain();
    void narrowerWrapsSooner();
    void clearEmpties();

private:
    // For tests where the show has to finish. showOvertaken calls the view itself, since there
    // false is the expected answer.
    void Show(const TItem& top) { QVERIFY(view->Show(top)); }
    // Mouse events go to the viewport, the child of the scroll area that receives them; key events
    // go to the view itself.
    QWidget* Viewport() const { return view->viewport(); }
    // The point of a column of a one-row line, for lines of one row each from the top.
    QPoint PointOf(int64_t line, const QString& text, int column) const
    {
        const QFontMetrics metrics = view->fontMetrics();
        return {kMargin + metrics.horizontalAdvance(text.left(column)),
                kMargin + int(line) * metrics.lineSpacing() + metrics.lineSpacing() / 2};
    }
    // Selects the whole viewport with the mouse and copies it.
    QString CopyScreen()
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseMove(Viewport(), Viewport()->rect().bottomRight());
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Viewport()->rect().bottomRight());
        CopyKey();
        return Clipboard();
    }
    void CopyKey() { QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier); }
    void SelectAllKey() { QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier); }

    std::unique_ptr<TCombinedTextView> view;
};

void TestCombinedTextView::init()
{
    view = std::make_unique<TCombinedTextView>(nullptr);
    view->resize(300, 200);
    view->show();
    // Painting starts only once the window is exposed, and the tests that count paints or look at
    // the layout depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // The clipboard outlives the view, so text copied by one test would otherwise still be there
    // for the next.
    QGuiApplication::clipboard()->setText(kUntouched);
}

void TestCombinedTextView::cleanup()
{
    view.reset();
}

void TestCombinedTextView::firstScreenWhileIndexing()
{
    const std::unique_ptr<TItem> top = MakeTree(Leaves(2000));
    ActingDisplay display;
    const ScopedDisplay bound(display);
    PaintCounter painted(Viewport());
    int firstPaintAt = 0;
    int midwayMaximum = 0;
    display.act = [&] {
        // Zero means no paint seen yet, so only the first report after a paint is recorded.
        if (painted.paints > 0 && firstPaintAt == 0)
            firstPaintAt = display.dispatches;
        // 2000 leaves and the top make 2001 reports, so report 1000 falls about halfway.
        if (display.dispatches == 1000)
            midwayMaximum = view->verticalScrollBar()->maximum();
    };
    // Delivers what is left over from showing the window in init, so that after the reset below
    // the counter sees only paints made during Show.
    QCoreApplication::processEvents();
    painted.paints = 0;
    StartProgress(top->CountItems(), u"Идет сборка текста, подождите...");

    Show(*top);

    // One step per item, as CombinedText takes; the first screen painted a few items in.
    QCOMPARE(display.dispatches, top->CountItems());
    // Position runs one behind the number of reports: after 2001 of them it stands at 2000.
    QCOMPARE(display.position, top->CountItems() - 1);
    // A limit rather than an exact number, because how many items fill the first screen depends on
    // the font.
    QVERIFY2(firstPaintAt > 0 && firstPaintAt < 50, qPrintable(QString::number(firstPaintAt)));
    // The scroll bar covers the lines known, then all of them.
    QVERIFY(midwayMaximum > 0);
    QVERIFY(midwayMaximum < view->verticalScrollBar()->maximum());
}

void TestCombinedTextView::showOvertaken_data()
{
    QTest::addColumn<bool>("showAnother");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another show") << true << u"other\r\n\r\n"_s;
    QTest::newRow("clear") << false << QString();
}

void TestCombinedTextView::showOvertaken()
{
    QFETCH(bool, showAnother);
    QFETCH(QString, shown);
    // Not const, unlike the other tree, because the "clear" row destroys it in the middle of the
    // show.
    std::unique_ptr<TItem> first = MakeTree(Leaves(50, u"first"));
    const std::unique_ptr<TItem> other = MakeTree({u"", {{u"other", {}}}});
    const TItem& firstTop = *first;
    ActingDisplay display;
    const ScopedDisplay bound(display);
    bool acted = false;
    bool innerShown = false;
    display.act = [&] {
        // Waits for the tenth report, so the show is well under way with most of its 51 items to
        // come. The flag is set before acting, because any report made by the inner Show lands
        // here again and would otherwise start yet another show.
        if (display.dispatches < 10 || std::exchange(acted, true))
            return;
        if (showAnother) {
            innerShown = view->Show(*other);
        } else {
            // As a load does: the view first, then the tree.
            view->Clear();
            // The tree is gone when act returns, so the outer Show must not read it again after
            // the clear.
            first.reset();
        }
    };

    // The overtaken show returns false, while the inner one returns true for itself.
    QVERIFY(!view->Show(firstTop));

    QCOMPARE(innerShown, showAnother);
    QCOMPARE(view->Lines(), shown);
}

void TestCombinedTextView::mouseSelection_data()
{
    QTest::addColumn<TextPosition>("press");
    QTest::addColumn<TextPosition>("drag");
    QTest::addColumn<TextPosition>("shiftClick");
    QTest::addColumn<QString>("copied");
    // Lines: Alpha, "", Beta, Gamma, "", "".
    const TextPosition none{-1, 0};
    QTest::newRow("down") << TextPosition{0, 1} << TextPosition{3, 2} << none
                          << u"lpha\r\n\r\nBeta\r\nGa"_s;
    // The same two positions as "down" in reverse order; the copied text still runs from top to
    // bottom.
    QTest::newRow("up") << TextPosition{3, 2} << TextPosition{0, 1} << none
                        << u"lpha\r\n\r\nBeta\r\nGa"_s;
    QTest::newRow("within a line") << TextPosition{2, 1} << TextPosition{2, 3} << none << u"et"_s;
    // From column 3 of "Gamma" to the last line: "ma", then one break to the separator line and
    // one to the line after it.
    QTest::newRow("to the empty last line") << TextPosition{3, 3} << TextPosition{5, 0} << none
                                            << u"ma\r\n\r\n"_s;
    QTest::newRow("shift+click extends") << TextPosition{0, 1} << none << TextPosition{2, 4}
                                         << u"lpha\r\n\r\nBeta"_s;
    // With nothing selected the copy leaves the clipboard alone, so the marker from init is still
    // there.
    QTest::newRow("a click selects nothing") << TextPosition{0, 1} << none << none << kUntouched;

}

void TestCombinedTextView::mouseSelection()
{
    QFETCH(TextPosition, press);
    QFETCH(TextPosition, drag);
    QFETCH(TextPosition, shiftClick);
    QFETCH(QString, copied);
    // The view's lines for the tree below: each item is followed by an empty line, "Beta\nGamma"
    // makes two lines, and the last break leaves one more empty line. The rows give their
    // positions in these lines.
    const QStringList lines = {u"Alpha"_s, {}, u"Beta"_s, u"Gamma"_s, {}, {}};
    const auto point = [&](TextPosition position) {
        return PointOf(position.line, lines[position.line], int(position.column));
    };
    const std::unique_ptr<TItem> top = MakeTree({u"", {{u"Alpha", {}}, {u"Beta\nGamma", {}}}});
    Show(*top);

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, point(press));
    if (drag.line >= 0) {
        QTest::mouseMove(Viewport(), point(drag));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, point(drag));
    } else {
        // Without a drag the button is released where it was pressed. This selects nothing but
        // leaves the starting point for a shift+click.
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, point(press));
    }
    if (shiftClick.line >= 0)
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, point(shiftClick));
    CopyKey();

    QCOMPARE(Clipboard(), copied);
}

void TestCombinedTextView::doubleClickSelectsAWord_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("copied");
    QTest::newRow("inside") << 2 << u"quick"_s;
    QTest::newRow("first letter") << 0 << u"quick"_s;
    QTest::newRow("last letter") << 4 << u"quick"_s;
    // Character 5 is the blank between the two words; a double click there selects the blank
    // alone.
    QTest::newRow("blank") << 5 << u" "_s;
}

void TestCombinedTextView::doubleClickSelectsAWord()
{
    QFETCH(int, character);
    QFETCH(QString, copied);
    const QString line = u"quick brown"_s;
    const std::unique_ptr<TItem> top = MakeTree({u"", {{ToUtf16(line), {}}}});
    Show(*top);

    // The middle of the character.
    const int half = view->fontMetrics().horizontalAdvance(line[character]) / 2;
    // PointOf gives the left edge, which the character shares with its neighbour; half its width
    // further on, the click clearly falls inside it.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {},
                       PointOf(0, line, character) + QPoint(half, 0));
    CopyKey();

    QCOMPARE(Clipboard(), copied);
}

void TestCombinedTextView::selectAllCopiesThePaneText_data()
{
    QTest::addColumn<TextNode>("tree");
    QTest::newRow("breaks of every kind")
        << TextNode{u"own", {{u"a\rb", {}}, {u"c\nd\u2029e\u2028f", {{u"", {{u"g\r\n", {}}}}}}}};
    // The no-break space and the tab must come through the copy unchanged. PaneText reads the
    // blocks one by one because QTextDocument's plain text would turn the no-break space into an
    // ordinary one.
    QTest::newRow("special spaces") << TextNode{u"", {{u"\u00a0x\ty", {}}}};
    QTest::newRow("many items") << Leaves(500);
}

void TestCombinedTextView::selectAllCopiesThePaneText()
{
    QFETCH(TextNode, tree);
    const std::unique_ptr<TItem> top = MakeTree(tree);
    Show(*top);

    SelectAllKey();
    CopyKey();

    QCOMPARE(Clipboard(), PaneText(*top));
    QCOMPARE(view->Lines(), PaneText(*top));
}

void TestCombinedTextView::longCopyReportsProgress_data()
{
    QTest::addColumn<bool>("clearMeanwhile");
    QTest::newRow("whole text") << false;
    // The copy stops where it is and copies nothing.
    QTest::newRow("view cleared meanwhile") << true;
}

void TestCombinedTextView::longCopyReportsProgress()
{
    QFETCH(bool, clearMeanwhile);
    auto top = MakeTree(Leaves(5000));
    // Worked out before the copy, since in the second row the tree no longer exists when the
    // clipboard is compared.
    const QString expected = clearMeanwhile ? kUntouched : PaneText(*top);
    Show(*top);
    // Bound only after Show has finished, so the status and range it records belong to the copy.
    ActingDisplay display;
    const ScopedDisplay bound(display);
    std::u16string statusWhileCopying;
    display.act = [&] {
        // Kept at each report because the display's own status is empty again once the copy ends.
        statusWhileCopying = display.status;
        if (clearMeanwhile) {
            view->Clear();
            top.reset();
        }
    };

    SelectAllKey();
    CopyKey();

    QCOMPARE(Clipboard(), expected);
    QCOMPARE(statusWhileCopying, u"Идет сборка текста, подождите...");
    // Range and status are back to nothing in both rows, so a copy that was cut short also ends
    // its progress.
    QCOMPARE(display.maximum, 0);
    QVERIFY(display.status.empty());
}

void TestCombinedTextView::scrollKeys_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("topLine");
    // -1: the last line wholly on the first page.
    QTest::newRow("down twice") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down} << 1;
    QTest::newRow("down and up") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Up} << 0;
    // The last line of a page stays in sight at the top of the next.
    QTest::newRow("page down") << QList<Qt::Key>{Qt::Key_PageDown} << -1;
    QTest::newRow("page down and up") << QList<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    QTest::newRow("end and home") << QList<Qt::Key>{Qt::Key_End, Qt::Key_Home} << 0;
}

void TestCombinedTextView::scrollKeys()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, topLine);
    const std::unique_ptr<TItem> top = MakeTree(Leaves(300));
    Show(*top);

    for (Qt::Key key : keys)
        QTest::keyClick(view.get(), key, Qt::ControlModifier);
    if (topLine < 0)
        topLine = (Viewport()->height() - kMargin) / view->fontMetrics().lineSpacing() - 1;

    QCOMPARE(view->PositionAt({kMargin, 0}).line, topLine);
}

void TestCombinedTextView::endShowsTheLastLine()
{
    const std::unique_ptr<TItem> top = MakeTree(Leaves(300));
    Show(*top);

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);

    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    QVERIFY(CopyScreen().endsWith(u"item 299\r\n\r\n"_s));
    QCOMPARE(view->PositionAt(Viewport()->rect().bottomLeft()).line, 600);
}

void TestCombinedTextView::longLineWrapsAndScrollsWithin()
{
    QString words;
    for (int i = 0; i < 400; ++i)
        words += u"word%1 "_s.arg(i);
    // Marks the very end of the line, so the copied screen shows whether the view scrolled all the
    // way.
    words += u"end"_s;
    const std::unique_ptr<TItem> top = MakeTree({u"", {{ToUtf16(words), {}}}});
    Show(*top);

    // Two rows down, the line is still the first, some words in.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Down);
    const TextPosition atTop = view->PositionAt({kMargin, 0});
    QCOMPARE(atTop.line, 0);
    QVERIFY(atTop.column > 0);
    // The end shows the end of the long line above the two empty lines.
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    const QString screen = CopyScreen();
    QVERIFY2(screen.endsWith(u"word399 end\r\n\r\n"_s), qPrintable(screen));
    // The long line fills more than the screen, so at the end its first words must be out of
    // sight.
    QVERIFY(!screen.startsWith(u"word0 "_s));
}

void TestCombinedTextView::fontChangeLaysOutAgain()
{
    const std::unique_ptr<TItem> top = MakeTree(Leaves(50));
    Show(*top);
    // The screen laid out at the old font first.
    Viewport()->repaint();
    QFont font = view->font();
    font.setPointSize(font.pointSize() * 2);

    view->setFont(font);

    // Line 2 is "item 1", after "item 0" and its separator line.
    const TextPosition at = view->PositionAt(PointOf(2, u"item 1"_s, 2));
    QCOMPARE(at.line, 2);
    QCOMPARE(at.column, size_t(2));
}

void TestCombinedTextView::narrowerWrapsSooner()
{
    QString words;
    for (int i = 0; i < 100; ++i)
        words += u"word%1 "_s.arg(i);
    const std::unique_ptr<TItem> top = MakeTree({u"", {{ToUtf16(words), {}}}});
    Show(*top);
    // Forces a layout at the full width first, so that a layout wrongly kept after the resize
    // would show.
    Viewport()->repaint();
    const int rows = view->fontMetrics().lineSpacing();
    const QPoint secondRow(kMargin, kMargin + rows + rows / 2);
    // The column where the second row begins. At half the width the first row holds fewer words,
    // so this column has to become smaller.
    const size_t before = view->PositionAt(secondRow).column;

    view->resize(view->width() / 2, view->height());

    QCOMPARE(view->PositionAt(secondRow).line, 0);
    QVERIFY(view->PositionAt(secondRow).column < before);
}

void TestCombinedTextView::clearEmpties()
{
    const std::unique_ptr<TItem> top = MakeTree(Leaves(300));
    Show(*top);
    // Selects everything before the clear, so the copy below proves that the selection went with
    // the text.
    SelectAllKey();

    view->Clear();

    CopyKey();
    QCOMPARE(Clipboard(), kUntouched);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    QCOMPARE(view->PositionAt({kMargin, 100}).line, 0);
}

QTEST_MAIN(TestCombinedTextView)
#include "tst_combinedtextview.moc"
