// The window's own colours under a light and a dark desktop palette, the dark one set while the
// window is open: the tree's marks and search icon, the pane's spelling underline and unusual
// spaces, the memory's and the concordance's highlights, each against what it is drawn on, at
// WCAG's ratio for graphics, and the text on a highlight at its ratio for text.
#include "ui/memory/ConcordanceDelegate.h"
#include "ui/memory/ConcordanceRows.h"
#include "ui/memory/SuggestionsPane.h"
#include "ui/spelling/SpellDictionaries.h"
#include "ui/views/Contrast.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/TreeMarks.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// A typical dark desktop's palette, as KDE's Breeze Dark sets it.
QPalette DarkPalette()
{
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, QColor colour) {
        dark.setColor(QPalette::All, role, colour);
    };
    set(QPalette::Window, QColor(0x23, 0x26, 0x29));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ToolTipText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1));
    set(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6e, 0x71, 0x73));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x71, 0x73));
    return dark;
}

// root { Greeting, Warning, Fresh, Spaces, Plain }: the reference has another Greeting, lacks
// Fresh and has the rest as they are but Warning, which fails a check with the two spaces in a
// row its reference lacks.
QByteArray MarkedFile()
{
    return DatBytes()
        .Block(1, 5)
        .Leaf(u"Greeting"_s, u"Привет"_s)
        .Leaf(u"Warning"_s, u"Да  нет"_s)
        .Leaf(u"Fresh"_s, u"Новое"_s)
        .Leaf(u"Spaces"_s, u"Хорошо"_s)
        .Leaf(u"Plain"_s, u"Хорошо"_s)
        .bytes;
}

QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 4)
        .Leaf(u"Greeting"_s, u"Здравствуй"_s)
        .Leaf(u"Warning"_s, u"Да нет"_s)
        .Leaf(u"Spaces"_s, u"Хорошо"_s)
        .Leaf(u"Plain"_s, u"Хорошо"_s)
        .bytes;
}

// How many of the row's pixels are exactly colour.
int PixelsOf(const QImage& shot, const QRect& row, const QColor& colour)
{
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= std::min(row.right(), shot.width() - 1); ++x)
            count += shot.pixelColor(x, y).rgb() == colour.rgb();
    }
    return count;
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void marksStandOut_data();
    void marksStandOut();
    void memoryHighlightStandsOut_data();
    void memoryHighlightStandsOut();
    void concordanceHighlightStandsOut_data();
    void concordanceHighlightStandsOut();

private:
    void CheckTree(const QPalette& palette);
    void CheckPane();

    QPalette fLight;
    std::unique_ptr<WindowFixture> fixture;
};

void TestColours::initTestCase()
{
    InitTestApplication();
    fLight = QApplication::palette();
    // What the light case stands for: the desktop's usual light palette.
    QVERIFY(RelativeLuminance(fLight.color(QPalette::Base)) > 0.8);
}

void TestColours::cleanup()
{
    fixture.reset();
    QApplication::setPalette(fLight);
}

void TestColours::marksStandOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark, set while the window is open") << true;
}

void TestColours::marksStandOut()
{
    QFETCH(bool, dark);
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
    if (dark)
        QApplication::setPalette(DarkPalette());
    const QPalette palette = QApplication::palette();

    fixture->LoadBytes(MarkedFile());
    fixture->LoadReference(fixture->Write(u"reference.dat"_s, ReferenceFile()));
    QTRY_VERIFY(fixture->Node({u"Fresh"_s}).Index().data(TItemModel::ReferenceStateRole).isValid());
    // The window is active again after the file dialog, as a window manager would make it.
    QVERIFY(fixture->Activate());
    fixture->Click({u"Spaces"_s});
    fixture->TypeIntoPane(u"Хорошо\u00a0wrold"_s);
    fixture->Press(Qt::Key_F9);
    QVERIFY(fixture->Pane()->ShowsSpaces());
    fixture->Find(u"Хорошо"_s);
    CheckPane();
    CheckTree(palette);
}

