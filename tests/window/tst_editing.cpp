// Edits go where the user sees them: every mouse button and key on the view, every break and
// paste in the pane, U+0000 left out of whatever brings it, the focus after a command, and closing
// with unsaved changes.
#include "model/paths/RecordLookup.h"
#include "model/tree/TItem.h"
#include "PaneCheck.h"
#include "SavedTree.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { A: "alpha", B: "beta", Menu { Ok: "Yes", Deep { X: "x" } }, Empty: "" }
DatBytes EditFile(const QString& textOfA = u"alpha"_s)
{
    // The second number of a Block counts the entries at that level and leaves nested ones out: 4
    // for A, B, Menu and Empty, 2 for Ok and Deep, 1 for X. With the default text these are the
    // bytes that init() loads. With another text for A they are the bytes a save must give after
    // an edit, so a comparison also shows that nothing but A changed.
    return DatBytes()
        .Block(1, 4)
        .Leaf(u"A"_s, textOfA)
        .Leaf(u"B"_s, u"beta"_s)
        .Branch(u"Menu"_s)
        .Block(1, 2)
        .Leaf(u"Ok"_s, u"Yes"_s)
        .Branch(u"Deep"_s)
        .Block(1, 1)
        .Leaf(u"X"_s, u"x"_s)
        .Leaf(u"Empty"_s, {});
}

// Where() turns these into points on the view. ExpandButton is the one of Menu, and SelectedLeaf
// is A, which holds only as long as the selection init() made still stands.
enum class Target { OtherLeaf, SelectedLeaf, Branch, EmptySpace, ExpandButton };

// The ways text comes into the pane from outside the window.
enum class Entry { Paste, Drop, Key, InputMethod };

// Compared whole with the status bar's message, so any change of the wording in the window must be
// repeated here.
const QString kNulDropped = u"Символ U+0000 не вставлен: файл не может его хранить"_s;

// What a row puts on the clipboard. A null string means that the format is absent, which differs
// from an empty text, so a default Clipboard offers no format at all.
struct Clipboard {
    explicit Clipboard(QString text = {}, QString html = {}, bool image = false)
        : text(std::move(text)), html(std::move(html)), image(image)
    {
    }

    QString text;
    QString html;
    bool image;
};

} // namespace

// The macro specialises a Qt template at global scope, so these stand outside the unnamed
// namespace. Test columns carry the types as QVariant-like values and look them up by metatype.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Clipboard)

class TestEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    // Qt Test runs init() and cleanup() around every data row, also when the row fails, so each
    // row gets its own window with a freshly loaded file and no edit leaks into the next.
    void init();
    void cleanup() { fixture.reset(); }

    void mouseOnTheView_data();
    void mouseOnTheView();
    void keysOnTheView_data();
    void keysOnTheView();
    void collapsingTheSelectedBranch();
    void hotTracking();
    void breaksAndPastes_data();
    void breaksAndPastes();
    void nothingToPaste();
    void nulIsLeftOut_data();
    void nulIsLeftOut();
    void pastedNulKeepsTheSampleWhole();
    void focusAfterCommand_data();
    void focusAfterCommand();
    void findDuringReset();
    void unsavedChangesInTheTitle();
    void closing_data();
    void closing();
    void closingDuringWalk_data();
    void closingDuringWalk();

private:
    QPoint Where(Target target) const;
    // Types into the pane as a person would, after a click into it; returns what changed.
    QStringList TypeInPane(const QString& keys);
    void SetClipboard(const Clipboard& content);
    // Brings text into the pane at the caret as the platform delivers it.
    void Bring(Entry entry, const QString& text);

    // Held by pointer because the window is rebuilt for every row. It is null outside the span
    // from init() to cleanup().
    std::unique_ptr<WindowFixture> fixture;
};

