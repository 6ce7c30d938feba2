// The layout: the design geometry, what a resize moves and stretches, the minimum window size and
// the splitter's limits.
#include "WindowFixture.h"

#include <QSplitter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// How a control follows a change of the window's size.
enum Follow { Stays = 0, Widens = 1, MovesRight = 2, Heightens = 4, MovesDown = 8 };

// The flags are separate bits and may be combined. The find button moves right and down, so a
// change of 215 by 37 takes {250, 415, 75, 22} to {465, 452, 75, 22}; its size stays.
QRect Followed(QRect rect, int follow, QSize change)
{
    // setWidth leaves the left edge where it is and translate keeps the size, so widening and
    // moving do not disturb each other.
    if (follow & Widens)
        rect.setWidth(rect.width() + change.width());
    if (follow & MovesRight)
        rect.translate(change.width(), 0);
    if (follow & Heightens)
        rect.setHeight(rect.height() + change.height());
    if (follow & MovesDown)
        rect.translate(0, change.height());
    return rect;
}

void DragSplitter(QSplitter* splitter, int distance)
{
    // The handle with index 1 is the one between the two panels; the one with index 0 belongs to
    // the first panel's outer edge and is hidden by Qt.
    QWidget* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(distance, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(distance, 0));
}

} // namespace

// Measures a real window against fixed numbers. Each test and each data row starts from a new
// window at its design size, so a resize or a dragged splitter does not carry over into the next.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void designGeometry_data();
    void designGeometry();
    void resize_data();
    void resize();
    void minimumSize();
    void splitterLimits();

private:
    void ResizeClient(QSize size);

    std::unique_ptr<WindowFixture> fixture;
};

void TestLayout::ResizeClient(QSize size)
{
    fixture->Window().resize(size);
    // A window does not go below its minimum, so the wait is for the larger value in each
    // direction. Asking for 300 by 100 under a minimum of 685 by 310 waits for 685 by 310.
    QTRY_COMPARE(fixture->Window().size(), size.expandedTo(fixture->Window().minimumSize()));
}

void TestLayout::designGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* name, QRect geometry) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry;
    };
    // Positions are relative to each control's parent. The two panels and the handle fill the
    // width, 265 + 5 + 415 = 685, and the panels, the progress bar and the status bar fill the
    // height, 553 + 16 + 19 = 588.
    row("pnlTree", {0, 0, 265, 553});
    row("pnlData", {270, 0, 415, 553});
    row("prgWork", {0, 553, 685, 16});
    row("stsWork", {0, 569, 685, 19});
    row("grpCmd", {310, 5, 100, 90});
    row("btnLoad", {10, 20, 80, 25});
    row("btnSave", {10, 55, 80, 25});
    row("grpText", {0, 100, 410, 445});
    row("memText", {10, 20, 392, 391});
    row("edtFind", {10, 415, 236, 21});
    row("btnFind", {250, 415, 75, 22});
    row("btnReset", {330, 415, 75, 22});
    row("grpDat", {0, 5, 304, 90});
    row("edtDat", {60, 20, 214, 21});
    row("btnDat", {279, 20, 20, 21});
    row("chkNoSum", {60, 55, 236, 17});
    row("grpTree", {5, 5, 256, 540});
    row("trvMas", {10, 15, 236, 515});
}

void TestLayout::designGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(fixture->Child(name)->geometry(), geometry);
    QCOMPARE(fixture->Child<QSplitter>(u"splMain"_s)->handle(1)->geometry(), QRect(265, 0, 5, 553));
}

void TestLayout::resize_data()
{
    QTest::addColumn<QSize>("change");
    QTest::newRow("wider") << QSize(100, 0);
    QTest::newRow("taller") << QSize(0, 120);
    // Two unlike amounts, so a control that follows the height where it should follow the width
    // gives a wrong rectangle.
    QTest::newRow("both") << QSize(215, 37);
}

void TestLayout::resize()
{
    QFETCH(QSize, change);
    const QList<std::pair<QString, int>> follows = {
        {u"pnlTree"_s, Heightens},
        {u"pnlData"_s, Widens | Heightens},
        {u"prgWork"_s, Widens | MovesDown},
        {u"stsWork"_s, Widens | MovesDown},
        {u"grpCmd"_s, MovesRight},
        {u"btnLoad"_s, Stays},
        {u"grpDat"_s, Widens},
        {u"lblDat"_s, Stays},
        {u"edtDat"_s, Widens},
        {u"btnDat"_s, MovesRight},
        {u"chkNoSum"_s, Stays},
        {u"grpText"_s, Widens | Heightens},
        {u"memText"_s, Widens | Heightens},
        {u"edtFind"_s, Widens | MovesDown},
        {u"btnFind"_s, MovesRight | MovesDown},
        {u"btnReset"_s, MovesRight | MovesDown},
        {u"grpTree"_s, Heightens},
        {u"trvMas"_s, Heightens},
    };
    // Taken before the resize. The expected rectangles come from these and not from the design
    // table, so lblDat can be checked here without a row there.
    QMap<QString, QRect> before;
    for (const auto& [name, follow] : follows)
        before[name] = fixture->Child(name)->geometry();

    // The change is added to the design size: the row "both" asks for 900 by 625.
    ResizeClient(QSize(685, 588) + change);

    for (const auto& [name, follow] : follows)
        QVERIFY2(fixture->Child(name)->geometry() == Followed(before[name], follow, change),
                 qPrintable(name));
}

void TestLayout::minimumSize()
{
    ResizeClient({300, 100});
    QCOMPARE(fixture->Window().size(), QSize(685, 310));
    QCOMPARE(fixture->Child(u"pnlTree"_s)->width(), 265);
    QCOMPARE(fixture->Child(u"pnlData"_s)->width(), 415);
}

void TestLayout::splitterLimits()
{
    auto* splitter = fixture->Child<QSplitter>(u"splMain"_s);
    QWidget* tree = fixture->Child(u"pnlTree"_s);
    ResizeClient({900, 588});

    DragSplitter(splitter, 100);
    QCOMPARE(tree->width(), 365);
    // The tree panel keeps its width when the window changes, so the minimum grows with it: 365 +
    // 5 + 415 = 785. Narrowing the window then takes room from the data panel alone.
    QCOMPARE(fixture->Window().minimumWidth(), 785);
    ResizeClient({300, 100});
    QCOMPARE(fixture->Window().size(), QSize(785, 310));
    QCOMPARE(tree->width(), 365);

    // 365 - 300 would leave 65, so the drag stops at the tree's own minimum of 265 and the
    // window's minimum goes back to 265 + 5 + 415 = 685.
    DragSplitter(splitter, -300);
    QCOMPARE(tree->width(), 265);
    QCOMPARE(fixture->Window().minimumWidth(), 685);

    // The data panel keeps its minimum: the splitter stops there.
    DragSplitter(splitter, 400);
    // The window is still 785 wide. A tree of 265 + 400 = 665 would leave the data panel 115, so
    // the handle stops where that panel has its 415 and the tree gets 365.
    QCOMPARE(fixture->Child(u"pnlData"_s)->width(), 415);
    QCOMPARE(tree->width(), 785 - 5 - 415);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
