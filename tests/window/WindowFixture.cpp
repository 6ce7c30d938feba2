#include "WindowFixture.h"

#include "model/session/RecoveryJournal.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TImageList.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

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
    static_cast<QDialog&>(dialog).accept();
}

Modals::Modals()
{
    connect(&fTimer, &QTimer::timeout, this, &Modals::Poll);
    fTimer.start(5);
}

void Modals::ChooseFile(const QString& path)
{
    OnFileDialog([path](QFileDialog& dialog) { TypeFileName(dialog, path); });
}

void Modals::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == fHandling)
        return;
    fHandling = modal;
    std::function<void()> answer;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        boxes.append({box->windowTitle(), box->text(), box->icon(), buttons});
        QMessageBox::StandardButton chosen = QMessageBox::Cancel;
        for (QMessageBox::StandardButton usual : {QMessageBox::Yes, QMessageBox::Ok}) {
            if (box->button(usual))
                chosen = usual;
        }
        if (!fAnswers.empty()) {
            if (box->button(fAnswers.front()))
                chosen = fAnswers.front();
            else
                qWarning("the queued answer is not a button of the box \"%s\"", qPrintable(box->text()));
            fAnswers.pop_front();
        }
        answer = [box, chosen] { box->button(chosen)->click(); };
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ++fileDialogs;
        std::function<void(QFileDialog&)> action = [](QFileDialog& d) { d.reject(); };
        if (!fFileActions.empty()) {
            action = std::move(fFileActions.front());
            fFileActions.pop_front();
        }
        answer = [dialog, action] { action(*dialog); };
    } else {
        return;
    }
    // Answered from the event loop, not from inside this timer, which may not fire again while
    // its own slot runs (an answer can open the next modal box).
    QTimer::singleShot(0, this, [this, answer] {
        answer();
        fHandling = nullptr;
    });
}

WindowFixture::WindowFixture()
    : fPreviousFolder(QDir::currentPath())
{
    QDir::setCurrent(fFolder.path());
    // The journals of unsaved changes go to a folder of the tests', emptied for every window.
    QStandardPaths::setTestModeEnabled(true);
    QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
    fWindow = std::make_unique<TFrmMain>();
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qWarning("the window was not exposed");
}

WindowFixture::~WindowFixture()
{
    for (const auto& hook : fHooks)
        QObject::disconnect(hook);
    fWindow.reset();
    QDir::setCurrent(fPreviousFolder);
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowFixture::Load(const QString& path)
{
    Child<QLineEdit>(u"edtDat"_s)->setText(path);
    QTest::mouseClick(Child<QPushButton>(u"btnLoad"_s), Qt::LeftButton);
}

void WindowFixture::LoadBytes(const QByteArray& bytes, const QString& name)
{
    Load(Write(name, bytes));
}

void WindowFixture::Save(const QString& path)
{
    modals.ChooseFile(path);
    QTest::mouseClick(Child<QPushButton>(u"btnSave"_s), Qt::LeftButton);
}

void WindowFixture::Restart()
{
    for (const auto& hook : fHooks)
        QObject::disconnect(hook);
    fHooks.clear();
    fWindow.reset();
    fWindow = std::make_unique<TFrmMain>();
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qWarning("the window was not exposed");
}

TTreeView* WindowFixture::View() const
{
    return Child<TTreeView>(u"trvMas"_s);
}

ViewNode WindowFixture::RootNode() const
{
    return {View(), View()->Items().RootIndex()};
}

ViewNode WindowFixture::Node(const QStringList& labels) const
{
    return {View(), View()->Items().Find(labels)};
}

QList<ViewNode> WindowFixture::AllNodes() const
{
    QList<ViewNode> nodes;
    QList<ViewNode> pending{RootNode()};
    while (!pending.isEmpty()) {
        const ViewNode node = pending.takeLast();
        if (!node)
            continue;
        nodes << node;
        for (int row = node->childCount() - 1; row >= 0; --row)
            pending << node->child(row);
    }
    return nodes;
}

ViewNode WindowFixture::Selected() const
{
    const QModelIndexList selected = View()->selectionModel()->selectedIndexes();
    return {View(), selected.value(0)};
}

void WindowFixture::ClickNode(const ViewNode& node) const
{
    View()->scrollTo(node.Index());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, node->Rect().center());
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
    QTest::keyPress(focused(), key, modifiers);
    QTest::keyRelease(focused(), key, modifiers);
}

QString WindowFixture::ShownText() const
{
    return ShowsCombinedText() ? Child<TCombinedTextView>(u"txtCombined"_s)->Lines()
                               : Child<TMemo>(u"memText"_s)->Lines();
}

bool WindowFixture::ShowsCombinedText() const
{
    const bool combined = Child<TCombinedTextView>(u"txtCombined"_s)->isVisible();
    // One of the two shows, never both.
    if (combined == Child<TMemo>(u"memText"_s)->isVisible())
        qWarning("the text pane shows %s", combined ? "both texts" : "no text");
    return combined;
}

QString WindowFixture::StatusText() const
{
    return Child<QStatusBar>(u"stsWork"_s)->currentMessage();
}

void WindowFixture::OnStatus(const QString& text, std::function<void()> action)
{
    auto fired = std::make_shared<bool>(false);
    fHooks << QObject::connect(Child<QStatusBar>(u"stsWork"_s), &QStatusBar::messageChanged,
                               [text, action, fired](const QString& shown) {
                                   if (*fired || shown != text)
                                       return;
                                   *fired = true;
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
    return *fView->Items().ItemAt(fIndex);
}

int ViewNode::ImageIndex() const
{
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
