/*
 * Drives the real main window for the tests: it opens in a temporary folder, gets mouse and key
 * events, and is read back through child widgets found by object name. Modals polls for message
 * boxes and file dialogs and answers them from queues, so an answer is queued before the gesture
 * that opens the box. ViewNode pairs the tree view with a model index and asks the view or its
 * model on every call. Paths such as "a/x#2", written by PathOf and read by At, name nodes from
 * below the root.
 */
#include "WindowFixture.h"

#include "model/session/RecoveryJournal.h"
#include "model/tree/TItem.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TImageList.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Builds a file of branches nested one in another, each block holding one record and the innermost
// none. A depth of 3 writes two branches in the loop and the empty one after it, x/x/x. The last
// branch is written whatever the depth, so there is at least one.
QByteArray DeepChain(int depth)
{
    DatBytes dat;
    dat.Block(1, 1);
    for (int level = 1; level < depth; ++level)
        dat.Branch(u"x"_s).Block(1, 1);
    dat.Branch(u"x"_s).Block(1, 0);
    return dat.bytes;
}

void TypeFileName(QFileDialog& dialog, const QString& path)
{
    // Typed, as a person would: selecting waits for the dialog to list the folder.
    dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
    // QFileDialog declares accept protected and QDialog public; the call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
}

void TypeText(QWidget* widget, const QString& text)
{
    // The character travels as the event's text, with no key code, so letters of any alphabet can
    // be typed. A character outside the basic plane arrives as two events, one for each surrogate.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QString PathOf(const ViewNode& node)
{
    QStringList steps;
    // Stops below the root, so the root and a null node both give an empty path.
    for (ViewNode at = node; at && at->parent(); at = at->parent()) {
        int occurrence = 1;
        // Counts the siblings above with the same label: the third x under a becomes "a/x#3",
        // while the first stays "a/x".
        for (int row = 0; row < at.Index().row(); ++row)
            occurrence += at->parent()->child(row)->text(0) == at->text(0) ? 1 : 0;
        steps.prepend(occurrence > 1 ? u"%1#%2"_s.arg(at->text(0)).arg(occurrence) : at->text(0));
    }
    return steps.join(u'/');
}

namespace {

// OK, or Yes where there is no OK, or Cancel where there is neither.
void UsualAnswer(QMessageBox& box)
{
    QMessageBox::StandardButton chosen = QMessageBox::Cancel;
    // The last match wins, so OK is tried after Yes. The box must have one of the three buttons,
    // as the choice is clicked without a check.
    for (QMessageBox::StandardButton usual : {QMessageBox::Yes, QMessageBox::Ok}) {
        if (box.button(usual))
            chosen = usual;
    }
    box.button(chosen)->click();
}

} // namespace

Modals::Modals()
{
    connect(&fTimer, &QTimer::timeout, this, &Modals::Poll);
    fTimer.start(5);
}

void Modals::ChooseFile(const QString& path)
{
    OnFileDialog([path](QFileDialog& dialog) { TypeFileName(dialog, path); });
}

void Modals::Answer(QMessageBox::StandardButton button)
{
    fAnswers.push_back([button](QMessageBox& box) {
        if (QAbstractButton* chosen = box.button(button)) {
            chosen->click();
            return;
        }
        // A wrong answer still closes the box: left open, it would hold up the test.
        qWarning("the queued answer is not a button of the box \"%s\"", qPrintable(box.text()));
        UsualAnswer(box);
    });
}

void Modals::AnswerWithKey(Qt::Key key)
{
    fAnswers.push_back([key](QMessageBox& box) {
        // The key goes where a person's would, to the focused button, or to the box itself when
        // nothing in it has the focus.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
    });
}

void Modals::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The timer goes on firing between noticing a box and answering it. Without the fHandling
    // test, one box would be recorded twice and use up two queued answers.
    if (!modal || !modal->isVisible() || modal == fHandling)
        return;
    fHandling = modal;
    std::function<void()> answer;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        // Recorded before the answer, because the box may be gone once it is answered.
        boxes.append({box->windowTitle(), box->text(), box->icon(), buttons});
        std::function<void(QMessageBox&)> reply = UsualAnswer;
        // Answers are used in the order they were queued, one for each box; with none left the box
        // gets the usual answer.
        if (!fAnswers.empty()) {
            reply = std::move(fAnswers.front());
            fAnswers.pop_front();
        }
        answer = [box, reply] { reply(*box); };
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ++fileDialogs;
        // A file dialog nobody queued an action for is cancelled, so that it cannot block the
        // test.
        std::function<void(QFileDialog&)> action = [](QFileDialog& d) { d.reject(); };
        if (!fFileActions.empty()) {
            action = std::move(fFileActions.front());
            fFileActions.pop_front();
        }
        answer = [dialog, action] { action(*dialog); };
    } else {
        // Other modal dialogs are left to whoever opened them, such as WithDialog.
        return;
    }
    // Answered from the event loop, not from inside this timer, which may not fire again while
    // its own slot runs (an answer can open the next modal box).
    QTimer::singleShot(0, this, [this, answer] {
        answer();
        // Cleared only after the answer, so that a later dialog which happens to get the same
        // address is noticed.
        fHandling = nullptr;
    });
}

