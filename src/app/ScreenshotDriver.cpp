// Puts the real window in the state that docs/screenshot.png shows: a file loaded, a leaf
// selected, TYPED typed at the end of its text and a search made; with REF, also that reference
// loaded (docs/screenshot-reference.png); with --replace, the "Найти и заменить" window opened by
// its key with FIND and REPLACEMENT in its fields and the next match found
// (docs/screenshot-replace.png); with --glossary, that glossary file in use
// (docs/screenshot-glossary.png); with --progress, the box "Ход перевода" opened by its key
// (docs/screenshot-progress.png); with --language, the window in that language
// (docs/screenshot-english.png); with --dark, under a dark desktop's palette, the spaces shown
// (docs/screenshot-dark.png). Then it prints "ready" and waits to be ended.
// Usage: lexorium-screenshot FILE LEAF TYPED WORD [REF] [--replace FIND REPLACEMENT]
// [--glossary GLOSSARY] [--progress] [--language LANGUAGE] [--dark], LEAF being the labels below
// the root joined by "/".
#include "model/session/RecoveryJournal.h"
#include "ui/memory/StoredGlossarySettings.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/Application.h"
#include "ui/window/TFrmMain.h"
#include "ui/window/WindowLanguage.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A left click as the window system would deliver it.
void Click(QWidget& widget, QPoint position)
{
    const QPointF global = widget.mapToGlobal(QPointF(position));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(position), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

void Load(TFrmMain& window, const QString& file)
{
    window.findChild<QLineEdit*>(u"edtDat"_s)->setText(file);
    window.findChild<QPushButton*>(u"btnLoad"_s)->click();
}

void Select(TFrmMain& window, const QString& leaf)
{
    auto* view = window.findChild<TTreeView*>(u"trvMas"_s);
    if (const QModelIndex node = view->Items().Find(leaf.split(u'/')); node.isValid()) {
        view->scrollTo(node);
        view->setFocus(Qt::MouseFocusReason);
        Click(*view->viewport(), view->visualRect(node).center());
    } else {
        std::fprintf(stderr, "no node %s\n", qPrintable(leaf));
    }
}

// Typed key by key at the end of the pane's text, as the keyboard would deliver it.
void TypeAtEnd(TFrmMain& window, const QString& typed)
{
    auto* pane = window.findChild<TMemo*>(u"memText"_s);
    pane->setFocus(Qt::MouseFocusReason);
    pane->moveCursor(QTextCursor::End);
    for (const QChar character : typed) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(pane, &event);
        }
    }
}

void Find(TFrmMain& window, const QString& word)
{
    // The view shows its selection only with the focus.
    window.findChild<TTreeView*>(u"trvMas"_s)->setFocus(Qt::MouseFocusReason);
    window.findChild<QLineEdit*>(u"edtFind"_s)->setText(word);
    window.findChild<QPushButton*>(u"btnFind"_s)->click();
}

// Ctrl+H, as the window's shortcut takes it, then the fields filled and "Найти далее" clicked.
void FindInReplaceWindow(TFrmMain& window, const QString& find, const QString& replacement)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_H))
            emit shortcut->activated();
    auto* dialog = window.findChild<QWidget*>(u"frmReplace"_s);
    if (!dialog) {
        std::fprintf(stderr, "no replace window\n");
        return;
    }
    dialog->findChild<QLineEdit*>(u"edtFindText"_s)->setText(find);
    dialog->findChild<QLineEdit*>(u"edtReplaceText"_s)->setText(replacement);
    dialog->findChild<QPushButton*>(u"btnFindNext"_s)->click();
}

// The window's key of the box, as its shortcut takes it; the box then placed as a person would
// drag it, off the tree.
void OpenProgressBox(TFrmMain& window)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T))
            emit shortcut->activated();
    if (auto* box = window.findChild<QWidget*>(u"dlgProgress"_s))
        box->setGeometry(QRect(window.geometry().topLeft() + QPoint(230, 60), QSize(600, 400)));
}

