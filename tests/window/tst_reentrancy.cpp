// Handlers that run inside a walk: a load started during any walk leaves the tree alone, shows
// nested inside shows end with the selected node in the pane, and the view's depth limit.
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/ViewDepth.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The load test asserts that no box carries this text, so the string has to equal the window's
// letter for letter, spelling and trailing space included. A differing copy would match no box,
// and the check would pass without testing anything.
const QString kQuestion = u"Все сделаные изменения будут потеряны. Вы уверены? "_s;

// Names the operation a row starts. Reading is the one that begins with no file loaded; the others
// need the example in the tree first.
enum class Walk { Reading, Writing, CombinedText, Find, Reset };

} // namespace

// The walk tests register a handler for a status text before they start the walk. The walk puts up
// that text while it runs, so the handler acts in the middle of it, on the same call stack, and
// the checks come after the walk has returned.
class TestReentrancy : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void loadDuringWalk_data();
    void loadDuringWalk();
    void keyDuringWalkSaysWhy_data();
    void keyDuringWalkSaysWhy();
    void nestedShow_data();
    void nestedShow();
    void viewAtDepthLimit();
    void viewBeyondDepthLimit();
    void millionLevels();

private:
    // Made anew for each data row, so recorded boxes, queued answers and hooks do not pass from
    // one row to the next.
    std::unique_ptr<WindowFixture> fixture;
};

void TestReentrancy::loadDuringWalk_data()
{
    // The status text is the trigger as well as the walk's message: if the window words it
    // differently, the handler does not run and the row fails.
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<QString>("status");
    QTest::newRow("reading") << Walk::Reading << u"Идет чтение данных, подождите ..."_s;
    QTest::newRow("writing") << Walk::Writing << u"Идет сохранение данных, подождите..."_s;
    QTest::newRow("combined text") << Walk::CombinedText << u"Идет сборка текста, подождите..."_s;
    QTest::newRow("find") << Walk::Find << u"Идет поиск данных, подождите ..."_s;
    QTest::newRow("reset") << Walk::Reset << u"Идет очистка результатов поиска, подождите ..."_s;
}

void TestReentrancy::loadDuringWalk()
{
    QFETCH(Walk, walk);
    QFETCH(QString, status);
    const QString example = fixture->Write(u"example.dat"_s, WorkedExample());
    const QString other =
        fixture->Write(u"other.dat"_s, DatBytes().Block(1, 1).Leaf(u"Other"_s, {}).bytes);
    // For Reading, the first load is itself the walk under test, so loading beforehand would start
    // the walk before the hook exists.
    const bool loadedFirst = walk != Walk::Reading;
    if (loadedFirst)
        fixture->Load(example);

    // Inside the walk: "Загруззить" for another file, and clicks on the nodes there are.
    bool hooked = false;
    // A load that got through would replace the tree with a root of one child. The clicks are
    // guarded because a walk that is still reading may have no root yet, or not both of its
    // children.
    fixture->OnStatus(status, [&] {
        hooked = true;
        fixture->Child<QLineEdit>(u"edtDat"_s)->setText(other);
        fixture->Button(u"btnLoad"_s)->click();
        if (const ViewNode root = fixture->RootNode()) {
            fixture->ClickNode(root);
            if (root->childCount() == 2)
                fixture->ClickNode(root->child(1));
        }
    });
    switch (walk) {
    case Walk::Reading: fixture->Load(example); break;
    case Walk::Writing: fixture->Save(fixture->Path(u"saved.dat"_s)); break;
    case Walk::CombinedText: fixture->ClickNode(fixture->RootNode()); break;
    case Walk::Find: QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton); break;
    case Walk::Reset: QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton); break;
    }

    // Without this, a walk that never showed its status would pass every check below untouched.
    QVERIFY(hooked);
    for (const ShownBox& box : fixture->modals.boxes)
        QVERIFY2(box.text != kQuestion && box.caption != u"Lexorium"_s, qPrintable(box.text));
    // A save under another name makes that file the open one.
    QCOMPARE(fixture->RootNode()->text(0), walk == Walk::Writing ? u"saved.dat"_s : u"example.dat"_s);
    // The other file holds a single leaf, so two children with Menu first show that the example's
    // tree survived.
    QCOMPARE(fixture->RootNode()->childCount(), 2);
    QCOMPARE(fixture->RootNode()->child(0)->text(0), u"Menu"_s);
    if (walk == Walk::Writing)
        QCOMPARE(fixture->Read(u"saved.dat"_s), WorkedExample());
    // The view may look right over damaged data; saving again and comparing bytes tests the data
    // itself.
    fixture->Save(fixture->Path(u"check.dat"_s));
    QCOMPARE(fixture->Read(u"check.dat"_s), WorkedExample());
}

void TestReentrancy::keyDuringWalkSaysWhy_data()
{
    QTest::addColumn<Qt::Key>("key");
    // A row's value must have exactly the column's type, and a bare Qt::ControlModifier is the
    // enum, not the flags type, hence the explicit conversions.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("F3") << Qt::Key_F3 << Qt::KeyboardModifiers();
    QTest::newRow("F7") << Qt::Key_F7 << Qt::KeyboardModifiers();
    QTest::newRow("next changed") << Qt::Key_Down
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("undo") << Qt::Key_Z << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestReentrancy::keyDuringWalkSaysWhy()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    fixture->LoadBytes(WorkedExample());
    // Shortcuts reach an active window only.
    QVERIFY(fixture->Activate());
    // Copied out inside the walk because later messages replace the status. It stays empty, and
    // the comparison fails, if the handler never runs.
    QString said;
    fixture->OnStatus(u"Идет сборка текста, подождите..."_s, [&] {
        // In the tree, which the click gave the focus; read before the release, which shows the
        // record again.
        QTest::keyPress(fixture->View(), key, modifiers);
        said = fixture->StatusText();
        QTest::keyRelease(fixture->View(), key, modifiers);
    });
    fixture->ClickNode(fixture->RootNode());
    QCOMPARE(said, u"Подождите: идет другая операция"_s);
}