WindowFixture::WindowFixture()
    : fPreviousFolder(QDir::currentPath())
{
    QDir::setCurrent(fFolder.path());
    // The journals of unsaved changes go to a folder of the tests', emptied for every window.
    QStandardPaths::setTestModeEnabled(true);
    // Test mode must be on before the folder is asked for, and the folder emptied before the
    // window opens.
    QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
    Open();
}

WindowFixture::~WindowFixture()
{
    Close();
    QDir::setCurrent(fPreviousFolder);
}

void WindowFixture::Open()
{
    fWindow = std::make_unique<TFrmMain>();
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qWarning("the window was not exposed");
}

void WindowFixture::Close()
{
    // The hooks go before the window, so a status message shown while it is being destroyed starts
    // no action.
    for (const auto& hook : fHooks)
        QObject::disconnect(hook);
    fHooks.clear();
    fWindow.reset();
}

QString WindowFixture::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QByteArray WindowFixture::Read(const QString& name) const
{
    QFile file(QDir(fFolder.path()).absoluteFilePath(name));
    // A file that cannot be opened reads the same as an empty one. A relative name is looked up in
    // the fixture's folder, and an absolute path is used as it is.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowFixture::Load(const QString& path)
{
    Child<QLineEdit>(u"edtDat"_s)->setText(path);
    QTest::mouseClick(Button(u"btnLoad"_s), Qt::LeftButton);
}

void WindowFixture::LoadBytes(const QByteArray& bytes, const QString& name)
{
    Load(Write(name, bytes));
}

void WindowFixture::Save(const QString& path)
{
    // Queued first, because the dialog opens while the click is being handled.
    modals.ChooseFile(path);
    QTest::mouseClick(Button(u"btnSave"_s), Qt::LeftButton);
}

void WindowFixture::Restart()
{
    // The journals are emptied only in the constructor, so those the closed window left are still
    // there for the new one.
    Close();
    Open();
}

TTreeView* WindowFixture::View() const
{
    return Child<TTreeView>(u"trvMas"_s);
}

TMemo* WindowFixture::Pane() const
{
    return Child<TMemo>(u"memText"_s);
}

QPushButton* WindowFixture::Button(const QString& name) const
{
    return Child<QPushButton>(name);
}

ViewNode WindowFixture::RootNode() const
{
    return {View(), View()->Items().RootIndex()};
}

ViewNode WindowFixture::Node(const QStringList& labels) const
{
    return {View(), View()->Items().Find(labels)};
}

// Follows a path as PathOf writes it. Labels containing a slash or a # cannot be named this way,
// and an empty path is one empty step, not the root.
ViewNode WindowFixture::At(const QString& path) const
{
    ViewNode node = RootNode();
    for (const QString& step : path.split(u'/')) {
        const QStringList parts = step.split(u'#');
        int occurrence = parts.size() > 1 ? parts[1].toInt() : 1;
        ViewNode found;
        for (int row = 0; row < node->childCount() && !found; ++row) {
            // The count goes down only on rows whose label matches: for "x#2" the first x leaves
            // 1, and the second reaches 0 and is taken.
            if (node->child(row)->text(0) == parts[0] && --occurrence == 0)
                found = node->child(row);
        }
        node = found;
    }
    return node;
}

QString WindowFixture::SelectedPath() const
{
    return PathOf(Selected());
}

QString WindowFixture::TextOf(const QStringList& labels) const
{
    return QString::fromStdU16String(std::u16string(Node(labels)->Item().FText.View()));
}

QList<ViewNode> WindowFixture::AllNodes() const
{
    QList<ViewNode> nodes;
    QList<ViewNode> pending{RootNode()};
    while (!pending.isEmpty()) {
        const ViewNode node = pending.takeLast();
        // The root is null when no tree is loaded, and the list then stays empty.
        if (!node)
            continue;
        nodes << node;
        // Children are pushed last to first, since the list is taken from its end: the nodes come
        // out in pre-order.
        for (int row = node->childCount() - 1; row >= 0; --row)
            pending << node->child(row);
    }
    return nodes;
}

ViewNode WindowFixture::Selected() const
{
    const QModelIndexList selected = View()->selectionModel()->selectedIndexes();
    // With nothing selected, value(0) is an invalid index and the node is null.
    return {View(), selected.value(0)};
}

void WindowFixture::ClickNode(const ViewNode& node) const
{
    // Scrolling comes first: the click needs the row in view, and Rect gives viewport coordinates,
    // which scrolling changes.
    View()->scrollTo(node.Index());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, node->Rect().center());
}

