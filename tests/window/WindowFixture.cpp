#include "WindowFixture.h"

#include "TTreeNode.h"
#include "TTreeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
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
        QMessageBox::StandardButton chosen = box->button(QMessageBox::Ok) ? QMessageBox::Ok
                                                                          : QMessageBox::Yes;
        if (!fAnswers.empty()) {
            chosen = fAnswers.front();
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

QTreeWidgetItem* WindowFixture::RootNode() const
{
    return Child<TTreeView>(u"trvMas"_s)->topLevelItem(0);
}

TTreeNode* WindowFixture::Node(const QStringList& labels) const
{
    QTreeWidgetItem* node = RootNode();
    for (const QString& label : labels) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; node && i < node->childCount() && !next; ++i) {
            if (node->child(i)->text(0) == label)
                next = node->child(i);
        }
        node = next;
    }
    return static_cast<TTreeNode*>(node);
}

void WindowFixture::ClickNode(QTreeWidgetItem* node) const
{
    auto* view = Child<TTreeView>(u"trvMas"_s);
    view->scrollToItem(node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(node).center());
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