// The tests start from this state: nothing edited, A selected and "alpha" in the pane. The
// expected results "A" and "alpha..." in the data tables rest on it.
void TestEditing::init()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(EditFile().bytes);
    fixture->Click({u"A"_s});
}

// The points are in viewport coordinates and are worked out at the moment of the call, since
// expanding or collapsing Menu moves the rows below it. Don't keep a point across such a change.
QPoint TestEditing::Where(Target target) const
{
    switch (target) {
    case Target::OtherLeaf: return fixture->Node({u"B"_s})->Rect().center();
    case Target::SelectedLeaf: return fixture->Node({u"A"_s})->Rect().center();
    case Target::Branch: return fixture->Node({u"Menu"_s})->Rect().center();
    case Target::EmptySpace: return fixture->EmptySpace();
    case Target::ExpandButton: return fixture->Node({u"Menu"_s})->ExpandButton();
    }
    // No enumerator gets here; the line serves a value outside the enumeration.
    return {};
}

QStringList TestEditing::TypeInPane(const QString& keys)
{
    // The texts of the whole tree are taken before the click, so keys that land in a wrong record
    // show up by that record's name, and keys that land nowhere give an empty list.
    const std::vector<std::u16string> before = TreeTexts(*fixture);
    // With no position given, the click goes to the middle of the viewport. That is past a short
    // text, so the caret lands at its end: "!" makes "alpha!" of "alpha", which closing_data()
    // counts on.
    QTest::mouseClick(fixture->Pane()->viewport(), Qt::LeftButton);
    QTest::keyClicks(fixture->Pane(), keys);
    return ChangedItems(*fixture, before);
}

void TestEditing::SetClipboard(const Clipboard& content)
{
    // The clipboard takes ownership in setMimeData(), so this is neither deleted here nor kept for
    // later use.
    auto* data = new QMimeData;
    // The test is for null and not for empty, so that a row can offer a text format with nothing
    // in it.
    if (!content.text.isNull())
        data->setText(content.text);
    if (!content.html.isNull())
        data->setHtml(content.html);
    if (content.image)
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Paste goes through the clipboard and its shortcut, while the other three deliver the text inside
// an event. None of them moves the caret first: the caller has to put it where the text should go.
void TestEditing::Bring(Entry entry, const QString& text)
{
    switch (entry) {
    case Entry::Paste:
        SetClipboard(Clipboard(text));
        QTest::keyClick(fixture->Pane(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Drop: {
        QMimeData data;
        data.setText(text);
        // cursorRect() is in viewport coordinates, which is why the drag events go to the viewport
        // and not to the pane itself.
        const QPoint at = fixture->Pane()->cursorRect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A drop is accepted only after the enter and move events that come before it in a real
        // drag, so the order matters. The events hold a pointer to data, which lives on the stack,
        // and sendEvent() handles each before it returns. The casts give the list one element
        // type.
        for (QEvent* event : {static_cast<QEvent*>(&enter), static_cast<QEvent*>(&move), static_cast<QEvent*>(&drop)})
            QApplication::sendEvent(fixture->Pane()->viewport(), event);
        break;
    }
    case Entry::Key:
        // The whole text travels in one key event. QTest::keyClicks() would send a separate event
        // for each character, and a U+0000 in the middle of a longer text could not be tried that
        // way.
        QTest::sendKeyEvent(QTest::Click, fixture->Pane(), Qt::Key_unknown, text, Qt::NoModifier);
        break;
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // An input method commits to the widget that has the focus, so this event goes to the pane
        // and not to its viewport.
        QApplication::sendEvent(fixture->Pane(), &commit);
        break;
    }
    }
}

void TestEditing::mouseOnTheView_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("typedInto");
    const std::pair<Target, const char*> targets[] = {
        {Target::OtherLeaf, "leaf"},          {Target::SelectedLeaf, "selected leaf"},
        {Target::Branch, "branch"},           {Target::EmptySpace, "empty space"},
        {Target::ExpandButton, "expand button"}};
    const std::pair<Qt::MouseButton, const char*> buttons[] = {
        {Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};
    const std::pair<Qt::KeyboardModifiers, const char*> modifiers[] = {
        {Qt::NoModifier, ""}, {Qt::ControlModifier, "+ctrl"}, {Qt::ShiftModifier, "+shift"}};
    // Three buttons, three modifiers and five targets make 45 rows, named like "left+ctrl on
    // branch". The modifiers never enter into the expected result: Ctrl or Shift must not change
    // what a click selects.
    for (const auto& [button, buttonName] : buttons) {
        for (const auto& [modifier, modifierName] : modifiers) {
            for (const auto& [target, targetName] : targets) {
                // Only the left button selects; a left click shows what is then selected.
                QString typedInto = u"A"_s;
                if (button == Qt::LeftButton && target == Target::OtherLeaf)
                    typedInto = u"B"_s;
                // A branch has no text of its own to edit, so an empty name here means that the
                // typed key must change no record.
                if (button == Qt::LeftButton && target == Target::Branch)
                    typedInto.clear();
                QTest::addRow("%s%s on %s", buttonName, modifierName, targetName)
                    << button << modifier << target << typedInto;
            }
        }
    }
}

void TestEditing::mouseOnTheView()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Target, target);
    QFETCH(QString, typedInto);

    QTest::mouseClick(fixture->View()->viewport(), button, modifiers, Where(target));
    // Checked before the typing as well as after it, because the click into the pane could hide a
    // mismatch that the click on the view had left. An empty string means that no rule was broken.
    QCOMPARE(PaneViolation(*fixture), QString());
    const QStringList changed = TypeInPane(u"!"_s);

    QCOMPARE(PaneViolation(*fixture), QString());
    QCOMPARE(changed, typedInto.isEmpty() ? QStringList() : QStringList{typedInto});
}

