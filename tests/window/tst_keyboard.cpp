// The keyboard, pressed on the real window: the shortcuts and their tooltips, Enter on a focused
// button, Enter and F2 from the tree into the text, stepping through the matches of a find, and going to a record by its path.
#include "model/tree/TItem.h"
#include "RecordPathCases.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Status text for F3 when there are no matches to step through; steppingEnds expects it before the
// first find, after a reset and after a load. A find that matched nothing gives another text,
// checked in stepWithoutMatches.
const QString kNoFind = u"Сначала выполните поиск"_s;
// Caption of the box that refuses an unknown path. The tests check it so that the refusal is not
// mistaken for the load's own box.
const QString kGoTo = u"Переход к записи"_s;

// root { A { A1: "needle one", A2 { A2a: "hay", A2b: "NEEDLE two" } }, B: "hay",
//        S { C: a branch of a short record, its own text "needle three" }, D { D1: "needle four" } }
// A, A2 and S are marked only for what they hold.
QByteArray StepFile()
{
    // Block takes the number of records that follow at its level and writes it as given, so a
    // record added here needs its count raised too. A branch is followed at once by its own block:
    // A's two records are A1 and A2, A2's are A2a and A2b, and after them the chain is back at the
    // root's level with B.
    return DatBytes()
        .Block(1, 4)
        .Branch(u"A"_s)
        .Block(1, 2)
        .Leaf(u"A1"_s, u"needle one"_s)
        .Branch(u"A2"_s)
        .Block(1, 2)
        .Leaf(u"A2a"_s, u"hay"_s)
        .Leaf(u"A2b"_s, u"NEEDLE two"_s)
        .Leaf(u"B"_s, u"hay"_s)
        .Branch(u"S"_s)
        .Block(0, 1)
        .Short(2, u"C"_s, u"needle three"_s)
        .Branch(u"D"_s)
        .Block(1, 1)
        .Leaf(u"D1"_s, u"needle four"_s)
        .bytes;
}

// The records whose own text holds "needle", in the order the tree shows them from top to bottom.
// A2b is in the list although its text says "NEEDLE", so the find has to ignore case; A, A2 and S
// are left out because a step must pass over them.
const QStringList kMatchOrder{u"A/A1"_s, u"A/A2/A2b"_s, u"S/C"_s, u"D/D1"_s};

// The status a step leaves. Both numbers count from one, so the second of four matches reads
// "Совпадение 2 из 4".
QString Step(int match, int count)
{
    return u"Совпадение %1 из %2"_s.arg(match).arg(count);
}

// What the text pane shows.
struct Pane {
    QString caption;
    QString text;
    bool readOnly;
    // Compares all three members at once, so one QCOMPARE catches a wrong caption, a wrong text or
    // a wrong read-only state.
    bool operator==(const Pane&) const = default;
};

// QCOMPARE finds this overload by the argument's namespace, so it has to stay beside Pane; without
// it a failure would not print the two values. Qt Test frees the returned string with delete[],
// which is why it comes from QTest::toString.
char* toString(const Pane& pane)
{
    return QTest::toString(u"%1 | %2 | %3"_s.arg(pane.caption, pane.text,
                                                 pane.readOnly ? u"read-only"_s : u"editable"_s));
}

} // namespace

// Every test works on a window of its own: init builds and activates a WindowFixture, the test
// sends keys and clicks through it and reads the window back, and cleanup destroys it. Qt Test
// runs init and cleanup around each data row as well, so a row cannot lean on the selection, the
// find or the file of the row before. Answers to dialogs and boxes are queued, and must be in
// place before the key or click that opens them.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls this after a failed test too, so a window left in an odd state does not reach
    // the next one.
    void cleanup() { fixture.reset(); }

    void tooltipsNameTheKeys_data();
    void tooltipsNameTheKeys();
    void ctrlOOpensAndLoads();
    void ctrlSSavesInPlace();
    void ctrlFSelectsTheFindText();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void enterInTheTreeGoesToTheText_data();
    void enterInTheTreeGoesToTheText();

    void stepsInViewOrderAndWraps();
    void stepsBackAndWraps();
    void stepsOnFromTheSelectedRecord();
    void stepShowsAsAClickWould();
    void steppingEnds_data();
    void steppingEnds();
    void stepWithoutMatches();

    void goTo_data();
    void goTo();
    void goToUnknownPathChangesNothing_data();
    void goToUnknownPathChangesNothing();
    void goToWithoutFile();

