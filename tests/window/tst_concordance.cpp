// "Поиск по памяти" on the real window: its key, typing that lists the hits of the open pair and of
// a memory file, whole words, an edit found by the next search, Enter and a double click on a row
// showing its record, a new file's rows replacing the old's, and the files alone without a
// reference.
#include "ui/memory/ConcordanceRows.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kHello = u"Hello, captain!"_s;
const QString kPrivet = u"Привет, капитан!"_s;
const QString kZdravstvuy = u"Здравствуй, капитан!"_s;

// Captain and Cook translate "Hello, captain!"; Pilot still holds it, Guard is empty.
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Dialogs"_s)
        .Block(1, 4)
        .Leaf(u"Captain"_s, kPrivet)
        .Leaf(u"Pilot"_s, kHello)
        .Leaf(u"Guard"_s, {})
        .Leaf(u"Cook"_s, kZdravstvuy)
        .bytes;
}

QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Dialogs"_s)
        .Block(1, 4)
        .Leaf(u"Captain"_s, kHello)
        .Leaf(u"Pilot"_s, kHello)
        .Leaf(u"Guard"_s, u"Stop!"_s)
        .Leaf(u"Cook"_s, kHello)
        .bytes;
}

QString Unit(const QString& source, const QString& target)
{
    return u"<tu><tuv xml:lang=\"en\"><seg>%1</seg></tuv><tuv xml:lang=\"ru\"><seg>%2</seg></tuv></tu>\n"_s.arg(source,
                                                                                                         target);
}

QByteArray Tmx(const QString& units = Unit(u"Hello, captains!"_s, u"Привет, капитаны!"_s)
                   + Unit(u"Good night"_s, u"Спокойной ночи"_s))
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n"
            "<header srclang=\"en\" datatype=\"plaintext\" segtype=\"sentence\" adminlang=\"en\""
            " creationtool=\"test\" creationtoolversion=\"1\" o-tmf=\"none\"/>\n<body>\n"_s
            + units + u"</body>\n</tmx>\n"_s)
        .toUtf8();
}

// A row as the list shows it: source, translation, origin.
using Row = QStringList;

} // namespace

class TestConcordance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void theKeyOpensTheWindow();
    void typingListsThePairsAndTheFilesHits();
    void anEditIsFoundByTheNextSearch();
    void enterOrADoubleClickShowsTheRecord();
    void aNewFilesRowsReplaceTheOld();
    void withoutAReferenceTheFilesAreSearched();
    void aNewQueryDropsTheOldOnesHits();

private:
    void LoadPair();
    void LoadTmx(const QByteArray& bytes = Tmx());
    void Open();
    QWidget* Window() const { return fixture->Child<QWidget>(u"frmConcordance"_s); }
    QLineEdit* Query() const { return fixture->Child<QLineEdit>(u"edtConcordance"_s); }
    QTreeView* List() const { return fixture->Child<QTreeView>(u"lstConcordance"_s); }
    QString Status() const { return fixture->Child<QLabel>(u"lblConcordanceStatus"_s)->text(); }
    // Types query into the field and waits for the search to end.
    void Search(const QString& query);
    void WaitForTheEnd() const;
    // The rows, sorted: the pair's and the files' come in either order.
    QList<Row> Rows() const;
    int RowOf(const QString& origin) const;
    // Presses a key where the platform delivers it in the concordance's window, made active first.
    void PressInWindow(Qt::Key key);

    std::unique_ptr<WindowFixture> fixture;
    QTemporaryDir memoryFolder;
};

void TestConcordance::init()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s);
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
}

void TestConcordance::LoadPair()
{
    fixture->LoadBytes(EditedFile());
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, ReferenceFile()));
    fixture->RootNode()->setExpanded(true);
    fixture->At(u"Dialogs"_s)->setExpanded(true);
}