void TestReentrancy::nestedShow_data()
{
    // An index into the root's children: 1 is a leaf with editable text, 0 a branch whose combined
    // text is read-only.
    QTest::addColumn<int>("nested");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a leaf") << 1 << u"B"_s << u"Текст"_s << false;
    QTest::newRow("a branch") << 0 << u"Yes\r\n\r\n"_s << u"Текст (только для чтения)"_s << true;
}

void TestReentrancy::nestedShow()
{
    QFETCH(int, nested);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(bool, readOnly);
    fixture->LoadBytes(WorkedExample());
    const ViewNode root = fixture->RootNode();
    fixture->OnStatus(u"Идет сборка текста, подождите..."_s,
                      [&] { fixture->ClickNode(root->child(nested)); });

    // The root's own show is still under way when the handler selects the child. Once the inner
    // show returns, the outer one resumes and must not put the root's text or caption over the
    // child's.
    fixture->ClickNode(root);

    QCOMPARE(fixture->Selected(), root->child(nested));
    QCOMPARE(fixture->ShownText(), text);
    QCOMPARE(fixture->PaneCaption(), caption);
    QCOMPARE(fixture->Pane()->isReadOnly(), readOnly);
    QCOMPARE(fixture->ShowsCombinedText(), readOnly);
}

void TestReentrancy::viewAtDepthLimit()
{
    fixture->LoadBytes(DeepChain(kMaxViewDepth), u"deep.dat"_s);
    // On an empty list value(0) gives a default box, so a missing message fails the comparison
    // instead of indexing out of range.
    QCOMPARE(fixture->modals.boxes.value(0).text, u"Загрузка завершена"_s);

    // Expanding every level lays out the deepest chain the view takes.
    fixture->ClickNode(fixture->RootNode());
    // In a Qt tree view the asterisk expands everything below the current item, so the root has to
    // be clicked first.
    QTest::keyClick(fixture->View(), Qt::Key_Asterisk);
    int depth = 0;
    // Counts the nodes that have a child: a chain of 3 levels under the root passes the root and
    // levels 1 and 2, stops at level 3, and gives 3.
    for (ViewNode node = fixture->RootNode(); node->childCount(); node = node->child(0)) {
        QVERIFY(node->isExpanded());
        ++depth;
    }
    QCOMPARE(depth, kMaxViewDepth);

    // Loading again destroys the whole view.
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->Load(fixture->Path(u"deep.dat"_s));
    QCOMPARE(fixture->RootNode()->childCount(), 1);
}

void TestReentrancy::viewBeyondDepthLimit()
{
    const QByteArray deep = DeepChain(kMaxViewDepth + 1);
    fixture->LoadBytes(deep, u"deeper.dat"_s);

    // One box only: the warning takes the place of the completion message.
    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].caption, u"Загрузка"_s);
    QCOMPARE(fixture->modals.boxes[0].text,
             u"Файл загружен, но дерево не показано: вложенность записей больше 10000 уровней."_s);
    QVERIFY(!fixture->RootNode());

    // The tree is loaded all the same: it can be searched and saved.
    fixture->Find(u"x"_s);
    QCOMPARE(fixture->StatusText(), u"Ничего не найдено"_s);
    fixture->Save(fixture->Path(u"copy.dat"_s));
    QCOMPARE(fixture->Read(u"copy.dat"_s), deep);
}

// As deep as a hostile file goes: loaded without a crash, not shown, and gone with the next load.
void TestReentrancy::millionLevels()
{
    // Code that recursed once per level, in loading, saving or freeing, would be likely to exhaust
    // the stack at this depth.
    const QByteArray deep = DeepChain(1'000'000);
    fixture->LoadBytes(deep, u"deepest.dat"_s);

    QCOMPARE(fixture->modals.boxes.size(), 1);
    QCOMPARE(fixture->modals.boxes[0].text,
             u"Файл загружен, но дерево не показано: вложенность записей больше 10000 уровней."_s);
    QVERIFY(!fixture->RootNode());
    // Refusing to show the tree must still end the load properly, with the buttons usable again.
    for (const QString& name : {u"btnLoad"_s, u"btnSave"_s, u"btnFind"_s})
        QVERIFY2(fixture->Button(name)->isEnabled(), qPrintable(name));
    fixture->Save(fixture->Path(u"copy.dat"_s));
    QCOMPARE(fixture->Read(u"copy.dat"_s), deep);

    // Cleared so that the indexes below count from the next load: box 0 is the question answered
    // Yes, box 1 the completion message.
    fixture->modals.boxes.clear();
    fixture->modals.Answer(QMessageBox::Yes);
    fixture->LoadBytes(WorkedExample());
    QCOMPARE(fixture->modals.boxes.value(1).text, u"Загрузка завершена"_s);
    QCOMPARE(fixture->RootNode()->childCount(), 2);
}

QTEST_MAIN(TestReentrancy)
#include "tst_reentrancy.moc"