private:
    Pane PaneShown() const;
    // Types text into the next input box as soon as it shows, and accepts it.
    void AnswerInput(const QString& text);
    // Presses Ctrl+G and answers its input box with path; afterwards the box is closed and the
    // result can be checked.
    void GoTo(const QString& path);

    std::unique_ptr<WindowFixture> fixture;
};

void TestKeyboard::init()
{
    fixture = std::make_unique<WindowFixture>();
    // focusWidget() reports a widget only while its window is active, so the focus checks below
    // depend on this. If it fails, Qt Test does not run the test function.
    QVERIFY(fixture->Activate());
}

// Returns copies, so what a step or a jump showed can be kept and compared with what a later click
// shows.
Pane TestKeyboard::PaneShown() const
{
    return {fixture->PaneCaption(), fixture->Pane()->Lines(), fixture->Pane()->isReadOnly()};
}

void TestKeyboard::AnswerInput(const QString& text)
{
    // The function has to schedule itself again, so it lives behind a shared pointer that it
    // captures. That makes a cycle, which the assignment of nullptr at its end breaks; the timer
    // runs its own copy of the function, so clearing the stored one there does not destroy the
    // code being run.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [text, poll] {
        // The cast gives null both when nothing is modal and when the modal widget is something
        // other than an input box, so one test covers both; a box not yet visible is waited for in
        // the same way.
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(5, *poll);
            return;
        }
        // The text must be set before accept, which closes the box with the value it holds at that
        // moment.
        box->setTextValue(text);
        box->accept();
        *poll = nullptr;
    };
    // Nothing is answered yet at this point: the first look waits for an event loop to run, which
    // is how it can reach a box opened after this call returned.
    QTimer::singleShot(0, *poll);
}

void TestKeyboard::GoTo(const QString& path)
{
    // The answer goes first. The key press opens a modal box, and nothing after the press could
    // type into it in time.
    AnswerInput(path);
    fixture->Press(Qt::Key_G, Qt::ControlModifier);
}

// Each row pairs a control's object name with the shortcuts its tooltip has to mention; a control
// with several shortcuts, such as the tree, must name every one of them.
void TestKeyboard::tooltipsNameTheKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("file dialog") << u"btnDat"_s << QStringList{u"Ctrl+O"_s};
    QTest::newRow("save") << u"btnSave"_s << QStringList{u"Ctrl+S"_s};
    QTest::newRow("find text") << u"edtFind"_s << QStringList{u"Ctrl+F"_s};
    QTest::newRow("find") << u"btnFind"_s << QStringList{u"F3"_s, u"Shift+F3"_s};
    QTest::newRow("tree") << u"trvMas"_s
                          << QStringList{u"Ctrl+G"_s, u"Ctrl+Shift+Down"_s, u"Ctrl+Shift+Up"_s, u"Ctrl+R"_s};
}

void TestKeyboard::tooltipsNameTheKeys()
{
    QFETCH(QString, control);
    QFETCH(QStringList, keys);
    // The whole tooltip is handed to the check as its failure message, so a missing key shows next
    // to the text that lacks it.
    const QString tooltip = fixture->Child(control)->toolTip();
    for (const QString& key : keys)
        QVERIFY2(tooltip.contains(key), qPrintable(tooltip));
}

void TestKeyboard::ctrlOOpensAndLoads()
{
    const QString path = fixture->Write(u"chosen.dat"_s, WorkedExample());
    // Cancelled, nothing is loaded.
    fixture->Press(Qt::Key_O, Qt::ControlModifier);
    // No file was queued for this press, so the dialog closes without a choice. The counter goes
    // up all the same, which proves that the shortcut opened it.
    QCOMPARE(fixture->modals.fileDialogs, 1);
    QVERIFY(!fixture->RootNode());
    QVERIFY(fixture->modals.boxes.isEmpty());

    // Queued before the press, as the dialog is over by the time Press returns.
    fixture->modals.ChooseFile(path);
    fixture->Press(Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(fixture->modals.fileDialogs, 2);
    QCOMPARE(fixture->Child<QLineEdit>(u"edtDat"_s)->text(), path);
    // The tree is there without a click on the load button: Ctrl+O both chooses and loads, while
    // the browse button, tested in tst_loadsave.cpp, only fills in the path.
    QCOMPARE(fixture->RootNode()->text(0), u"chosen.dat"_s);
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].text, u"Загрузка завершена"_s);
}