void TestEditing::keysOnTheView_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typedInto");
    // A data row must stream exactly the column's type. Qt::ControlModifier alone is a
    // Qt::KeyboardModifier and not the Qt::KeyboardModifiers that the column holds, hence the
    // explicit conversion.
    QTest::newRow("ctrl+space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << u"A"_s;
    QTest::newRow("space") << Qt::Key_Space << Qt::KeyboardModifiers() << u"A"_s;
    QTest::newRow("down") << Qt::Key_Down << Qt::KeyboardModifiers() << u"B"_s;
    QTest::newRow("ctrl+down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << u"B"_s;
    QTest::newRow("letter finds a label") << Qt::Key_B << Qt::KeyboardModifiers() << u"B"_s;
    // A is the first record, so one step up from it reaches the root, which is a branch and takes
    // no typing.
    QTest::newRow("up to the root") << Qt::Key_Up << Qt::KeyboardModifiers() << QString();
}

void TestEditing::keysOnTheView()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typedInto);

    QTest::keyClick(fixture->View(), key, modifiers);
    QCOMPARE(PaneViolation(*fixture), QString());
    const QStringList changed = TypeInPane(u"!"_s);

    QCOMPARE(PaneViolation(*fixture), QString());
    QCOMPARE(changed, typedInto.isEmpty() ? QStringList() : QStringList{typedInto});
}