QPoint WindowFixture::EmptySpace() const
{
    // Five pixels in from the bottom left corner, which is empty only while the rows do not reach
    // the bottom of the view.
    return View()->viewport()->rect().bottomLeft() + QPoint(5, -5);
}

bool WindowFixture::Activate()
{
    QApplication::setActiveWindow(fWindow.get());
    return QTest::qWaitForWindowActive(fWindow.get());
}

void WindowFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    fWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(fWindow.get()))
        qWarning("the window is not active");
    // The release goes where the focus is by then: a command may have moved it.
    const auto focused = [this] {
        QWidget* target = QApplication::focusWidget();
        return target ? target : fWindow.get();
    };
    // focused() is called anew for each half of the key, and falls back to the window when no
    // widget has the focus.
    QTest::keyPress(focused(), key, modifiers);
    QTest::keyRelease(focused(), key, modifiers);
}

void WindowFixture::Find(const QString& pattern)
{
    Child<QLineEdit>(u"edtFind"_s)->setText(pattern);
    QTest::mouseClick(Button(u"btnFind"_s), Qt::LeftButton);
}

void WindowFixture::TypeIntoPane(const QString& text)
{
    // Selects the old text so that the first typed character replaces it. An empty text types
    // nothing and leaves the old one in place, selected.
    QTest::keyClick(Pane(), Qt::Key_A, Qt::ControlModifier);
    TypeText(Pane(), text);
}

