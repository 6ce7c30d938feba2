// The window in English: every text it shows, in every box and window it opens, is translated;
// only the loaded files' own texts stay as they are.
#include "ui/views/TMemo.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The files' own texts, which may be Cyrillic in any language of the window.
const QStringList kFileTexts{u"Да"_s, u"Отмена"_s, u"Привет,  капитан!"_s, u"Капитан ждет"_s};
const QStringList kReferenceTexts{u"Yes"_s, u"Cancel"_s, u"Hello, captain!"_s, u"The captain waits."_s,
                                  u"Only here"_s};

QByteArray Translation()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Menu"_s)
        .Block(1, 2)
        .Leaf(u"Ok"_s, kFileTexts[0])
        .Leaf(u"Cancel"_s, kFileTexts[1])
        .Branch(u"Dialogs"_s)
        .Block(1, 3)
        .Leaf(u"Hello"_s, kFileTexts[2])
        .Leaf(u"Wait"_s, kFileTexts[3])
        .Leaf(u"Bye"_s, u""_s)
        .bytes;
}

QByteArray Reference()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Menu"_s)
        .Block(1, 2)
        .Leaf(u"Ok"_s, kReferenceTexts[0])
        .Leaf(u"Cancel"_s, kReferenceTexts[1])
        .Branch(u"Dialogs"_s)
        .Block(1, 4)
        .Leaf(u"Hello"_s, kReferenceTexts[2])
        .Leaf(u"Wait"_s, kReferenceTexts[3])
        .Leaf(u"Bye"_s, u"Bye 2."_s)
        .Leaf(u"Extra"_s, kReferenceTexts[4])
        .bytes;
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(u"en"_s); }
    void noCyrillicLeft();

private:
    // Notes every text of widget and of everything in it that still holds Cyrillic, the files'
    // own texts taken out.
    void Walk(const QString& where, QWidget* widget);
    void WalkModel(const QString& where, const QAbstractItemModel* model, const QModelIndex& parent);
    void WalkActions(const QString& where, const QList<QAction*>& actions);
    void Note(const QString& where, const QString& text);
    // Walks the dialog that key opens, then closes it.
    void WalkDialog(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<WindowFixture> fixture;
    QStringList left;
};

void TestEnglish::Note(const QString& where, const QString& text)
{
    static const QRegularExpression cyrillic(u"[\\x{0400}-\\x{04FF}]"_s);
    QString shown = text;
    // The combined text of a branch joins the texts with CR LF: each is taken out on its own.
    QStringList own = kFileTexts + kReferenceTexts;
    std::sort(own.begin(), own.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& ownText : own)
        shown.remove(ownText);
    if (shown.contains(cyrillic))
        left << where + u": "_s + text;
}

void TestEnglish::WalkActions(const QString& where, const QList<QAction*>& actions)
{
    for (const QAction* action : actions) {
        for (const QString& text : {action->text(), action->toolTip(), action->statusTip(), action->whatsThis(),
                                    action->iconText()})
            Note(where + u" action"_s, text);
    }
}

void TestEnglish::WalkModel(const QString& where, const QAbstractItemModel* model, const QModelIndex& parent)
{
    if (!parent.isValid()) {
        for (int column = 0; column < model->columnCount(); ++column)
            Note(where + u" header"_s, model->headerData(column, Qt::Horizontal).toString());
    }
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::StatusTipRole),
                             int(Qt::WhatsThisRole), int(Qt::AccessibleTextRole),
                             int(Qt::AccessibleDescriptionRole)})
                Note(where + u" row %1"_s.arg(row), index.data(role).toString());
            if (column == 0)
                WalkModel(where, model, index);
        }
    }
}

void TestEnglish::Walk(const QString& where, QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QString at = where + u'/' + (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                       : widget->objectName());
        for (const QString& text : {widget->windowTitle(), widget->toolTip(), widget->statusTip(),
                                    widget->whatsThis(), widget->accessibleName(), widget->accessibleDescription()})
            Note(at, text);
        WalkActions(at, widget->actions());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            Note(at, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            Note(at, label->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            Note(at, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            Note(at, edit->placeholderText() + u' ' + edit->text());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            Note(at, edit->placeholderText() + u' ' + edit->toPlainText());
        if (auto* spin = qobject_cast<QSpinBox*>(widget))
            Note(at, spin->prefix() + spin->suffix() + spin->specialValueText());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int item = 0; item < combo->count(); ++item)
                Note(at, combo->itemText(item));
        }
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                Note(at, tabs->tabText(tab) + u' ' + tabs->tabToolTip(tab));
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            WalkModel(at, view->model(), view->rootIndex().parent());
        if (auto* status = qobject_cast<QStatusBar*>(widget))
            Note(at, status->currentMessage());
    }
}