void TestConcordance::LoadTmx(const QByteArray& bytes)
{
    QFile file(memoryFolder.filePath(u"memory.tmx"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    // The user goes back to the main window for its key.
    QVERIFY(fixture->Activate());
    QVERIFY(fixture->WithDialog(u"dlgMemory"_s, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, [&](QDialog& box) {
        fixture->modals.ChooseFile(file.fileName());
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnAddMemory"_s), Qt::LeftButton);
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }));
}

void TestConcordance::Open()
{
    fixture->Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Window() && Window()->isVisible());
}

void TestConcordance::Search(const QString& query)
{
    Query()->selectAll();
    TypeText(Query(), query);
    WaitForTheEnd();
}

void TestConcordance::WaitForTheEnd() const
{
    QTRY_VERIFY2(Status().startsWith(u"Найдено: "_s), qPrintable(Status()));
}

QList<Row> TestConcordance::Rows() const
{
    QList<Row> rows;
    const QAbstractItemModel& model = *List()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.append({model.index(row, ConcordanceRows::SourceColumn).data().toString(),
                     model.index(row, ConcordanceRows::TranslationColumn).data().toString(),
                     model.index(row, ConcordanceRows::OriginColumn).data().toString()});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TestConcordance::RowOf(const QString& origin) const
{
    const QAbstractItemModel& model = *List()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, ConcordanceRows::OriginColumn).data().toString() == origin)
            return row;
    }
    return -1;
}

void TestConcordance::PressInWindow(Qt::Key key)
{
    QApplication::setActiveWindow(Window());
    QVERIFY(QTest::qWaitForWindowActive(Window()));
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : Window(), key);
}

void TestConcordance::theKeyOpensTheWindow()
{
    QVERIFY(fixture->Child<QLineEdit>(u"edtFind"_s)->toolTip().contains(u"Поиск по памяти: Ctrl+Shift+F"_s));
    Open();
    QCOMPARE(Window()->windowTitle(), u"Поиск по памяти"_s);
    // A window of its own, which leaves the main one usable.
    QVERIFY(Window()->isWindow());
    QVERIFY(!Window()->isModal());
    QTRY_COMPARE(QApplication::focusWidget(), Query());
    PressInWindow(Qt::Key_Escape);
    QVERIFY(!Window()->isVisible());
    // Again: the same window, its query kept and selected.
    Query()->setText(u"ночь"_s);
    Open();
    QCOMPARE(fixture->Window().findChildren<QWidget*>(u"frmConcordance"_s).size(), 1);
    QCOMPARE(Query()->selectedText(), u"ночь"_s);
}

