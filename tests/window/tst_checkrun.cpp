// The whole check after a load runs between the window's events: the tree answers while it goes
// on, the status bar says so, F8 steps among the records found so far, and the marks and the count
// come when it ends; an edit, a load and closing the window during it.
#include "model/tree/TItem.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Enough records of long enough texts that their check takes many slices, for a while after the
// load has ended: every thousandth holds a lone LF.
constexpr int kRecords = 200'000;
constexpr int kEvery = 1000;
const QString kGood = u"Хорошо"_s;

QByteArray ManyRecords()
{
    const QString prose = u"Корабль ушел к станции, и пилот доложил о грузе. "_s.repeated(3);
    DatBytes bytes;
    bytes.Block(1, kRecords);
    for (int i = 0; i < kRecords; ++i)
        bytes.Leaf(QString::number(i), i % kEvery == 0 ? u"Ха\nха"_s : i == 1 ? kGood : prose);
    return bytes.bytes;
}

const QString kRunning = u"Проверка…"_s;

} // namespace

class TestCheckRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitTestApplication();
        fMany = ManyRecords();
    }
    void init()
    {
        fixture = std::make_unique<WindowFixture>();
        QVERIFY(fixture->Activate());
    }
    void cleanup() { fixture.reset(); }

    void marksAndCountArriveAfterTheRun();
    void anEditDuringTheRun();
    void aLoadDuringTheRun();
    void closingDuringTheRun();

private:
    // Loads the many records; the check is under way once the load has said it is done.
    bool LoadMany();
    bool Flagged(int row) const;
    QString Count() const { return fixture->ShownLabel(u"lblCheckCounts"_s); }

    QByteArray fMany;
    std::unique_ptr<WindowFixture> fixture;
};

bool TestCheckRun::LoadMany()
{
    fixture->LoadBytes(fMany, u"many.dat"_s);
    return !fixture->modals.boxes.isEmpty() && fixture->modals.boxes.last().text == u"Загрузка завершена"_s &&
           Count() == kRunning;
}

bool TestCheckRun::Flagged(int row) const
{
    const ViewNode node = fixture->RootNode().child(row);
    return node.Index().data(TItemModel::FailedChecksRole).isValid();
}

void TestCheckRun::marksAndCountArriveAfterTheRun()
{
    QVERIFY(LoadMany());
    // F8 steps among the records found so far, or finds none yet, and says the check goes on.
    fixture->Press(Qt::Key_F8);
    const QString during = fixture->StatusText();
    QVERIFY2(during.contains(u"ещё идёт"_s), qPrintable(during));

    // The first record found: F8 goes there, and once the check has ended it says so no more.
    QVERIFY(QTest::qWaitFor([this] { return Flagged(0); }));
    QCOMPARE(Count(), kRunning);
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->SelectedPath(), u"0"_s);
    const QString lineBreak = u"Переносы строк: одиночный LF вместо CR LF"_s;
    QCOMPARE(fixture->StatusText(), lineBreak + u" (проверка файла ещё идёт)"_s);

    QVERIFY(fixture->WaitForChecks());
    QCOMPARE(fixture->StatusText(), lineBreak);
    QCOMPARE(Count(), u"Проверка: 200 записей"_s);
    QVERIFY(Flagged(0));
    QVERIFY(!Flagged(1));
    QVERIFY(Flagged(kRecords - kEvery));
    fixture->ClickNode(fixture->RootNode().child(1));
    fixture->Press(Qt::Key_F8);
    QCOMPARE(PathOf(fixture->Selected()), QString::number(kEvery));
    QCOMPARE(fixture->StatusText(), lineBreak);
}

// The first flagged record fixed and the last good one broken while the check goes on: which of
// them it has passed, each ends with its mark right.
void TestCheckRun::anEditDuringTheRun()
{
    QVERIFY(LoadMany());
    // The tree and the pane answer meanwhile.
    fixture->ClickNode(fixture->RootNode().child(1));
    QCOMPARE(fixture->ShownText(), kGood);
    fixture->View()->Reveal(fixture->RootNode().child(kRecords - 1).Index());
    fixture->ClickNode(fixture->RootNode().child(kRecords - 1));
    fixture->TypeIntoPane(u"Да  нет"_s);
    fixture->View()->Reveal(fixture->RootNode().child(0).Index());
    fixture->ClickNode(fixture->RootNode().child(0));
    fixture->TypeIntoPane(u"Хаха"_s);
    QCOMPARE(Count(), kRunning);

    QVERIFY(fixture->WaitForChecks());
    QVERIFY(!Flagged(0));
    QVERIFY(Flagged(kRecords - 1));
    QCOMPARE(Count(), u"Проверка: 200 записей"_s);
}

// Another file loaded while the check of the first goes on: the marks and the count are the new
// file's, and nothing of the first comes after.
void TestCheckRun::aLoadDuringTheRun()
{
    QVERIFY(LoadMany());
    fixture->LoadBytes(DatBytes().Block(1, 2).Leaf(u"A", u"Да  нет").Leaf(u"B", u"Хорошо").bytes);
    QVERIFY(fixture->WaitForChecks());
    QCOMPARE(Count(), u"Проверка: 1 запись"_s);
    QTest::qWait(100);
    QCOMPARE(fixture->RootNode().childCount(), 2);
    QVERIFY(Flagged(0));
    QVERIFY(!Flagged(1));
    QCOMPARE(Count(), u"Проверка: 1 запись"_s);
}

// The window closed while the check goes on ends it with the window.
void TestCheckRun::closingDuringTheRun()
{
    QVERIFY(LoadMany());
    QVERIFY(fixture->Window().close());
    fixture.reset();
    QTest::qWait(100);
}

QTEST_MAIN(TestCheckRun)
#include "tst_checkrun.moc"