void TestKeyboard::ctrlSSavesInPlace()
{
    // Nothing loaded: nothing to save, and no dialog.
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture->modals.fileDialogs, 0);
    QVERIFY(fixture->modals.boxes.isEmpty());

    // Ctrl+S writes the open file in place, with no dialog and no box.
    const QString path = fixture->Write(u"open.dat"_s, WorkedExample());
    fixture->Load(path);
    // The load has shown a box of its own, so the save is checked against this count and not
    // against zero.
    const int boxes = fixture->modals.boxes.size();
    fixture->Click({u"A"_s});
    // The caret stands at the start of the text after a click in the tree. Without this key the
    // "!" would come before the "B" and the bytes looked for below would not be there.
    QTest::keyClick(fixture->Pane(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(fixture->Pane(), u"!"_s);
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture->modals.fileDialogs, 0);
    QCOMPARE(fixture->modals.boxes.size(), boxes);
    QCOMPARE(fixture->StatusText(), u"Сохранено: "_s + path);
    QVERIFY(!fixture->Window().isWindowModified());
    // Text is stored as UTF-16, low byte first, so "B!" is the four bytes 42 00 21 00. The length
    // is given because a QByteArray made from a plain C string would end at the first zero.
    QVERIFY(fixture->Read(u"open.dat"_s).contains(QByteArray("B\0!\0", 4)));

    // Ctrl+Shift+S is "Сохранить": the dialog, and then the saved file is the open one.
    fixture->modals.ChooseFile(fixture->Path(u"other.dat"_s));
    fixture->Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->modals.fileDialogs, 1);
    QVERIFY(fixture->modals.boxes.last().text.startsWith(u"Сохранено"_s));
    // The keys' release in the tree showed the record again, the caret at its start.
    QTest::keyClick(fixture->Pane(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(fixture->Pane(), u"?"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"B!?"_s);
    // This save must follow the dialog's choice. The "?" was typed after open.dat was last
    // written, so finding "B!?" in other.dat and no "!?" in open.dat shows which file was written.
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture->StatusText(), u"Сохранено: "_s + fixture->Path(u"other.dat"_s));
    QVERIFY(fixture->Read(u"other.dat"_s).contains(QByteArray("B\0!\0?\0", 6)));
    QVERIFY(fixture->Read(u"open.dat"_s).contains(QByteArray("B\0!\0", 4)));
    QVERIFY(!fixture->Read(u"open.dat"_s).contains(QByteArray("!\0?\0", 4)));
    // The root and the status bar name the file Ctrl+S writes.
    QCOMPARE(fixture->RootNode()->text(0), u"other.dat"_s);
    QCOMPARE(fixture->ShownLabel(u"lblFile"_s), u"other.dat:"_s);
}

void TestKeyboard::ctrlFSelectsTheFindText()
{
    auto* edtFind = fixture->Child<QLineEdit>(u"edtFind"_s);
    edtFind->setText(u"needle"_s);
    // The focus starts in the tree, so the shortcut has to move it to the field and not merely
    // select the text there.
    fixture->View()->setFocus();

    fixture->Press(Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(QApplication::focusWidget(), edtFind);
    QCOMPARE(edtFind->selectedText(), u"needle"_s);
}

void TestKeyboard::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    // Four buttons with two keys each make eight rows. Return and the keypad's Enter are different
    // key codes in Qt, and the second comes with the keypad modifier, so a handler that knows one
    // of them fails half the rows.
    for (const QString& button : {u"btnLoad"_s, u"btnFind"_s, u"btnReset"_s, u"btnDat"_s}) {
        QTest::newRow(qPrintable(button + u" Return"_s)) << button << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow(qPrintable(button + u" keypad Enter"_s))
            << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    }
    // Zero clicks are expected here: Enter counts as a click without modifiers or with the
    // keypad's own, not with Ctrl.
    QTest::newRow("Ctrl+Return is no click") << u"btnFind"_s << int(Qt::Key_Return)
                                             << int(Qt::ControlModifier) << 0;
}