void TestConcordance::typingListsThePairsAndTheFilesHits()
{
    LoadPair();
    LoadTmx();
    Open();
    // The untranslated Pilot is no hit, though its source holds the word.
    Search(u"КАПИТАН"_s);
    QCOMPARE(Rows(), (QList<Row>{{kHello, kZdravstvuy, u"этот файл: Dialogs / Cook"_s},
                                 {kHello, kPrivet, u"этот файл: Dialogs / Captain"_s},
                                 {u"Hello, captains!"_s, u"Привет, капитаны!"_s, u"memory.tmx"_s}}));
    QCOMPARE(Status(), u"Найдено: 3"_s);
    // The word is marked where it stands.
    const QModelIndex captain = List()->model()->index(RowOf(u"этот файл: Dialogs / Captain"_s), 1);
    QCOMPARE(captain.data(ConcordanceRows::PlacesRole).value<QList<int>>(), (QList<int>{8, 7}));

    QTest::mouseClick(fixture->Child<QCheckBox>(u"chkWholeWords"_s), Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(Rows().size(), 2);
    QCOMPARE(RowOf(u"memory.tmx"_s), -1);
    // Sources are searched too.
    Search(u"good night"_s);
    QCOMPARE(Rows(), (QList<Row>{{u"Good night"_s, u"Спокойной ночи"_s, u"memory.tmx"_s}}));
    Search(u"нигде"_s);
    QCOMPARE(Status(), u"Найдено: 0"_s);
}

void TestConcordance::anEditIsFoundByTheNextSearch()
{
    LoadPair();
    Open();
    Search(u"стой"_s);
    QCOMPARE(Rows(), QList<Row>());
    fixture->ClickNode(fixture->At(u"Dialogs/Guard"_s));
    fixture->TypeIntoPane(u"Стой!"_s);
    PressInWindow(Qt::Key_Return);
    WaitForTheEnd();
    QCOMPARE(Rows(), (QList<Row>{{u"Stop!"_s, u"Стой!"_s, u"этот файл: Dialogs / Guard"_s}}));
}

void TestConcordance::enterOrADoubleClickShowsTheRecord()
{
    LoadPair();
    LoadTmx();
    Open();
    Search(u"капитан"_s);
    QCOMPARE(Rows().size(), 3);
    List()->setFocus();
    List()->setCurrentIndex(List()->model()->index(RowOf(u"этот файл: Dialogs / Cook"_s), 0));
    PressInWindow(Qt::Key_Return);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Cook"_s);
    QCOMPARE(fixture->View()->currentIndex(), fixture->At(u"Dialogs/Cook"_s).Index());
    QCOMPARE(fixture->ShownText(), kZdravstvuy);

    const QModelIndex captain = List()->model()->index(RowOf(u"этот файл: Dialogs / Captain"_s), 1);
    const QPoint point = List()->visualRect(captain).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Captain"_s);
    QCOMPARE(fixture->ShownText(), kPrivet);

    // A memory file's unit has no record to show: the window says so, the selection stays.
    List()->setCurrentIndex(List()->model()->index(RowOf(u"memory.tmx"_s), 0));
    PressInWindow(Qt::Key_Return);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Captain"_s);
    QVERIFY(Status().contains(u"файла памяти"_s));
    // Nothing was changed by showing.
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestConcordance::aNewFilesRowsReplaceTheOld()
{
    LoadPair();
    Open();
    Search(u"капитан"_s);
    QCOMPARE(Rows().size(), 2);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(DatBytes()
                           .Block(1, 1)
                           .Branch(u"Dialogs"_s)
                           .Block(1, 4)
                           .Leaf(u"Captain"_s, u"Капитан, привет!"_s)
                           .Leaf(u"Pilot"_s, kHello)
                           .Leaf(u"Guard"_s, {})
                           .Leaf(u"Cook"_s, kHello)
                           .bytes,
                       u"again.dat"_s);
    WaitForTheEnd();
    QCOMPARE(Rows(), (QList<Row>{{kHello, u"Капитан, привет!"_s, u"этот файл: Dialogs / Captain"_s}}));
}

void TestConcordance::withoutAReferenceTheFilesAreSearched()
{
    fixture->LoadBytes(EditedFile());
    Open();
    Query()->setText(u"капитан"_s);
    PressInWindow(Qt::Key_Return);
    QVERIFY2(Status().startsWith(u"Искать негде"_s), qPrintable(Status()));
    LoadTmx();
    // A file read while the window shows is searched at once.
    WaitForTheEnd();
    QCOMPARE(Rows(), (QList<Row>{{u"Hello, captains!"_s, u"Привет, капитаны!"_s, u"memory.tmx"_s}}));
}

void TestConcordance::aNewQueryDropsTheOldOnesHits()
{
    // A file of many batches, so that the first search is still under way when the next starts.
    QString units;
    for (int unit = 0; unit < 150'000; ++unit)
        units += Unit(u"Cat %1"_s.arg(unit), u"Кот %1"_s.arg(unit));
    LoadTmx(Tmx(units + Unit(u"Hello, captains!"_s, u"Привет, капитаны!"_s)));
    Open();
    // The file is searched once it is read.
    Query()->setText(u"капитан"_s);
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(u"memory.tmx"_s) >= 0, 30'000);
    Query()->setText(u"кот"_s);
    PressInWindow(Qt::Key_Return);
    QVERIFY(Status().startsWith(u"Ищется…"_s));
    // The window's thread busy a moment: the old search's first batches wait in its queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Query()->setText(u"капитан"_s);
    QTest::keyClick(Query(), Qt::Key_Return);
    WaitForTheEnd();
    QCOMPARE(Rows(), (QList<Row>{{u"Hello, captains!"_s, u"Привет, капитаны!"_s, u"memory.tmx"_s}}));
}

QTEST_MAIN(TestConcordance)
#include "tst_concordance.moc"