void TestEnglish::WalkDialog(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The keys go to the main window, active again once the last dialog has closed.
    QVERIFY(fixture->Activate());
    const bool shown = fixture->WithDialog(name, key, modifiers, [&](QDialog& dialog) {
        Walk(name.isEmpty() ? dialog.windowTitle() : name, &dialog);
        dialog.reject();
    });
    QVERIFY2(shown, qPrintable(name));
}

void TestEnglish::noCyrillicLeft()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
    // Before a file: the commands that need one say so.
    fixture->Press(Qt::Key_S, Qt::ControlModifier);
    fixture->Press(Qt::Key_F8);
    Walk(u"empty"_s, &fixture->Window());
    fixture->Save(fixture->Path(u"nothing.dat"_s));

    fixture->LoadBytes(Translation(), u"game.dat"_s);
    fixture->LoadReference(fixture->Write(u"original.dat"_s, Reference()));
    QTRY_VERIFY(fixture->Child<QWidget>(u"lblReferenceCounts"_s)->isVisible());
    fixture->Click({u"Dialogs"_s, u"Hello"_s});
    Walk(u"leaf"_s, &fixture->Window());
    // The pane's menu, the spelling's entries among them.
    fixture->ChooseFromPaneMenu(fixture->Pane()->viewport()->rect().center(), [&](QMenu& shown) {
        WalkActions(u"pane menu"_s, shown.actions());
        return nullptr;
    });

    // The status line after each command that reports there.
    fixture->Find(u"!"_s);
    Walk(u"found"_s, &fixture->Window());
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        fixture->Press(key);
        Walk(QKeySequence(key).toString(), &fixture->Window());
    }
    fixture->Click({u"Dialogs"_s});
    Walk(u"branch"_s, &fixture->Window());

    WalkDialog(u"dlgChecks"_s, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    WalkDialog(u"dlgMemory"_s, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    WalkDialog(u"dlgKeys"_s, Qt::Key_F1, Qt::NoModifier);
    WalkDialog(u"dlgCommands"_s, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // The question of Ctrl+G, Qt's input dialog, which has no name.
    WalkDialog(QString(), Qt::Key_G, Qt::ControlModifier);

    // The windows beside the main one: the progress box; replace, with a find that finds nothing;
    // the memory search.
    QVERIFY(fixture->Activate());
    fixture->Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    auto* progress = fixture->Child<QWidget>(u"dlgProgress"_s);
    QVERIFY(progress);
    QTRY_VERIFY(progress->isVisible());
    Walk(u"progress"_s, progress);
    progress->close();
    QVERIFY(fixture->Activate());
    fixture->Press(Qt::Key_H, Qt::ControlModifier);
    auto* replace = fixture->Child<QWidget>(u"frmReplace"_s);
    QVERIFY(replace);
    QTRY_VERIFY(replace->isVisible());
    fixture->Child<QLineEdit>(u"edtFindText"_s)->setText(u"zzz"_s);
    QTest::mouseClick(fixture->Child<QAbstractButton>(u"btnFindNext"_s), Qt::LeftButton);
    Walk(u"replace"_s, replace);
    replace->close();
    QVERIFY(fixture->Activate());
    fixture->Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* concordance = fixture->Child<QWidget>(u"frmConcordance"_s);
    QVERIFY(concordance);
    fixture->Child<QLineEdit>(u"edtConcordance"_s)->setText(u"captain"_s);
    QTest::keyClick(fixture->Child<QLineEdit>(u"edtConcordance"_s), Qt::Key_Return);
    QTest::qWait(200);
    Walk(u"concordance"_s, concordance);
    concordance->close();
    QVERIFY(fixture->Activate());

    // A packed file, over the loaded one: the question, then the refusal.
    fixture->LoadBytes("ZL01 packed", u"packed.dat"_s);
    QTRY_VERIFY(fixture->modals.boxes.size() >= 4);
    for (const ShownBox& box : std::as_const(fixture->modals.boxes)) {
        Note(u"box"_s, box.caption);
        Note(u"box"_s, box.text);
        for (const QString& button : box.buttons)
            Note(u"box button"_s, button);
    }
    Walk(u"end"_s, &fixture->Window());

    // Each on its own line: the message of a failed check is cut short.
    for (const QString& text : std::as_const(left))
        qWarning("%s", qUtf8Printable(text));
    QVERIFY2(left.isEmpty(), qPrintable(u"%1 texts hold Cyrillic"_s.arg(left.size())));
}

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