void TestKeyboard::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    auto* target = fixture->Button(button);
    target->setFocus();
    // The spy must be connected before the key is pressed, since it counts from its creation on.
    QSignalSpy clicked(target, &QPushButton::clicked);

    fixture->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicked.count(), clicks);
}

void TestKeyboard::enterInTheTreeGoesToTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("F2") << int(Qt::Key_F2) << 0;
}

void TestKeyboard::enterInTheTreeGoesToTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    fixture->LoadBytes(StepFile());
    // The load has shown a message box, which takes the activation, so the window is made active
    // again before the focus is checked.
    QVERIFY(fixture->Activate());
    fixture->ClickNode(fixture->At(u"B"_s));
    QCOMPARE(QApplication::focusWidget(), fixture->View());

    fixture->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // The caret waits at the end: what is typed next is added to the record's text.
    QCOMPARE(QApplication::focusWidget(), fixture->Pane());
    // The keys go to whichever widget has the focus, not to the pane by name. With the caret at
    // the end "hay" becomes "haystack"; at the start it would become "stackhay".
    QTest::keyClicks(QApplication::focusWidget(), u"stack"_s);
    QCOMPARE(fixture->At(u"B"_s)->Item().FText.View(), u"haystack");

    // A branch's combined text takes the focus, and nothing is typed into it.
    fixture->ClickNode(fixture->At(u"A"_s));
    fixture->Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), fixture->Child(u"txtCombined"_s));
    QCOMPARE(fixture->SelectedPath(), u"A"_s);
}

void TestKeyboard::stepsInViewOrderAndWraps()
{
    fixture->LoadBytes(StepFile());
    fixture->Find(u"needle"_s);
    QCOMPARE(fixture->StatusText(), u"Количество найденных элементов: 4"_s);

    QStringList visited;
    QStringList statuses;
    // One press more than there are matches: presses one to four visit A1, A2b, C and D1, and the
    // fifth has to wrap to A1 and say so in the status.
    for (int press = 0; press < 5; ++press) {
        fixture->Press(Qt::Key_F3);
        visited << fixture->SelectedPath();
        statuses << fixture->StatusText();
    }

    QCOMPARE(visited, kMatchOrder + QStringList{kMatchOrder[0]});
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(statuses, (QStringList{Step(1, 4), Step(2, 4), Step(3, 4), Step(4, 4),
                                    Step(1, 4) + u" (достигнут конец, поиск продолжен с начала)"_s}));
}

void TestKeyboard::stepsBackAndWraps()
{
    fixture->LoadBytes(StepFile());
    fixture->Find(u"needle"_s);

    // With nothing selected, Shift+F3 starts at the last match.
    fixture->Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"D/D1"_s);
    QCOMPARE(fixture->StatusText(), Step(4, 4));
    fixture->Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"S/C"_s);

    // From C, the third match, two steps forward go to D1 and wrap to A1. The step back after them
    // therefore starts on the first match and has to wrap the other way, to the fourth.
    fixture->Press(Qt::Key_F3);
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->SelectedPath(), u"A/A1"_s);
    fixture->Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"D/D1"_s);
    QCOMPARE(fixture->StatusText(), Step(4, 4) + u" (достигнуто начало, поиск продолжен с конца)"_s);
}