void TestEditing::collapsingTheSelectedBranch()
{
    fixture->Node({u"Menu"_s})->setExpanded(true);
    fixture->Click({u"Menu"_s, u"Ok"_s});
    // The expand button of Menu, clicked with the left button, hides the selected leaf.
    QTest::mouseClick(fixture->View()->viewport(), Qt::LeftButton, {}, Where(Target::ExpandButton));
    QVERIFY(!fixture->Node({u"Menu"_s})->isExpanded());

    QCOMPARE(PaneViolation(*fixture), QString());
    const QStringList changed = TypeInPane(u"!"_s);
    QCOMPARE(PaneViolation(*fixture), QString());
    // The test leaves open where the selection goes when its leaf is hidden. It asks only that the
    // pane agrees with it and that one key changes at most one record.
    QVERIFY2(changed.size() <= 1, qPrintable(changed.join(u',')));

    // Keyboard collapse of the parent from the selected leaf: the selection goes up to it.
    fixture->Click({u"A"_s});
    // The first half left Menu collapsed, so it is opened again to make Ok visible and clickable.
    fixture->Node({u"Menu"_s})->setExpanded(true);
    fixture->Click({u"Menu"_s, u"Ok"_s});
    // The first Left moves from the leaf Ok to its parent Menu, and the second collapses Menu. A
    // branch is then selected, so the "?" typed below must change nothing.
    QTest::keyClick(fixture->View(), Qt::Key_Left);
    QTest::keyClick(fixture->View(), Qt::Key_Left);
    QCOMPARE(PaneViolation(*fixture), QString());
    QCOMPARE(TypeInPane(u"?"_s), QStringList());
}

void TestEditing::hotTracking()
{
    const QRect row = fixture->Node({u"B"_s})->Rect();
    // The pointer is moved off the row first, or the picture to compare with might already have
    // the highlight in it.
    QTest::mouseMove(fixture->View()->viewport(), Where(Target::EmptySpace));
    const QImage plain = fixture->View()->viewport()->grab(row).toImage();
    QTest::mouseMove(fixture->View()->viewport(), row.center());
    // The repaint may come some event loop turns after the move, so the row is grabbed again and
    // again until it differs or the wait runs out.
    QTRY_VERIFY(fixture->View()->viewport()->grab(row).toImage() != plain);
    // Hovering selects nothing and shows nothing.
    QCOMPARE(fixture->Selected(), fixture->Node({u"A"_s}));
    QCOMPARE(fixture->Pane()->Lines(), u"alpha"_s);
}

