// Find and replace in the real window: the "Найти и заменить" window's keys and buttons, each
// checked in the records' code units and the bytes saved; one undo after "Заменить все" gives the
// loaded bytes back; the refusals change nothing; a long find or replace keeps the window
// responsive, stops at its bound and stops on Escape or "Закрыть".
#include "model/tree/TItem.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { A: a, B: b, C { D: d } }
QByteArray Tree(QStringView a, QStringView b, QStringView d)
{
    return DatBytes().Block(1, 3).Leaf(u"A", a).Leaf(u"B", b).Branch(u"C").Block(1, 1).Leaf(u"D", d).bytes;
}

using Range = std::pair<size_t, size_t>;

const QString kA = u"Мир, мир и мирный Мир"_s;
// No match for "мир", and more backtracking than PCRE2 allows for (\w+\s?)+$.
const QString kB = u"ааааааааааааааааааааааааааааааааааааааааааааа!"_s;
const QString kD = u"мир\r\nмир"_s;

// Each start of (?:\w+\s)+ in B looks to its end: the square of 200,000, about a minute unbounded.
const QString kQuadratic = u"(?:\\w+\\s)+"_s;
const QString kLongB = QString(200'000, u'я');

// A find or a replace all in the replace window, started as the keys start them.
enum class Action { Find, ReplaceAll };

// What changes a text after a replace all: an undo, a redo of it, or typing.
enum class Change { Undo, Redo, Typing };

// Where the replace window has room beside the main window.
enum class Room { Right, Left, Below, Nowhere };

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Room)

class TestReplace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void ctrlHOpensOneWindowWithTheFindText();
    void enterFindsNextAndWrapsWithTheNote();
    void enterInTheReplaceFieldReplacesTheSelectedMatchOnly();
    void replaceAllAsksThenOneUndoGivesTheLoadedBytesBack();
    void replaceAllAnsweredNoChangesNothing();
    void replaceAllKeepsToTheSelectedBranch();
    void aChangeOfATextClearsTheResultLine_data();
    void aChangeOfATextClearsTheResultLine();
    void opensBesideTheMainWindowOnTheScreen_data();
    void opensBesideTheMainWindowOnTheScreen();
    void refusalsSayWhyAndChangeNothing_data();
    void refusalsSayWhyAndChangeNothing();
    void escapeCloses();
    void longMatchStopsAtItsBoundAndSaysWhere_data();
    void longMatchStopsAtItsBoundAndSaysWhere();
    void escapeOrCloseStopsALongMatch_data();
    void escapeOrCloseStopsALongMatch();

private:
    TFrmReplace* Dialog() const { return fixture->Window().findChild<TFrmReplace*>(); }
    template <class T = QWidget>
    T* InDialog(const QString& name) const { return Dialog()->findChild<T*>(name); }
    // Presses keys where the platform delivers them: to the focused widget of window, made active
    // first as a window manager would.
    void PressIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressInDialog(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        PressIn(Dialog(), key, modifiers);
    }
    void PressInMain(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        PressIn(&fixture->Window(), key, modifiers);
    }
    void OpenDialog(const QString& find, const QString& replacement);
    QString Result() const { return Dialog()->Result(); }
    // The pane's selection, as offsets in the selected record's text.
    Range SelectedRange() const
    {
        return fixture->Pane()->SelectionInText(fixture->Selected()->Item().FText.View());
    }
    QByteArray SavedInPlace();
    // Loads A "а", B kLongB, D "б" and starts action for kQuadratic; during, once events run,
    // during() is called and the command controls the window turned off are noted.
    void StartLongMatch(Action action, const std::function<void()>& during);

    std::unique_ptr<WindowFixture> fixture;
    QByteArray loaded;
    QStringList disabledDuring;
};

void TestReplace::init()
{
    fixture = std::make_unique<WindowFixture>();
    loaded = Tree(kA, kB, kD);
    fixture->LoadBytes(loaded);
    fixture->modals.boxes.clear();
}

void TestReplace::PressIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    const auto focused = [window] {
        QWidget* target = QApplication::focusWidget();
        return target ? target : window;
    };
    QTest::keyPress(focused(), key, modifiers);
    QTest::keyRelease(focused(), key, modifiers);
}