// A typical dark desktop's palette, as KDE's Breeze Dark sets it, in the style that follows a palette.
void UseDarkPalette()
{
    QApplication::setStyle(u"Fusion"_s);
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, QColor colour) { dark.setColor(QPalette::All, role, colour); };
    set(QPalette::Window, QColor(0x23, 0x26, 0x29));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ToolTipText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1));
    set(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    set(QPalette::Light, QColor(0x40, 0x46, 0x4c));
    set(QPalette::Midlight, QColor(0x3a, 0x3f, 0x45));
    set(QPalette::Mid, QColor(0x2a, 0x2e, 0x32));
    set(QPalette::Dark, QColor(0x14, 0x16, 0x18));
    set(QPalette::Shadow, QColor(0x0f, 0x10, 0x11));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x73));
    QApplication::setPalette(dark);
}

// F9, as the window's shortcut takes it.
void ShowSpaces(TFrmMain& window)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_F9))
            emit shortcut->activated();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QStringList arguments = application.arguments();
    QString find;
    QString replacement;
    if (const qsizetype at = arguments.indexOf(u"--replace"_s); at >= 0 && at + 2 < arguments.size()) {
        find = arguments[at + 1];
        replacement = arguments[at + 2];
        arguments.remove(at, 3);
    }
    QString glossary;
    if (const qsizetype at = arguments.indexOf(u"--glossary"_s); at >= 0 && at + 1 < arguments.size()) {
        glossary = arguments[at + 1];
        arguments.remove(at, 2);
    }
    QString language = u"ru"_s;
    if (const qsizetype at = arguments.indexOf(u"--language"_s); at >= 0 && at + 1 < arguments.size()) {
        language = arguments[at + 1];
        arguments.remove(at, 2);
    }
    const bool progress = arguments.removeAll(u"--progress"_s) > 0;
    const bool dark = arguments.removeAll(u"--dark"_s) > 0;
    if (arguments.size() != 5 && arguments.size() != 6) {
        std::fprintf(stderr,
                     "usage: lexorium-screenshot FILE LEAF TYPED WORD [REF] [--replace FIND REPLACEMENT]"
                     " [--glossary GLOSSARY] [--progress] [--language LANGUAGE] [--dark]\n");
        return 2;
    }
    InitApplication(application, WindowLanguageFor(language));
    if (dark)
        UseDarkPalette();
    // The driver is killed with its typing unsaved: the journal of it stays out of the user's
    // folder, and the next picture starts without one.
    QStandardPaths::setTestModeEnabled(true);
    QDir(RecoveryJournal::DefaultFolder()).removeRecursively();
    // Each picture has the glossary it names, or none.
    WriteGlossarySettings({glossary.isEmpty() ? QStringList() : QStringList{glossary}, {}, {}});
    TFrmMain window;
    window.show();

    // The load's message box is closed with OK, as a person would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    closer.start(100);

    const QString file = arguments[1];
    const QString leaf = arguments[2];
    const QString typed = arguments[3];
    const QString word = arguments[4];
    const QString reference = arguments.size() == 6 ? arguments[5] : QString();
    // Each step waits for the window to be active, which without a window manager nobody else
    // sees to: the tree shows its selection only with the focus, and focus given to an inactive
    // window is lost to the one it had when the window is activated again.
    const std::function<void()> steps[] = {
        [&] { Load(window, file); },
        [&] {
            if (!reference.isEmpty())
                window.LoadReferenceFromCommandLine(reference);
        },
        [&] { Select(window, leaf); },
        [&] { TypeAtEnd(window, typed); },
        [&] {
            if (dark)
                ShowSpaces(window);
        },
        [&] { Find(window, word); },
        [&] {
            if (!find.isEmpty())
                FindInReplaceWindow(window, find, replacement);
        },
        [&] {
            if (progress)
                OpenProgressBox(window);
        },
        [] {
            std::puts("ready");
            std::fflush(stdout);
        },
    };
    size_t next = 0;
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        // Once the replace window or the progress box is open, it is the one that has the keys.
        auto* dialog = window.findChild<QWidget*>(u"frmReplace"_s);
        if (auto* box = window.findChild<QWidget*>(u"dlgProgress"_s); box && box->isVisible())
            dialog = box;
        QWidget& wanted = dialog && dialog->isVisible() ? *dialog : static_cast<QWidget&>(window);
        if (!wanted.isActiveWindow())
            wanted.activateWindow();
        else if (next < std::size(steps))
            steps[next++]();
    });
    stepper.start(300);
    return QApplication::exec();
}
