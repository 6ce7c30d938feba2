// Contrast ratios against WCAG's published figures, and marks moved just far enough to reach a
// ratio: in the right direction, with their hue, and kept as they are where they already do.
#include "ui/views/Contrast.h"

#include <QTest>

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratios_data();
    void ratios();
    void contrasting_data();
    void contrasting();
    void mixed();
};

void TestContrast::ratios_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x30, 0x60, 0xD0) << QColor(0x30, 0x60, 0xD0) << 1.0;
    // The grey that WCAG's examples give as the lightest passing text on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    // The low end of the sRGB curve is linear: a tiny step there must not be raised to 2.4.
    QTest::newRow("near black") << QColor(10, 10, 10) << QColor(Qt::black) << 1.06;
    QTest::newRow("dark desktop text on its base") << QColor(0xfc, 0xfc, 0xfc) << QColor(0x1b, 0x1e, 0x20) << 16.33;
}

void TestContrast::ratios()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(first, second))));
}

void TestContrast::contrasting_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("direction"); // 0 kept, 1 lighter, -1 darker
    const QColor white(Qt::white);
    const QColor darkBase(0x1b, 0x1e, 0x20);
    const QColor lightHighlight(0x30, 0x8c, 0xc6);
    QTest::newRow("red on white, kept") << QColor(Qt::red) << white << kGraphicsContrast << 0;
    QTest::newRow("red on a dark base, kept") << QColor(Qt::red) << darkBase << kGraphicsContrast << 0;
    QTest::newRow("orange on white, darker") << QColor(0xE0, 0x8A, 0x00) << white << kGraphicsContrast << -1;
    QTest::newRow("blue on a dark base, lighter") << QColor(0x30, 0x60, 0xD0) << darkBase << kGraphicsContrast << 1;
    QTest::newRow("dark red for text on a dark base, lighter") << QColor(0xD0, 0x10, 0x40) << darkBase << kTextContrast << 1;
    QTest::newRow("orange on a selection, darker") << QColor(0xE0, 0x8A, 0x00) << lightHighlight << kGraphicsContrast << -1;
    QTest::newRow("light text on a light fill, darker") << QColor(0xfc, 0xfc, 0xfc) << QColor(255, 190, 110) << kTextContrast << -1;
    QTest::newRow("grey on grey, lighter") << QColor(0x50, 0x50, 0x50) << QColor(0x60, 0x60, 0x60) << kGraphicsContrast << 1;
    QTest::newRow("black on black, white") << QColor(Qt::black) << QColor(Qt::black) << kGraphicsContrast << 1;
    QTest::newRow("unreachable: the farther extreme") << QColor(0x80, 0x80, 0x80) << QColor(0x60, 0x60, 0x60) << 19.0 << 1;
}

void TestContrast::contrasting()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QFETCH(int, direction);
    const QColor moved = Contrasting(colour, background, ratio);
    if (direction == 0) {
        QCOMPARE(moved, colour);
        return;
    }
    const int from = colour.toHsl().lightness();
    const int to = moved.toHsl().lightness();
    QVERIFY2(direction > 0 ? to > from : to < from, qPrintable(moved.name()));
    if (ratio > 5) {
        // Nothing reaches it: the best there is.
        QCOMPARE(moved, QColor(direction > 0 ? Qt::white : Qt::black));
        return;
    }
    QVERIFY2(ContrastRatio(moved, background) >= ratio, qPrintable(moved.name()));
    if (colour.toHsl().hslHue() >= 0 && moved != QColor(Qt::white) && moved != QColor(Qt::black))
        QVERIFY(std::abs(moved.toHsl().hslHue() - colour.toHsl().hslHue()) <= 2);
    // No further than needed: just past the ratio, by the step that 8 bits a channel allow.
    QVERIFY2(ContrastRatio(moved, background) < ratio + 0.1, qPrintable(moved.name()));
}

void TestContrast::mixed()
{
    QCOMPARE(Mixed(Qt::white, Qt::black, 1.0), QColor(Qt::white));
    QCOMPARE(Mixed(Qt::white, Qt::black, 0.0), QColor(Qt::black));
    const QColor half = Mixed(QColor(200, 100, 0), QColor(0, 100, 200), 0.5);
    QCOMPARE(half.red(), 100);
    QCOMPARE(half.green(), 100);
    QCOMPARE(half.blue(), 100);
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