void TestReplace::OpenDialog(const QString& find, const QString& replacement)
{
    PressInMain(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(Dialog() && Dialog()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Dialog());
    TypeText(QApplication::focusWidget(), find);
    PressInDialog(Qt::Key_Tab);
    TypeText(QApplication::focusWidget(), replacement);
    PressInDialog(Qt::Key_Backtab);
}

QByteArray TestReplace::SavedInPlace()
{
    PressInMain(Qt::Key_S, Qt::ControlModifier);
    return fixture->Read(u"test.dat"_s);
}

void TestReplace::ctrlHOpensOneWindowWithTheFindText()
{
    TypeText(fixture->Child<QLineEdit>(u"edtFind"_s), u"мирный"_s);
    PressInMain(Qt::Key_H, Qt::ControlModifier);
    TFrmReplace* dialog = Dialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u"Найти и заменить"_s);
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    auto* find = InDialog<QLineEdit>(u"edtFindText"_s);
    QCOMPARE(find->text(), u"мирный"_s);
    QCOMPARE(QApplication::focusWidget(), find);
    QCOMPARE(find->selectedText(), u"мирный"_s);
    PressInDialog(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), InDialog<QLineEdit>(u"edtReplaceText"_s));

    // Again from the main window: the same window, in front, the find text selected.
    PressInMain(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(fixture->Window().findChildren<TFrmReplace*>().size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(QApplication::focusWidget(), find);
    QCOMPARE(find->selectedText(), u"мирный"_s);
    // The specified find field and buttons are as they were.
    QCOMPARE(fixture->Child<QLineEdit>(u"edtFind"_s)->text(), u"мирный"_s);
}

void TestReplace::enterFindsNextAndWrapsWithTheNote()
{
    OpenDialog(u"мир"_s, {});
    // A, whole words or not, case folded: "Мир", "мир", "мир" of "мирный", "Мир"; then D's two.
    const QList<std::pair<QString, Range>> expected = {
        {u"A"_s, {0, 3}}, {u"A"_s, {5, 8}}, {u"A"_s, {11, 14}}, {u"A"_s, {18, 21}},
        {u"D"_s, {0, 3}}, {u"D"_s, {5, 8}}, {u"A"_s, {0, 3}},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        PressInDialog(Qt::Key_Return);
        const auto& [label, range] = expected[i];
        QCOMPARE(fixture->Selected()->text(), label);
        QCOMPARE(SelectedRange(), range);
        QCOMPARE(Result().contains(u"достигнут конец"_s), i == expected.size() - 1);
    }
    // Whole words and case: only the two "мир" of A that are words in lower case, then D's.
    InDialog<QCheckBox>(u"chkCase"_s)->setChecked(true);
    InDialog<QCheckBox>(u"chkWords"_s)->setChecked(true);
    PressInDialog(Qt::Key_Return);
    QCOMPARE(SelectedRange(), Range(5, 8));
    PressInDialog(Qt::Key_Return);
    QCOMPARE(fixture->Selected()->text(), u"D"_s);
}

void TestReplace::enterInTheReplaceFieldReplacesTheSelectedMatchOnly()
{
    OpenDialog(u"мир"_s, u"свет"_s);
    PressInDialog(Qt::Key_Tab);
    // No match selected yet: Enter only finds the first.
    PressInDialog(Qt::Key_Return);
    QCOMPARE(fixture->TextOf({u"A"_s}), kA);
    QCOMPARE(fixture->Selected()->text(), u"A"_s);
    // Then each Enter replaces the match shown and shows the next.
    PressInDialog(Qt::Key_Return);
    PressInDialog(Qt::Key_Return);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"свет, свет и мирный Мир"_s);
    QCOMPARE(SelectedRange(), Range(13, 16));
    QCOMPARE(SavedInPlace(), Tree(u"свет, свет и мирный Мир", kB, kD));
    // Each replace is a step of its own.
    PressInMain(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"свет, мир и мирный Мир"_s);
}

void TestReplace::replaceAllAsksThenOneUndoGivesTheLoadedBytesBack()
{
    OpenDialog(u"мир"_s, u"свет"_s);
    PressInDialog(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Найти и заменить"_s);
    QCOMPARE(fixture->modals.boxes[0].text, u"Заменить 6 вхождений в 2 записях?"_s);
    QCOMPARE(Result(), u"Заменено 6 вхождений в 2 записях"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"свет, свет и светный свет"_s);
    QCOMPARE(fixture->TextOf({u"C"_s, u"D"_s}), u"свет\r\nсвет"_s);
    QVERIFY(fixture->Node({u"A"_s})->Index().data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(SavedInPlace(), Tree(u"свет, свет и светный свет", kB, u"свет\r\nсвет"));

    PressInMain(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"A"_s}), kA);
    QCOMPARE(fixture->TextOf({u"C"_s, u"D"_s}), kD);
    QCOMPARE(SavedInPlace(), loaded);
    PressInMain(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"C"_s, u"D"_s}), u"свет\r\nсвет"_s);
}