void TestKeyboard::stepsOnFromTheSelectedRecord()
{
    fixture->LoadBytes(StepFile());
    fixture->Find(u"needle"_s);

    // B lies between the second and the third match; A2 holds the second without matching.
    fixture->Click({u"B"_s});
    // A step starts from the selected record's place in the tree, not from the last match visited.
    // The order around B is A2b, B, S, C, so F3 gives C and Shift+F3 gives A2b.
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->SelectedPath(), u"S/C"_s);
    fixture->Click({u"B"_s});
    fixture->Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(fixture->SelectedPath(), u"A/A2/A2b"_s);
    QCOMPARE(fixture->StatusText(), Step(2, 4));

    // A2 can be clicked once its parent is open. It is selected as a record above its match, so
    // the next step goes down into it and not past it to C.
    fixture->Node({u"A"_s})->setExpanded(true);
    fixture->Click({u"A"_s, u"A2"_s});
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->SelectedPath(), u"A/A2/A2b"_s);
    // A match clicked is where the next step starts.
    fixture->Click({u"S"_s, u"C"_s});
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->SelectedPath(), u"D/D1"_s);
}

void TestKeyboard::stepShowsAsAClickWould()
{
    fixture->LoadBytes(StepFile());
    fixture->Find(u"needle"_s);
    QVERIFY(!fixture->Node({u"A"_s})->isExpanded());

    for (const QString& match : kMatchOrder) {
        fixture->Press(Qt::Key_F3);
        QCOMPARE(fixture->SelectedPath(), match);
        const ViewNode selected = fixture->Selected();
        // Climbs from the parent to the root, whose own parent is null, so every folder on the way
        // has to have been opened by the step.
        for (ViewNode above = selected->parent(); above; above = above->parent())
            QVERIFY(above->isExpanded());
        // An open parent is not enough: the row must also lie wholly within the visible part of
        // the tree, so the step has to scroll to it.
        QVERIFY(fixture->View()->viewport()->rect().contains(selected->Rect()));
        QCOMPARE(QApplication::focusWidget(), fixture->View());
        const Pane stepped = PaneShown();

        // The pane was recorded before this click. If the click on the same row changes anything,
        // the step had shown the record differently.
        fixture->ClickNode(selected);
        QCOMPARE(stepped, PaneShown());
    }
    // A leaf stepped to is shown editable, as a click shows it.
    fixture->Press(Qt::Key_F3);
    // The loop ended on D1, the last match, so the press before this wraps to A1 and the pane
    // holds that record's text.
    QCOMPARE(PaneShown(), (Pane{u"Текст"_s, u"needle one"_s, false}));
}

void TestKeyboard::steppingEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("no find yet") << u"none"_s;
    QTest::newRow("reset") << u"reset"_s;
    QTest::newRow("load") << u"load"_s;
}

void TestKeyboard::steppingEnds()
{
    QFETCH(QString, end);
    fixture->LoadBytes(StepFile());
    // The reset and load rows take a first step, so there is a stepping to end; the remaining row
    // has never searched.
    if (end != u"none"_s) {
        fixture->Find(u"needle"_s);
        fixture->Press(Qt::Key_F3);
    }
    if (end == u"reset"_s)
        QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);
    if (end == u"load"_s) {
        // With a tree in place a load asks first whether to give it up. Without this answer queued
        // the second load would not go through.
        fixture->modals.Answer(QMessageBox::Yes);
        fixture->LoadBytes(StepFile());
    }
    // Read after the reset or the load, which may change the selection themselves. The check is
    // that the F3 below leaves it alone.
    const QString selected = fixture->SelectedPath();

    fixture->Press(Qt::Key_F3);

    QCOMPARE(fixture->StatusText(), kNoFind);
    QCOMPARE(fixture->SelectedPath(), selected);
}

void TestKeyboard::stepWithoutMatches()
{
    fixture->LoadBytes(StepFile());
    fixture->Find(u"needle"_s);
    fixture->Press(Qt::Key_F3);
    // A new find starts the stepping anew, with its own matches.
    fixture->Find(u"hay"_s);
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->SelectedPath(), u"A/A2/A2a"_s);
    // A2a and B hold "hay", which makes two. The count and the position come from the new find,
    // not from the four matches of the old one.
    QCOMPARE(fixture->StatusText(), Step(1, 2));

    fixture->Find(u"nowhere"_s);
    fixture->Press(Qt::Key_F3);
    QCOMPARE(fixture->StatusText(), u"Ничего не найдено"_s);
    QCOMPARE(fixture->SelectedPath(), u"A/A2/A2a"_s);
}

