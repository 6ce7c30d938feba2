// The find and reset commands: marks and counts, icons of collapsed branches, status texts, the
// Enter key, and marks computed while the view is gone.
#include "model/tree/TItem.h"
#include "ui/views/TImageList.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the find and reset commands through the window and reads the outcome back from the status
// text and the nodes' icons. Qt Test calls init() and cleanup() around each data row, so a row
// starts with a new window holding the SearchFile() tree and no earlier marks. A test puts in a
// pattern, then compares the status with Found() and the icons with the paths that MarkedNodes()
// gathers. The fixture is the shared state, and marksWithoutView() also reuses the search.dat that
// init() has the fixture write.
const QString kSearching = u"Идет поиск данных, подождите ..."_s;
const QString kClearing = u"Идет очистка результатов поиска, подождите ..."_s;
const QString kNothing = u"Ничего не найдено"_s;

// The count is of records, not of occurrences: "needle and NEEDLE" in Twice adds one, so with Deep
// the search for "needle" gives Found(2).
QString Found(int count)
{
    return u"Количество найденных элементов: "_s + QString::number(count);
}

// root { L1 { L2 { Deep: "Needle here" }, Side: "nothing" }, Twice: "needle and NEEDLE",
//        Names { needle: "plain" } }
QByteArray SearchFile()
{
    // The second number of Block is how many entries it holds, here L1, Twice and Names. A
    // branch's own block follows it at once, so L1's whole subtree comes before Twice; adding an
    // entry means raising the number of its block.
    return DatBytes()
        .Block(1, 3)
        .Branch(u"L1"_s)
        .Block(1, 2)
        .Branch(u"L2"_s)
        .Block(1, 1)
        .Leaf(u"Deep"_s, u"Needle here"_s)
        .Leaf(u"Side"_s, u"nothing"_s)
        .Leaf(u"Twice"_s, u"needle and NEEDLE"_s)
        .Branch(u"Names"_s)
        .Block(0, 1)
        .Short(0, u"needle"_s, u"plain"_s)
        .bytes;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void find_data();
    void find();
    void enterKey();
    void manyMatches();
    void progressAndControls();
    void reset_data();
    void reset();
    void marksWithoutView();

private:
    // Marked nodes by path; a node whose icon is not the image of its index is added as "!path".
    QSet<QString> MarkedNodes();

    // Null between cleanup() and the next init().
    std::unique_ptr<WindowFixture> fixture;
};

void TestSearch::init()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(SearchFile(), u"search.dat"_s);
}

QSet<QString> TestSearch::MarkedNodes()
{
    QSet<QString> marked;
    for (const ViewNode& node : fixture->AllNodes()) {
        // The icon drawn is the item's mark.
        const int shown = node->ImageIndex();
        // No expected set holds a path with "!", so an icon that disagrees with its item fails the
        // comparison and names the node.
        if (shown != node->Item().IsFound())
            marked << u'!' + PathOf(node);
        if (shown == 1)
            marked << PathOf(node);
    }
    return marked;
}

void TestSearch::find_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("marked");
    // A match marks its ancestors too, and the root's path is the empty string. Two matching
    // records therefore mark five nodes: Deep with L2, L1 and the root above it, and Twice.
    const QStringList needle = {QString(), u"L1"_s, u"L1/L2"_s, u"L1/L2/Deep"_s, u"Twice"_s};
    QTest::newRow("lower case") << u"needle"_s << Found(2) << needle;
    QTest::newRow("upper case") << u"NEEDLE"_s << Found(2) << needle;
    QTest::newRow("mixed case") << u"nEeDlE"_s << Found(2) << needle;
    QTest::newRow("empty") << QString() << kNothing << QStringList();
    QTest::newRow("names are not searched") << u"Side"_s << kNothing << QStringList();
    // The record is found by its text. Its label, "needle", adds nothing to the count of 2 in the
    // rows above.
    QTest::newRow("short record") << u"plain"_s << Found(1)
                                  << QStringList{QString(), u"Names"_s, u"Names/needle"_s};
    // 21 characters against the 17 of Twice, which matches right up to its end: the comparison
    // must stop there.
    QTest::newRow("longer than every text") << u"needle and needle and"_s << kNothing
                                            << QStringList();
    // Blanks in the pattern count. "Needle here" ends without one, so this finds nothing, while "
    // here" matches from position 6.
    QTest::newRow("blank at the end") << u"here "_s << kNothing << QStringList();
    QTest::newRow("blank at the start") << u" here"_s << Found(1)
                                        << QStringList{QString(), u"L1"_s, u"L1/L2"_s,
                                                       u"L1/L2/Deep"_s};
}