void TestReplace::replaceAllAnsweredNoChangesNothing()
{
    OpenDialog(u"мир"_s, u"свет"_s);
    fixture->modals.Answer(QMessageBox::No);
    InDialog<QPushButton>(u"btnReplaceAll"_s)->click();
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->TextOf({u"A"_s}), kA);
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestReplace::replaceAllKeepsToTheSelectedBranch()
{
    fixture->Click({u"C"_s});
    OpenDialog(u"мир"_s, u"свет"_s);
    InDialog<QRadioButton>(u"rbtBranch"_s)->click();
    PressInDialog(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Result(), u"Заменено 2 вхождения в 1 записи"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), kA);
    QCOMPARE(SavedInPlace(), Tree(kA, kB, u"свет\r\nсвет"));
}

void TestReplace::aChangeOfATextClearsTheResultLine_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("textOfA");
    QTest::newRow("undo") << Change::Undo << kA;
    QTest::newRow("redo") << Change::Redo << u"свет, свет и светный свет"_s;
    QTest::newRow("typing into the pane") << Change::Typing << u"новый"_s;
}

void TestReplace::aChangeOfATextClearsTheResultLine()
{
    QFETCH(Change, change);
    QFETCH(QString, textOfA);
    OpenDialog(u"мир"_s, u"свет"_s);
    PressInDialog(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Result(), u"Заменено 6 вхождений в 2 записях"_s);
    // Showing a record changes no text: the line stays.
    fixture->Click({u"A"_s});
    QCOMPARE(Result(), u"Заменено 6 вхождений в 2 записях"_s);
    switch (change) {
    case Change::Undo:
        PressInMain(Qt::Key_Z, Qt::ControlModifier);
        break;
    case Change::Redo:
        PressInMain(Qt::Key_Z, Qt::ControlModifier);
        PressInDialog(Qt::Key_Return);
        QVERIFY2(Result().startsWith(u"Найдено: "_s), qPrintable(Result()));
        PressInMain(Qt::Key_Y, Qt::ControlModifier);
        break;
    case Change::Typing:
        fixture->TypeIntoPane(textOfA);
        break;
    }
    QCOMPARE(fixture->TextOf({u"A"_s}), textOfA);
    QCOMPARE(Result(), QString());
    QVERIFY(Dialog()->isVisible());
}

void TestReplace::opensBesideTheMainWindowOnTheScreen_data()
{
    QTest::addColumn<Room>("where");
    QTest::newRow("right") << Room::Right;
    QTest::newRow("left") << Room::Left;
    QTest::newRow("below") << Room::Below;
    QTest::newRow("nowhere: the main window fills the screen") << Room::Nowhere;
}

void TestReplace::opensBesideTheMainWindowOnTheScreen()
{
    QFETCH(Room, where);
    // Opened once for its size, then closed: each opening places it anew.
    OpenDialog({}, {});
    const QSize dialog = Dialog()->frameGeometry().size();
    PressInDialog(Qt::Key_Escape);
    QVERIFY(!Dialog()->isVisible());

    TFrmMain& window = fixture->Window();
    const QRect screen = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    QSize size = window.minimumSize();
    // Each place has room for the dialog there, and no place before it in the order has; a little
    // more than just enough, as the platform may nudge a window by its frame.
    const QSize room = dialog + QSize(20, 20);
    QPoint at;
    switch (where) {
    case Room::Right:
        at = {screen.right() + 1 - room.width() - size.width() - frame.width(), screen.top() + 20};
        break;
    case Room::Left:
        at = {screen.left() + room.width(), screen.top() + 20};
        break;
    case Room::Below:
        at = {screen.center().x() - (size.width() + frame.width()) / 2,
              screen.bottom() + 1 - room.height() - size.height() - frame.height()};
        break;
    case Room::Nowhere:
        at = screen.topLeft();
        size = screen.size() - frame;
        break;
    }
    window.move(at);
    window.resize(size);

    PressInMain(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(Dialog()->isVisible());
    const QRect main = window.frameGeometry();
    const QRect placed = Dialog()->frameGeometry();
    QVERIFY(screen.contains(placed));
    switch (where) {
    case Room::Right:
        QCOMPARE(placed.topLeft(), QPoint(main.right() + 1, main.top()));
        break;
    case Room::Left:
        QCOMPARE(placed.topRight(), QPoint(main.left() - 1, main.top()));
        break;
    case Room::Below:
        QCOMPARE(placed.top(), main.bottom() + 1);
        break;
    case Room::Nowhere:
        break;
    }
    if (where != Room::Nowhere)
        QVERIFY(!placed.intersects(main));
}

void TestReplace::refusalsSayWhyAndChangeNothing_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("said");
    QTest::newRow("open group") << u"(мир"_s << u"x"_s << u"Ошибка в регулярном выражении в позиции 4: missing closing parenthesis"_s;
    QTest::newRow("group the pattern lacks") << u"мир"_s << u"\\1"_s << u"Ошибка в замене в позиции 0: в выражении нет группы 1"_s;
    QTest::newRow("unknown escape") << u"мир"_s << u"\\q"_s << u"Ошибка в замене в позиции 0: неизвестная последовательность \\q"_s;
    QTest::newRow("half a break left") << u"\\n"_s << u""_s << u"в тексте записи C/D остался бы одиночный CR"_s;
    QTest::newRow("backtracking") << u"(\\w+\\s?)+$"_s << u"x"_s << u"слишком много перебора"_s;
}

