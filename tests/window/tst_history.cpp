// Undo and redo across records in the real window: from the keyboard wherever the focus is, and
// from the pane's own menu, with the record shown where the change was and the bytes saved.
#include "model/tree/TItem.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    void init();
    void cleanup() { fixture.reset(); }

    void undoAcrossRecordsFromTheKeyboard();
    void undoFromThePaneMenu();
    void undoBackToTheSaveIsUnchanged();
    void aLineEditKeepsItsOwnUndo();

private:
    // Shows the record as a click would and types at the end of its text.
    void TypeAtEnd(const QStringList& path, const QString& typed);
    // Opens the pane's context menu and triggers the entry named name.
    void ChooseFromPaneMenu(const QString& name);

    std::unique_ptr<WindowFixture> fixture;
};

void TestHistory::init()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(SmallTree());
    fixture->Node({u"C"_s})->setExpanded(true);
}

void TestHistory::TypeAtEnd(const QStringList& path, const QString& typed)
{
    fixture->Click(path);
    QTest::keyClick(fixture->Pane(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(fixture->Pane(), typed);
}

void TestHistory::ChooseFromPaneMenu(const QString& name)
{
    bool found = false;
    fixture->ChooseFromPaneMenu(fixture->Pane()->viewport()->rect().center(), [&](QMenu& menu) {
        auto* action = menu.findChild<QAction*>(name);
        found = action && action->isEnabled();
        return found ? action : nullptr;
    });
    QVERIFY2(found, qPrintable(name));
}

void TestHistory::undoAcrossRecordsFromTheKeyboard()
{
    TypeAtEnd({u"A"_s}, u"!"_s);
    TypeAtEnd({u"C"_s, u"D"_s}, u"??"_s);
    // Somewhere else altogether, the focus in the tree.
    fixture->Click({u"B"_s});
    fixture->View()->setFocus();

    // The last change first, wherever it was: D shown, the caret after what came back.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"C"_s, u"D"_s}), u"three"_s);
    QCOMPARE(fixture->Selected(), fixture->Node({u"C"_s, u"D"_s}));
    QCOMPARE(fixture->Pane()->Lines(), u"three"_s);
    QCOMPARE(QApplication::focusWidget(), fixture->Pane());
    QCOMPARE(fixture->Pane()->textCursor().position(), 5);

    // The pane has the focus now: its keys reach the same history.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one"_s);
    QCOMPARE(fixture->Selected(), fixture->Node({u"A"_s}));
    QVERIFY(!fixture->Window().isWindowModified());
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->StatusText(), u"Нечего отменять"_s);

    fixture->Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one!"_s);
    QCOMPARE(fixture->Pane()->Lines(), u"one!"_s);
    fixture->Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"C"_s, u"D"_s}), u"three??"_s);
    QVERIFY(fixture->Window().isWindowModified());

    fixture->Save(fixture->Path(u"saved.dat"_s));
    const QByteArray saved = fixture->Read(u"saved.dat"_s);
    QCOMPARE(saved, SmallTree(u"one!", u"two", u"three??"));
}

void TestHistory::undoFromThePaneMenu()
{
    TypeAtEnd({u"A"_s}, u"1"_s);
    TypeAtEnd({u"B"_s}, u"2"_s);
    ChooseFromPaneMenu(u"edit-undo"_s);
    QCOMPARE(fixture->TextOf({u"B"_s}), u"two"_s);
    ChooseFromPaneMenu(u"edit-undo"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one"_s);
    QCOMPARE(fixture->Selected(), fixture->Node({u"A"_s}));
    ChooseFromPaneMenu(u"edit-redo"_s);
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one1"_s);
    QCOMPARE(fixture->Pane()->Lines(), u"one1"_s);
}

void TestHistory::undoBackToTheSaveIsUnchanged()
{
    TypeAtEnd({u"A"_s}, u"1"_s);
    fixture->Save(fixture->Path(u"saved.dat"_s));
    QVERIFY(!fixture->Window().isWindowModified());
    TypeAtEnd({u"B"_s}, u"2"_s);
    QVERIFY(fixture->Window().isWindowModified());
    QVERIFY(fixture->Node({u"B"_s}).Index().data(Qt::FontRole).value<QFont>().bold());

    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!fixture->Window().isWindowModified());
    QVERIFY(!fixture->Node({u"B"_s}).Index().data(Qt::FontRole).value<QFont>().bold());
    // Past the save: the saved file is changed again.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(fixture->Window().isWindowModified());
    QVERIFY(fixture->Node({u"A"_s}).Index().data(Qt::FontRole).value<QFont>().bold());
}

void TestHistory::aLineEditKeepsItsOwnUndo()
{
    TypeAtEnd({u"A"_s}, u"1"_s);
    auto* edtFind = fixture->Child<QLineEdit>(u"edtFind"_s);
    edtFind->setFocus();
    QTest::keyClicks(edtFind, u"abc"_s);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edtFind->text(), QString());
    QCOMPARE(fixture->TextOf({u"A"_s}), u"one1"_s);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