void WindowFixture::ChooseFromPaneMenu(QPoint point, const std::function<QAction*(QMenu&)>& choose)
{
    // The menu runs its own loop: it is answered from there, as soon as it shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        QAction* chosen = choose(*menu);
        if (!chosen) {
            // With no action chosen the menu must still be closed, or its loop would not end.
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(5);
    QWidget* viewport = Pane()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    // Returns once the menu's loop has ended, so the timer and the references its slot holds
    // outlive their use.
    QApplication::sendEvent(viewport, &event);
}

void WindowFixture::SetNoSum(bool checked) const
{
    Child<QCheckBox>(u"chkNoSum"_s)->setChecked(checked);
}

void WindowFixture::LoadReference(const QString& path)
{
    modals.ChooseFile(path);
    Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
}

bool WindowFixture::ChooseFileInVanishingFolder()
{
    if (!QDir().mkpath(Path(u"gone"_s)))
        return false;
    // The path is accepted while its folder exists, and the folder is removed before the dialog
    // returns to its caller, so the save that follows meets a missing folder.
    modals.OnFileDialog([this](QFileDialog& dialog) {
        TypeFileName(dialog, Path(u"gone/saved.dat"_s));
        QDir(Path(u"gone"_s)).removeRecursively();
    });
    return true;
}

QString WindowFixture::ShownText() const
{
    return ShowsCombinedText() ? Child<TCombinedTextView>(u"txtCombined"_s)->Lines() : Pane()->Lines();
}

bool WindowFixture::ShowsCombinedText() const
{
    const bool combined = Child<TCombinedTextView>(u"txtCombined"_s)->isVisible();
    // One of the two shows, never both.
    if (combined == Pane()->isVisible())
        qWarning("the text pane shows %s", combined ? "both texts" : "no text");
    return combined;
}

QString WindowFixture::StatusText() const
{
    return Child<QStatusBar>(u"stsWork"_s)->currentMessage();
}

bool WindowFixture::WaitForChecks() const
{
    const auto* count = Child<QLabel>(u"lblCheckCounts"_s);
    // Waits up to a minute for the label to stop saying that checks are running, and gives false
    // if it never does. If the label does not say so yet, the wait ends at once.
    return QTest::qWaitFor([count] { return count->text() != u"Проверка…"_s; }, 60'000);
}

QString WindowFixture::PaneCaption() const
{
    return Child<QGroupBox>(u"grpText"_s)->title();
}

QString WindowFixture::ShownLabel(const QString& name) const
{
    const auto* label = Child<QLabel>(name);
    // A hidden label gives an empty string, whatever text it still holds.
    return label->isVisible() ? label->text() : QString();
}

QStringList WindowFixture::DisabledCommandControls() const
{
    QStringList disabled;
    for (const QString& name : {u"btnLoad"_s, u"btnSave"_s, u"memText"_s, u"btnFind"_s,
                                u"btnReset"_s, u"edtFind"_s}) {
        if (!Child(name)->isEnabled())
            disabled << name;
    }
    return disabled;
}

void WindowFixture::OnStatus(const QString& text, std::function<void()> action)
{
    // Shared with the handler so the action runs once, though the connection stays until Close. It
    // is set before the action is scheduled, so the same message shown again does not repeat it.
    auto fired = std::make_shared<bool>(false);
    fHooks << QObject::connect(Child<QStatusBar>(u"stsWork"_s), &QStatusBar::messageChanged,
                               [text, action, fired](const QString& shown) {
                                   if (*fired || shown != text)
                                       return;
                                   *fired = true;
                                   // The action waits for the event loop and does not run inside
                                   // the code that is showing the message.
                                   QTimer::singleShot(0, action);
                               });
}

QString ViewNode::text(int) const
{
    return fIndex.data(Qt::DisplayRole).toString();
}

int ViewNode::childCount() const
{
    return fView->model()->rowCount(fIndex);
}

ViewNode ViewNode::child(int row) const
{
    return {fView, fView->model()->index(row, 0, fIndex)};
}

ViewNode ViewNode::parent() const
{
    return {fView, fIndex.parent()};
}

bool ViewNode::isExpanded() const
{
    return fView->isExpanded(fIndex);
}

void ViewNode::setExpanded(bool expanded) const
{
    fView->setExpanded(fIndex, expanded);
}

TItem& ViewNode::Item() const
{
    // The index must be that of an item: the result is dereferenced without a check.
    return *fView->Items().ItemAt(fIndex);
}

int ViewNode::ImageIndex() const
{
    // Copies of an icon share their cache key, so this tells which of the list's first two icons
    // the row shows, or -1 for neither.
    const qint64 shown = fIndex.data(Qt::DecorationRole).value<QIcon>().cacheKey();
    const auto* images = fView->window()->findChild<TImageList*>(u"imlTree"_s);
    for (int index : {0, 1}) {
        if (images->Icon(index).cacheKey() == shown)
            return index;
    }
    return -1;
}

QRect ViewNode::Rect() const
{
    return fView->visualRect(fIndex);
}

QPoint ViewNode::ExpandButton() const
{
    const QRect row = Rect();
    // The expand button lies in the indentation just left of the row: with the row starting at 40
    // and an indentation of 20, the click goes to x = 30.
    return {row.left() - fView->indentation() / 2, row.center().y()};
}

// Presses a key that opens the named dialog and answers it from a timer, since Press does not
// return while the dialog's loop runs. The answer has to close the dialog. False means no such
// dialog was seen before Press returned.
bool WindowFixture::WithDialog(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const std::function<void(QDialog&)>& answer)
{
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (answered || !dialog || dialog->objectName() != name || !dialog->isVisible())
            return;
        answered = true;
        // A window manager makes a new modal dialog the active window: keys go to its focus.
        QApplication::setActiveWindow(dialog);
        answer(*dialog);
    });
    poll.start(5);
    Press(key, modifiers);
    return answered;
}

void InitTestApplication(const QString& language)
{
    // The same test runs offscreen and on a virtual X screen at once: each keeps its own folders.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    InitApplication(*qApp, language);
    // The organization name is part of the folders QStandardPaths gives, so adding the platform's
    // name keeps an offscreen run apart from one on X.
    QCoreApplication::setOrganizationName(program + u'-' + QGuiApplication::platformName());
}