void TestReplace::refusalsSayWhyAndChangeNothing()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, said);
    OpenDialog(find, replacement);
    InDialog<QCheckBox>(u"chkRegex"_s)->setChecked(true);
    PressInDialog(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY2(Result().contains(said), qPrintable(Result()));
    QVERIFY(fixture->modals.boxes.isEmpty());
    QVERIFY(!fixture->Window().isWindowModified());
    QCOMPARE(SavedInPlace(), loaded);
}

void TestReplace::StartLongMatch(Action action, const std::function<void()>& during)
{
    fixture->LoadBytes(Tree(u"а", kLongB, u"б"));
    fixture->modals.boxes.clear();
    OpenDialog(kQuadratic, u"x"_s);
    InDialog<QCheckBox>(u"chkRegex"_s)->setChecked(true);
    // Pressed straight away: anything that runs events before would run the timer too.
    QTimer::singleShot(0, Dialog(), [this, during] {
        disabledDuring = fixture->DisabledCommandControls();
        during();
    });
    QWidget* field = QApplication::focusWidget();
    if (action == Action::Find)
        QTest::keyClick(field, Qt::Key_Return);
    else
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
}

void TestReplace::longMatchStopsAtItsBoundAndSaysWhere_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("said");
    const QString limit = u"выражение требует слишком много работы (больше 2 с на одном тексте)"_s;
    QTest::newRow("find") << Action::Find << u"Поиск остановлен на записи B: "_s + limit;
    QTest::newRow("replace all") << Action::ReplaceAll
                                 << u"Замена не выполнена: на тексте записи B "_s + limit + u". Ничего не изменено."_s;
}

void TestReplace::longMatchStopsAtItsBoundAndSaysWhere()
{
    QFETCH(Action, action);
    QFETCH(QString, said);
    StartLongMatch(action, [] {});
    QCOMPARE(Result(), said);
    // Events ran meanwhile, with the controls that change texts off; they are back now.
    QVERIFY(disabledDuring.contains(u"memText"_s));
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    QVERIFY(fixture->modals.boxes.isEmpty());
    QCOMPARE(fixture->TextOf({u"B"_s}), kLongB);
}

void TestReplace::escapeOrCloseStopsALongMatch_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("said");
    QTest::newRow("find, Escape") << Action::Find << false << u"Поиск остановлен"_s;
    QTest::newRow("find, Закрыть") << Action::Find << true << u"Поиск остановлен"_s;
    QTest::newRow("replace all, Escape") << Action::ReplaceAll << false << u"Замена остановлена. Ничего не изменено."_s;
    QTest::newRow("replace all, Закрыть") << Action::ReplaceAll << true
                                          << u"Замена остановлена. Ничего не изменено."_s;
}

void TestReplace::escapeOrCloseStopsALongMatch()
{
    QFETCH(Action, action);
    QFETCH(bool, close);
    QFETCH(QString, said);
    StartLongMatch(action, [this, close] {
        if (close)
            InDialog<QPushButton>(u"btnClose"_s)->click();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(Result(), said);
    // Escape stops the work only; "Закрыть" closes the window as well.
    QCOMPARE(Dialog()->isVisible(), !close);
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    QVERIFY(fixture->modals.boxes.isEmpty());
    QVERIFY(!fixture->Window().isWindowModified());
    // The next find runs as ever.
    PressInMain(Qt::Key_H, Qt::ControlModifier);
    InDialog<QCheckBox>(u"chkRegex"_s)->setChecked(false);
    InDialog<QLineEdit>(u"edtFindText"_s)->setText(u"б"_s);
    PressInDialog(Qt::Key_Return);
    QVERIFY2(Result().startsWith(u"Найдено: C/D"_s), qPrintable(Result()));
}

void TestReplace::escapeCloses()
{
    OpenDialog(u"мир"_s, {});
    PressInDialog(Qt::Key_Escape);
    QVERIFY(!Dialog()->isVisible());
}

QTEST_MAIN(TestReplace)
#include "tst_replace.moc"