void TestColours::CheckPane()
{
    TMemo* pane = fixture->Pane();
    const QColor base = pane->palette().color(QPalette::Base);
    const auto formats = [pane] { return pane->document()->begin().layout()->formats(); };
    if (LoadDictionaries(DictionaryFolders()).result().size() == 2) {
        const auto underlined = [&] {
            for (const QTextLayout::FormatRange& range : formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    return range.format.underlineColor();
            return QColor();
        };
        QTRY_VERIFY_WITH_TIMEOUT(underlined().isValid(), 30'000);
        QVERIFY2(ContrastRatio(underlined(), base) >= kGraphicsContrast, qPrintable(underlined().name()));
    } else {
        qWarning("no Russian and English dictionaries: the underline is not looked at");
    }
    bool unusual = false;
    for (const QTextLayout::FormatRange& range : formats()) {
        if (range.format.background().style() == Qt::NoBrush)
            continue;
        unusual = true;
        const QColor fill = range.format.background().color();
        QVERIFY2(ContrastRatio(fill, base) >= kGraphicsContrast, qPrintable(fill.name()));
        // The shown space's mark is drawn on the fill.
        const QColor sign = range.format.foreground().color();
        QVERIFY2(ContrastRatio(sign, fill) >= kGraphicsContrast, qPrintable(sign.name()));
    }
    QVERIFY(unusual);
}

void TestColours::CheckTree(const QPalette& palette)
{
    TTreeView* view = fixture->View();
    // Nothing of the view holds on to the palette it was made with.
    const QColor base = palette.color(QPalette::Base);
    QCOMPARE(view->palette().color(QPalette::Active, QPalette::Base), base);
    QCOMPARE(view->palette().color(QPalette::Inactive, QPalette::Highlight),
             view->palette().color(QPalette::Inactive, QPalette::Base));
    // The tree's lines and expand boxes.
    QVERIFY(ContrastRatio(view->palette().color(QPalette::Dark), base) >= kGraphicsContrast);
    // The bold and italic labels keep the palette's text colour.
    const ViewNode changed = fixture->Node({u"Spaces"_s});
    QVERIFY(changed.Index().data(Qt::FontRole).isValid());
    QVERIFY(!changed.Index().data(Qt::ForegroundRole).isValid());

    // The marks, on rows that are not selected: the selected one shows the pane's leaf.
    fixture->Click({u"Plain"_s});
    const QImage shot = view->viewport()->grab().toImage();
    const TreeMarkColours marks = TreeMarkColoursOn(base);
    const std::pair<QString, QColor> painted[] = {
        {u"Greeting"_s, marks.differs}, {u"Warning"_s, marks.check}, {u"Fresh"_s, marks.missing}};
    for (const auto& [label, colour] : painted) {
        QVERIFY2(ContrastRatio(colour, base) >= kGraphicsContrast, qPrintable(label + u' ' + colour.name()));
        // The filled marks show their colour as it is; the ring's thin line is blended at its edges.
        if (label != u"Fresh"_s)
            QVERIFY2(PixelsOf(shot, fixture->Node({label})->Rect(), colour) > 3, qPrintable(label));
    }
    QVERIFY(ContrastRatio(marks.checkSign, marks.check) >= kGraphicsContrast);

    // On the selected row, the selection is behind the mark.
    fixture->Click({u"Spaces"_s});
    view->setFocus();
    const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor onSelection = TreeMarkColoursOn(selection).differs;
    QVERIFY2(ContrastRatio(onSelection, selection) >= kGraphicsContrast, qPrintable(onSelection.name()));
    QTRY_VERIFY(PixelsOf(view->viewport()->grab().toImage(), changed->Rect(), onSelection) > 3);

    // The search icon: where the found row's icon differs from a plain one, its ring.
    const QRect found = fixture->Node({u"Plain"_s})->Rect();
    const QRect plain = fixture->Node({u"Fresh"_s})->Rect();
    QCOMPARE(fixture->Node({u"Plain"_s}).ImageIndex(), 1);
    QCOMPARE(fixture->Node({u"Fresh"_s}).ImageIndex(), 0);
    double ring = 0;
    double sheet = 0;
    for (int y = 0; y < found.height(); ++y) {
        for (int x = 0; x < 18; ++x) {
            const QColor mark = shot.pixelColor(found.left() + x, found.top() + y);
            const QColor bare = shot.pixelColor(plain.left() + x, plain.top() + y);
            if (mark != bare)
                ring = std::max(ring, ContrastRatio(mark, base));
            sheet = std::max(sheet, ContrastRatio(bare, base));
        }
    }
    QVERIFY2(ring >= kGraphicsContrast, qPrintable(QString::number(ring)));
    QVERIFY2(sheet >= kGraphicsContrast, qPrintable(QString::number(sheet)));
}

void TestColours::memoryHighlightStandsOut_data()
{
    marksStandOut_data();
}

void TestColours::memoryHighlightStandsOut()
{
    QFETCH(bool, dark);
    SuggestionsPane pane(nullptr);
    pane.Show({{90, u"Привет, курсант"_s, u"memory.tmx"_s, u"Hello, cadet"_s, {{7, 5}}}});
    // While the row shows.
    if (dark)
        QApplication::setPalette(DarkPalette());
    const QString rich = pane.findChild<QListWidget*>(u"lstSuggestions"_s)->item(0)->data(SuggestionsPane::RichTextRole).toString();
    const QRegularExpressionMatch mark =
        QRegularExpression(u"background-color:(#[0-9a-f]{6}); color:(#[0-9a-f]{6})\">cadet<"_s).match(rich);
    QVERIFY2(mark.hasMatch(), qPrintable(rich));
    // Made again in the palette of the moment: its muted colour too.
    QVERIFY2(rich.contains(pane.palette().color(QPalette::Disabled, QPalette::Text).name()), qPrintable(rich));
    const QColor base = pane.palette().color(QPalette::Base);
    const QColor fill(mark.captured(1));
    QVERIFY2(ContrastRatio(fill, base) >= kGraphicsContrast, qPrintable(fill.name()));
    QVERIFY2(ContrastRatio(QColor(mark.captured(2)), fill) >= kTextContrast, qPrintable(rich));
}

void TestColours::concordanceHighlightStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestColours::concordanceHighlightStandsOut()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(DarkPalette());
    QStandardItemModel rows(1, 1);
    rows.setData(rows.index(0, 0), u"Hello, captain!"_s);
    rows.setData(rows.index(0, 0), QVariant::fromValue(QList<int>{7, 7}), ConcordanceRows::PlacesRole);
    QTreeView list;
    list.setModel(&rows);
    list.setItemDelegate(new ConcordanceDelegate(&list));
    list.resize(300, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.viewport()->grab().toImage();
    const QRect row = list.visualRect(rows.index(0, 0));
    const QColor base = list.palette().color(QPalette::Base);

    // The highlight is the commonest colour that is not the base; the text on it, the pixels
    // inside its bounds that differ from it most.
    std::map<QRgb, int> counts;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (const QRgb pixel = shot.pixel(x, y); pixel != base.rgb())
                ++counts[pixel];
    QVERIFY(!counts.empty());
    const QColor fill = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    QVERIFY2(ContrastRatio(fill, base) >= kGraphicsContrast, qPrintable(fill.name()));
    QRect bounds;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (shot.pixel(x, y) == fill.rgb())
                bounds |= QRect(x, y, 1, 1);
    double text = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            text = std::max(text, ContrastRatio(shot.pixelColor(x, y), fill));
    QVERIFY2(text >= kTextContrast, qPrintable(QString::number(text)));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