void TestEditing::breaksAndPastes_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<Clipboard>("clipboard");
    QTest::addColumn<QString>("stored");
    const QKeyCombination paste(Qt::ControlModifier, Qt::Key_V);
    // All five kinds of break, pasted after "alpha", must end up as CR LF in the record.
    const QString broken = u"alphax\r\ny"_s;
    QTest::newRow("enter") << QKeyCombination(Qt::Key_Return) << Clipboard() << u"alpha\r\n"_s;
    QTest::newRow("keypad enter") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)
                                  << Clipboard() << u"alpha\r\n"_s;
    QTest::newRow("shift+enter") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Return)
                                 << Clipboard() << u"alpha\r\n"_s;
    QTest::newRow("ctrl+enter") << QKeyCombination(Qt::ControlModifier, Qt::Key_Return)
                                << Clipboard() << u"alpha\r\n"_s;
    QTest::newRow("paste CR LF") << paste << Clipboard(u"x\r\ny"_s) << broken;
    QTest::newRow("paste CR") << paste << Clipboard(u"x\ry"_s) << broken;
    QTest::newRow("paste LF") << paste << Clipboard(u"x\ny"_s) << broken;
    QTest::newRow("paste U+2028") << paste << Clipboard(u"x\u2028y"_s) << broken;
    QTest::newRow("paste U+2029") << paste << Clipboard(u"x\u2029y"_s) << broken;
    QTest::newRow("shift+insert") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)
                                  << Clipboard(u"x\ny"_s) << broken;
    QTest::newRow("rich text pastes as plain")
        << paste << Clipboard(u"x\ny"_s, u"<b>x</b><br><i>y</i>"_s) << broken;
    QTest::newRow("rich text alone pastes nothing")
        << paste << Clipboard(QString(), u"<b>x</b>"_s) << u"alpha"_s;
    QTest::newRow("image pastes nothing") << paste << Clipboard(QString(), QString(), true)
                                          << u"alpha"_s;
    // Large enough to show a limit on length or a cut in the pane's paste: 200,005 characters have
    // to be stored and saved.
    QTest::newRow("huge text") << paste << Clipboard(QString(200'000, u'z'))
                               << u"alpha"_s + QString(200'000, u'z');
    // Only U+0000 ends a string in the file; CR and LF are breaks; every other control character
    // is the game's to use.
    QString controls;
    // Runs over 0x01 to 0x1F and then jumps to 0x7F to 0x9F, past the printable characters between
    // them. That is 31 + 33 units, and 62 remain without CR and LF. U+0085 is among them, and must
    // be kept as it is and not turned into a break.
    for (char16_t unit = 1; unit <= 0x9F; unit = unit == 0x1F ? 0x7F : unit + 1) {
        if (unit != u'\r' && unit != u'\n')
            controls += QChar(unit);
    }
    QTest::newRow("other control characters") << paste << Clipboard(controls) << u"alpha"_s + controls;
}

void TestEditing::breaksAndPastes()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(Clipboard, clipboard);
    QFETCH(QString, stored);
    // Done for the Enter rows too: their empty Clipboard replaces what an earlier row left on the
    // clipboard, which outlives the fixture.
    SetClipboard(clipboard);

    fixture->Pane()->setFocus();
    fixture->Pane()->moveCursor(QTextCursor::End);
    QTest::keyClick(fixture->Pane(), keys.key(), keys.keyboardModifiers());

    // The result is checked in three places: the tree's record, the pane, and the bytes of a saved
    // file. A break could be right in one and converted wrongly on the way to another.
    QCOMPARE(ToQString(fixture->Node({u"A"_s})->Item().FText), stored);
    QCOMPARE(fixture->Pane()->Lines(), stored);
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QCOMPARE(fixture->Read(u"saved.dat"_s), EditFile(stored).bytes);
}

void TestEditing::nothingToPaste()
{
    // Two kinds of nothing are tried: a cleared clipboard here, and below one that holds a data
    // object without formats.
    QGuiApplication::clipboard()->clear();
    fixture->Pane()->setFocus();
    QTest::keyClick(fixture->Pane(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(fixture->Pane(), Qt::Key_Insert, Qt::ShiftModifier);
    // On X11 a middle click pastes the selection, so it is a third way to paste besides the two
    // shortcuts.
    QTest::mouseClick(fixture->Pane()->viewport(), Qt::MiddleButton);
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(fixture->Pane(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(fixture->Node({u"A"_s})->Item().FText, u"alpha");
    // An unchanged text is not enough: a paste of nothing must not mark the file as edited either,
    // or closing would ask a needless question.
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestEditing::nulIsLeftOut_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("brought");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("said");
    const QString nul(QChar(0));
    const QString aNulB = u"A"_s + nul + u"B"_s;
    const QString controls = u"\t\x01\x1b\x7f\x85"_s;
    QTest::newRow("paste") << Entry::Paste << aNulB << u"alphaAB"_s << true;
    // Two U+0000 in one paste give one message, and the control characters between them stay.
    QTest::newRow("paste of U+0000 twice, said once") << Entry::Paste << nul + controls + nul
                                                      << u"alpha"_s + controls << true;
    QTest::newRow("paste of U+0000 alone") << Entry::Paste << nul << u"alpha"_s << true;
    QTest::newRow("drop") << Entry::Drop << aNulB << u"alphaAB"_s << true;
    QTest::newRow("key with more text") << Entry::Key << aNulB << u"alphaAB"_s << true;
    // Ctrl+Space's text: Qt inserts no text that starts with a control character.
    QTest::newRow("key of U+0000 alone") << Entry::Key << nul << u"alpha"_s << false;
    // The text starts with a printable letter, so Qt inserts it whole, and U+0001 is stored
    // without any message.
    QTest::newRow("key with a control character") << Entry::Key << u"A\x01"_s << u"alphaA\x01"_s << false;
    QTest::newRow("input method") << Entry::InputMethod << aNulB << u"alphaAB"_s << true;
    QTest::newRow("input method, U+0000 alone") << Entry::InputMethod << nul << u"alpha"_s << true;
}

void TestEditing::nulIsLeftOut()
{
    QFETCH(Entry, entry);
    QFETCH(QString, brought);
    QFETCH(QString, stored);
    QFETCH(bool, said);
    // Counts the message instead of reading the status at the end, so that rows with said == false
    // can require that it was never shown.
    int saying = 0;
    connect(fixture->Child<QStatusBar>(u"stsWork"_s), &QStatusBar::messageChanged, this,
            [&saying](const QString& message) { saying += message == kNulDropped ? 1 : 0; });
    fixture->Pane()->setFocus();
    fixture->Pane()->moveCursor(QTextCursor::End);

    Bring(entry, brought);

    QCOMPARE(ToQString(fixture->Node({u"A"_s})->Item().FText), stored);
    QCOMPARE(fixture->Pane()->Lines(), stored);
    QCOMPARE(saying, said ? 1 : 0);
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QCOMPARE(fixture->Read(u"saved.dat"_s), EditFile(stored).bytes);
}

void TestEditing::pastedNulKeepsTheSampleWhole()
{
    QFile sample(QStringLiteral(LEXORIUM_SAMPLE));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray sampleBytes = sample.readAll();
    fixture->LoadBytes(sampleBytes, u"rus.dat"_s);
    fixture->Node({u"MainMenu"_s})->setExpanded(true);
    fixture->Click({u"MainMenu"_s, u"NewGame"_s});
    fixture->Pane()->setFocus();
    fixture->Pane()->moveCursor(QTextCursor::End);

    SetClipboard(Clipboard(u"A"_s + QChar(0) + u"B"_s));
    QTest::keyClick(fixture->Pane(), Qt::Key_V, Qt::ControlModifier);
    // Read before the save, which puts its own message in the status bar.
    QCOMPARE(fixture->StatusText(), kNulDropped);
    // The file name is queued before the key is pressed, because the dialog is modal and the press
    // returns only once it has been answered.
    fixture->modals.ChooseFile(fixture->Path(u"saved.dat"_s));
    fixture->Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

    // The saved file reads back as the sample, with the text as the pane shows it.
    const QString shown = fixture->Pane()->Lines();
    QCOMPARE(shown, u"Новая экспедицияAB"_s);
    const std::unique_ptr<TItem> expected = ReadTree(sampleBytes);
    const std::optional<ChildRows> rows = FindTypedRecord(*expected, u"MainMenu/NewGame");
    QVERIFY(rows);
    // Each row number picks a child one level further down, so the two rows of MainMenu/NewGame
    // lead from the root to MainMenu and then to NewGame.
    TItem* record = expected.get();
    for (uint32_t row : *rows)
        record = record->Children()[row];
    // The same edit is made in a tree read from the untouched sample, so the comparison finds any
    // other record that the paste or the save altered.
    record->FText = ToUtf16(shown);
    QCOMPARE(TreeDifference(*expected, *ReadTree(fixture->Read(u"saved.dat"_s))), QString());
}

void TestEditing::focusAfterCommand_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("enter in the find field") << u"edtFind"_s << Qt::Key_Return;
    QTest::newRow("space on find") << u"btnFind"_s << Qt::Key_Space;
    QTest::newRow("space on load") << u"btnLoad"_s << Qt::Key_Space;
    QTest::newRow("space on save") << u"btnSave"_s << Qt::Key_Space;
}

void TestEditing::focusAfterCommand()
{
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    auto* edtDat = fixture->Child<QLineEdit>(u"edtDat"_s);
    // Remembered to show stray typing: if the command moved the focus to this field, the "q" typed
    // at the end would change the path.
    const QString path = edtDat->text();
    // The question a second load asks, and the name a save asks for.
    if (control == u"btnLoad"_s)
        fixture->modals.Answer(QMessageBox::Yes);
    fixture->modals.ChooseFile(fixture->Path(u"saved.dat"_s));
    TFrmMain& window = fixture->Window();
    window.activateWindow();
    // Focus and key events are dependable only in an active window, and activation is up to the
    // window system, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* focused = fixture->Child(control);
    focused->setFocus(Qt::TabFocusReason);

    QTest::keyClick(focused, key);
    // A command may still have a modal window open when the key click returns. The focus is judged
    // only after that has gone.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);

    QCOMPARE(window.focusWidget(), focused);
    QTest::keyClicks(window.focusWidget(), u"q"_s);
    // A save under another name puts that file's path there, and nothing else may.
    QCOMPARE(edtDat->text(), control == u"btnSave"_s ? fixture->Path(u"saved.dat"_s) : path);
}

void TestEditing::findDuringReset()
{
    // The two hits are "alpha" in A and "beta" in B. They give the reset marks to clear.
    fixture->Find(u"a"_s);
    QCOMPARE(fixture->StatusText(), u"Количество найденных элементов: 2"_s);

    // The hook is set before the reset starts and clicks Find while the reset's own status is
    // showing, that is, in the middle of its walk. A find that had run would leave its count in
    // the status bar.
    fixture->OnStatus(u"Идет очистка результатов поиска, подождите ..."_s,
                      [&] { QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton); });
    QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);

    // The find waited for no one: it was refused, and the reset cleared every mark.
    QVERIFY(fixture->StatusText().isEmpty());
    for (const QStringList& labels :
         {QStringList{}, {u"A"_s}, {u"B"_s}, {u"Menu"_s}, {u"Menu"_s, u"Ok"_s}})
        QVERIFY2(!fixture->Node(labels)->Item().IsFound(), qPrintable(labels.join(u'/')));
}

void TestEditing::unsavedChangesInTheTitle()
{
    TFrmMain& window = fixture->Window();
    // Selecting other records puts new texts into the pane. That is no edit, so the mark must stay
    // off.
    fixture->Click({u"B"_s});
    fixture->Click({u"Menu"_s});
    QVERIFY(!window.isWindowModified());
    fixture->Click({u"A"_s});
    TypeInPane(u"!"_s);
    QVERIFY(window.isWindowModified());

    fixture->Save(fixture->Path(u"saved.dat"_s));
    QVERIFY(!window.isWindowModified());
    // Makes the window modified again, so that the load below has a mark to clear.
    TypeInPane(u"?"_s);
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(fixture->Path(u"saved.dat"_s));
    QVERIFY(!window.isWindowModified());
}

void TestEditing::closing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    // What test.dat must hold after the attempt to close. The row "save fails" leaves it empty,
    // and closing() skips the comparison there because a folder has taken the file's place.
    QTest::addColumn<QByteArray>("onDisk");
    const QByteArray loaded = EditFile().bytes;
    const QByteArray edited = EditFile(u"alpha!"_s).bytes;
    QTest::newRow("nothing changed") << false << QMessageBox::NoButton << false << true << loaded;
    QTest::newRow("discard") << true << QMessageBox::Discard << false << true << loaded;
    QTest::newRow("cancel") << true << QMessageBox::Cancel << false << false << loaded;
    QTest::newRow("save") << true << QMessageBox::Save << false << true << edited;
    QTest::newRow("save fails") << true << QMessageBox::Save << true << false << QByteArray();
}

void TestEditing::closing()
{
    QFETCH(bool, changed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(QByteArray, onDisk);
    if (changed)
        TypeInPane(u"!"_s);
    // Queued before close(), which does not return until its question is answered. NoButton stands
    // for a row in which no question may appear.
    if (answer != QMessageBox::NoButton)
        fixture->modals.Answer(answer);
    // A folder where the open file was: the save cannot put the file in its place.
    if (saveFails)
        QVERIFY(QFile::remove(fixture->Path(u"test.dat"_s)) && QDir().mkdir(fixture->Path(u"test.dat"_s)));
    // Forgets the boxes shown so far, so that the counts and positions below start with the
    // question of the close.
    fixture->modals.boxes.clear();

    fixture->Window().close();

    QCOMPARE(fixture->Window().isVisible(), !closes);
    // "Сохранить" saves the open file in place, as Ctrl+S does: no file dialog.
    QCOMPARE(fixture->modals.fileDialogs, 0);
    if (!saveFails)
        QCOMPARE(fixture->Read(u"test.dat"_s), onDisk);
    if (!changed) {
        QVERIFY(fixture->modals.boxes.isEmpty());
        return;
    }
    // value(0) yields a default box when none was shown, so a missing question fails the
    // comparisons below instead of reading past the end of the list.
    const ShownBox question = fixture->modals.boxes.value(0);
    QCOMPARE(question.caption, QApplication::applicationName());
    QCOMPARE(question.text, u"Изменения не сохранены. Сохранить их перед закрытием?"_s);
    QCOMPARE(question.buttons.size(), 3);
    // A failed save shows its error, and the edit is still in the window.
    if (saveFails) {
        // The question comes first and the error of the failed save second.
        QCOMPARE(fixture->modals.boxes.size(), 2);
        QCOMPARE(fixture->modals.boxes.value(1).icon, QMessageBox::Critical);
        QCOMPARE(fixture->Node({u"A"_s})->Item().FText, u"alpha!");
        QVERIFY(fixture->Window().isWindowModified());
    } else {
        QCOMPARE(fixture->modals.boxes.size(), 1);
    }
}

void TestEditing::closingDuringWalk_data()
{
    // The texts must match the window's to the character, and they differ in whether a space
    // stands before the dots. With a text that never appears, the hook would not run.
    QTest::addColumn<QString>("status");
    QTest::newRow("reading") << u"Идет чтение данных, подождите ..."_s;
    QTest::newRow("writing") << u"Идет сохранение данных, подождите..."_s;
    QTest::newRow("combined text") << u"Идет сборка текста, подождите..."_s;
    QTest::newRow("find") << u"Идет поиск данных, подождите ..."_s;
    QTest::newRow("reset") << u"Идет очистка результатов поиска, подождите ..."_s;
}

void TestEditing::closingDuringWalk()
{
    QFETCH(QString, status);
    // Starts as true so that the test fails if the hook never runs: only a close that was tried
    // during the command, and left the window visible, sets it to false.
    bool closedDuring = true;
    fixture->OnStatus(status, [&] {
        fixture->Window().close();
        closedDuring = !fixture->Window().isVisible();
    });
    if (status.startsWith(u"Идет чтение")) {
        fixture->modals.Answer(QMessageBox::Yes);
        fixture->Load(fixture->Path(u"test.dat"_s));
    } else if (status.startsWith(u"Идет сохранение")) {
        fixture->Save(fixture->Path(u"saved.dat"_s));
    } else if (status.startsWith(u"Идет сборка")) {
        // A click on the root makes the window gather the texts below it for the pane, which is
        // the command this status belongs to.
        fixture->ClickNode(fixture->RootNode());
    } else if (status.startsWith(u"Идет поиск")) {
        QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton);
    } else {
        QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);
    }

    // The close waited for the command, then went through.
    QVERIFY(!closedDuring);
    // The postponed close comes through the event loop after the command has returned, so it is
    // waited for. No answer is queued for it, as nothing was edited and no question is due.
    QTRY_VERIFY(!fixture->Window().isVisible());
    QCOMPARE(fixture->Read(u"test.dat"_s), EditFile().bytes);
    // A close during the save must not cut the file short: it has to hold all the bytes.
    if (status.startsWith(u"Идет сохранение"))
        QCOMPARE(fixture->Read(u"saved.dat"_s), EditFile().bytes);
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