void TestKeyboard::goTo_data()
{
    QTest::addColumn<QString>("typed");
    // The row to take at each level below the root, from zero: {3, 0, 0} is the root's fourth
    // child, then its first child, then that one's first child.
    QTest::addColumn<QList<int>>("rows");
    // Every form lexorium-cli prints, from the table its own test checks the printing against.
    const QList<RecordPathCase>& cases = RecordPathCases();
    for (const RecordPathCase& record : cases) {
        const QString tag = QString::fromUtf8(record.tag);
        QTest::newRow(qPrintable(tag + u": record path"_s)) << record.recordPath << record.rows;
        QTest::newRow(qPrintable(tag + u": diff line"_s)) << u"~ "_s + record.recordPath << record.rows;
        QTest::newRow(qPrintable(tag + u": msgctxt line"_s))
            << u"msgctxt \""_s + record.poContext + u'"' << record.rows;
        // The display path names the first record of that path.
        const auto first = std::find_if(cases.begin(), cases.end(), [&record](const RecordPathCase& other) {
            return other.displayPath == record.displayPath;
        });
        // The search can't come back empty, because the record itself has the display path looked
        // for, so the result may be dereferenced. For a path shared by several records it gives
        // the rows of the earliest one.
        QTest::newRow(qPrintable(tag + u": display path"_s)) << record.displayPath << first->rows;
    }
    // The blanks at both ends, those around the slashes and the line break all have to be ignored.
    QTest::newRow("blanks around a pasted path") << u"  Меню / Подменю / Пункт \n"_s << QList<int>{3, 0, 0};
    QTest::newRow("a branch") << u"Dialogs/Captain"_s << QList<int>{0, 0};
}

void TestKeyboard::goTo()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, rows);
    fixture->LoadBytes(RecordPathFile());

    GoTo(typed);

    // The single box is the load's. A path that was not found would have added a second one.
    QCOMPARE(fixture->modals.boxes.size(), 1);
    ViewNode expected = fixture->RootNode();
    for (int row : rows)
        expected = expected->child(row);
    QCOMPARE(fixture->Selected(), expected);
    for (ViewNode above = expected->parent(); above; above = above->parent())
        QVERIFY(above->isExpanded());
    // Recorded before the click, as in stepShowsAsAClickWould: a jump must show the record just as
    // a click on it does.
    const Pane shown = PaneShown();
    fixture->ClickNode(expected);
    QCOMPARE(shown, PaneShown());
}

void TestKeyboard::goToUnknownPathChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("no such name") << u"Dialogs/Captain/Hello"_s;
    QTest::newRow("no third of a repeated name") << u"Dialogs/Captain/Greeting#3"_s;
    QTest::newRow("escape missing") << u"Odd/Name#1\\"_s + u"x"_s;
    QTest::newRow("not the spelling printed") << u"Dialogs/Captain/Farewell#1"_s;
    // An empty input is answered like any other unknown path, so the message expected for this row
    // has nothing between its quotes.
    QTest::newRow("empty") << QString();
}

void TestKeyboard::goToUnknownPathChangesNothing()
{
    QFETCH(QString, typed);
    fixture->LoadBytes(RecordPathFile());
    fixture->Node({u"Меню"_s})->setExpanded(true);
    fixture->Click({u"Меню"_s, u"Подменю"_s});
    const Pane pane = PaneShown();

    GoTo(typed);

    // The first box came from the load and the second is the refusal.
    QCOMPARE(fixture->modals.boxes.size(), 2);
    QCOMPARE(fixture->modals.boxes[1].caption, kGoTo);
    QCOMPARE(fixture->modals.boxes[1].text, u"Нет записи с путем «%1»."_s.arg(typed));
    QCOMPARE(fixture->SelectedPath(), u"Меню/Подменю"_s);
    QCOMPARE(PaneShown(), pane);
    // Some of the typed paths begin with Dialogs, which exists. A search that opened folders while
    // going down would leave it open after failing.
    QVERIFY(!fixture->Node({u"Dialogs"_s})->isExpanded());
}

void TestKeyboard::goToWithoutFile()
{
    // No answer is queued, because without a file the key must lead straight to the message and
    // not to the input box.
    fixture->Press(Qt::Key_G, Qt::ControlModifier);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].text, u"Некуда переходить: файл не загружен."_s);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