void TestSearch::find()
{
    QFETCH(QString, pattern);
    QFETCH(QString, status);
    QFETCH(QStringList, marked);
    // Marks of an earlier search must not survive.
    fixture->Find(u"nothing"_s);
    // Side is in none of the marked lists of the data rows, so a mark left on it shows up in the
    // second comparison.
    QCOMPARE(MarkedNodes(), QSet<QString>({QString(), u"L1"_s, u"L1/Side"_s}));

    fixture->Find(pattern);

    QCOMPARE(fixture->StatusText(), status);
    QCOMPARE(MarkedNodes(), QSet<QString>(marked.begin(), marked.end()));
    // A search neither expands nor selects.
    QVERIFY(!fixture->Node({u"L1"_s})->isExpanded());
    QVERIFY(!fixture->Selected());
}

void TestSearch::enterKey()
{
    auto* edit = fixture->Child<QLineEdit>(u"edtFind"_s);
    edit->setText(u"needle"_s);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(fixture->StatusText(), Found(2));
    QCOMPARE(MarkedNodes().size(), 5);
}

void TestSearch::manyMatches()
{
    // Twelve texts, "text 0" to "text 11", under one repeated label, and a thirteenth that does
    // not match: records with equal labels are counted one by one.
    DatBytes dat;
    dat.Block(1, 13);
    for (int i = 0; i < 12; ++i)
        dat.Leaf(u"leaf"_s, u"text %1"_s.arg(i));
    dat.Leaf(u"other"_s, u"none"_s);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(dat.bytes, u"many.dat"_s);

    fixture->Find(u"TEXT"_s);
    QCOMPARE(fixture->StatusText(), u"Количество найденных элементов: 12"_s);
}

void TestSearch::progressAndControls()
{
    QStringList disabled;
    bool viewEnabled = false;
    // Runs while the search text is being shown, the one moment to see the controls disabled.
    // Should it never run, the list stays empty and the flag false, and both checks below fail.
    fixture->OnStatus(kSearching, [&] {
        disabled = fixture->DisabledCommandControls();
        viewEnabled = fixture->Child(u"trvMas"_s)->isEnabled();
    });
    // The node selected before the search shows its mark while it stays selected.
    fixture->Click({u"Twice"_s});

    fixture->Find(u"needle"_s);

    QCOMPARE(disabled.size(), 6);
    QVERIFY(viewEnabled);
    QCOMPARE(fixture->Node({u"Twice"_s})->ImageIndex(), 1);
    QCOMPARE(fixture->Selected(), fixture->Node({u"Twice"_s}));
}

void TestSearch::reset_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("the button") << false;
    QTest::newRow("Escape in the search field") << true;
}

void TestSearch::reset()
{
    QFETCH(bool, byKey);
    bool clearing = false;
    fixture->OnStatus(kClearing, [&] { clearing = true; });
    fixture->Find(u"needle"_s);

    if (byKey) {
        // The key is meant for the focused field, and a field gets focus only in an active window.
        QApplication::setActiveWindow(&fixture->Window());
        QVERIFY(QTest::qWaitForWindowActive(&fixture->Window()));
        auto* edit = fixture->Child<QLineEdit>(u"edtFind"_s);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
    } else {
        QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);
    }

    QVERIFY(clearing);
    QVERIFY(MarkedNodes().isEmpty());
    QVERIFY(fixture->StatusText().isEmpty());
}

void TestSearch::marksWithoutView()
{
    fixture->Write(u"packed.dat"_s, "ZL01");
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(fixture->Path(u"packed.dat"_s));
    QVERIFY(!fixture->RootNode());

    // The tree stays loaded without nodes: the marks are still computed.
    fixture->Find(u"needle"_s);
    // Two matches, though there is no root node: the tree loaded by init() is still the one
    // searched.
    QCOMPARE(fixture->StatusText(), Found(2));
    QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);
    QVERIFY(fixture->StatusText().isEmpty());
    fixture->Find(u"plain"_s);
    QCOMPARE(fixture->StatusText(), Found(1));

    fixture->modals.Answer(QMessageBox::Yes);
    // Loads the same file again after "plain" has marked items, so the empty set shows that the
    // new nodes start without marks.
    fixture->Load(fixture->Path(u"search.dat"_s));
    QVERIFY(MarkedNodes().isEmpty());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
