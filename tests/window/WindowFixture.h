// What the window tests share: the real main window in a temporary working folder, DAT files
// built byte by byte, and answers to the modal boxes and file dialogs the window opens.
#pragma once

#include "DatBytes.h"
#include "ui/window/TFrmMain.h"

#include <QByteArray>
#include <QMessageBox>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QFileDialog;
class QMenu;
class QPushButton;
class TItem;
class TMemo;
class TTreeView;

// A row of the tree view as the tests look at it: its label, its icon, its children and the
// item it shows. It reads like a pointer to a node: node->Item(), a null node is false.
class ViewNode {
public:
    ViewNode() = default;
    ViewNode(TTreeView* view, const QModelIndex& index) : fView(view), fIndex(index) {}

    const ViewNode* operator->() const { return this; }
    explicit operator bool() const { return fIndex.isValid(); }
    bool operator==(const ViewNode& other) const { return fIndex == other.fIndex; }

    QString text(int column = 0) const;
    int childCount() const;
    ViewNode child(int row) const;
    ViewNode parent() const;
    bool isExpanded() const;
    void setExpanded(bool expanded) const;
    TItem& Item() const;
    // 0 or 1: which of the two icons the row shows.
    int ImageIndex() const;
    QRect Rect() const;
    // Where the row's expand button sits: one indentation left of the label.
    QPoint ExpandButton() const;
    QModelIndex Index() const { return fIndex; }

private:
    TTreeView* fView = nullptr;
    QModelIndex fIndex;
};

// A chain of branches depth levels below the root.
QByteArray DeepChain(int depth);

// Types path as the file name and accepts the dialog.
void TypeFileName(QFileDialog& dialog, const QString& path);

// Types text into widget a key a character, each key carrying its character and no key code, as
// a keyboard layout with those letters sends them: Cyrillic too.
void TypeText(QWidget* widget, const QString& text);

// The labels from below the root down to node, "/"-joined, "#n" after the n-th of equal labels
// (n from 2); the root's path is "". At() reads it back.
QString PathOf(const ViewNode& node);

// Sets the application up as the editor does, with data folders of this test program's own: the
// editor's name would otherwise make tests that run side by side share one recovery folder. The
// window speaks Russian, whatever the desktop's language, unless the test asks for another.
void InitTestApplication(const QString& language = QStringLiteral("ru"));

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

// Answers every modal widget as it appears: message boxes with the next queued button (else OK,
// or Yes where there is no OK, or Cancel where there is neither), file dialogs with the next queued action (else cancel).
class Modals : public QObject {
    Q_OBJECT

public:
    Modals();

    void Answer(QMessageBox::StandardButton button);
    // Answers the next box with a key pressed where its focus is, as a person at the keyboard would.
    void AnswerWithKey(Qt::Key key);
    void OnFileDialog(std::function<void(QFileDialog&)> action)
    {
        fFileActions.push_back(std::move(action));
    }
    // Selects path in the next file dialog and accepts it.
    void ChooseFile(const QString& path);

    QList<ShownBox> boxes;
    int fileDialogs = 0;

private:
    void Poll();

    QTimer fTimer;
    QPointer<QWidget> fHandling;
    std::deque<std::function<void(QMessageBox&)>> fAnswers;
    std::deque<std::function<void(QFileDialog&)>> fFileActions;
};

// A fresh main window, shown, with a temporary folder as the working folder.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    TFrmMain& Window() { return *fWindow; }
    template <class T = QWidget>
    T* Child(const QString& name) const;

    QString Path(const QString& name) const { return fFolder.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

    // Types path into edtDat and clicks "Загрузить".
    void Load(const QString& path);
    // Loads bytes from a file of that name.
    void LoadBytes(const QByteArray& bytes, const QString& name = QStringLiteral("test.dat"));
    // Saves through the save dialog into path.
    void Save(const QString& path);
    // Ends the window as a crash would, asking nothing and saving nothing (its journal of unsaved
    // changes stays), and starts a new one in the same folder.
    void Restart();

    TTreeView* View() const;
    // The text pane, memText.
    TMemo* Pane() const;
    QPushButton* Button(const QString& name) const;
    // The top row, a null node while the view is empty.
    ViewNode RootNode() const;
    // The node reached from the root through the labels given.
    ViewNode Node(const QStringList& labels) const;
    // The node at a path as PathOf() writes it, a null node where there is none.
    ViewNode At(const QString& path) const;
    QString SelectedPath() const;
    // The text the item of that node holds.
    QString TextOf(const QStringList& labels) const;
    // Every row, in pre-order, the collapsed ones included.
    QList<ViewNode> AllNodes() const;
    // The selected row, a null node with none.
    ViewNode Selected() const;
    void ClickNode(const ViewNode& node) const;
    void Click(const QStringList& labels) const { ClickNode(Node(labels)); }
    // A point of the view below every row.
    QPoint EmptySpace() const;
    // Makes the window the active one, which shortcuts need; false when it does not become so.
    bool Activate();
    // Presses keys where the platform delivers them: to the focused widget of the window, made
    // active first, as a window manager would after a modal box closed.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types pattern into edtFind and clicks "Поиск".
    void Find(const QString& pattern);
    // Replaces the pane's text by typing: Ctrl+A, then text as TypeText() types it.
    void TypeIntoPane(const QString& text);
    // Opens the pane's context menu at point, in its viewport, and triggers the entry choose picks,
    // highlighted and Return pressed; when it picks none, Escape closes the menu.
    void ChooseFromPaneMenu(QPoint point, const std::function<QAction*(QMenu&)>& choose);
    // Checks or clears "Не показывать сборный текст по ветвям".
    void SetNoSum(bool checked) const;
    // Loads path as the reference through its file dialog, Ctrl+Shift+O.
    void LoadReference(const QString& path);
    // Answers the next save dialog with "gone/saved.dat", whose folder goes once the dialog has
    // taken the name, so the save itself fails. False when the folder could not be made.
    bool ChooseFileInVanishingFolder();
    QString StatusText() const;
    // Waits until the whole check of the records under way ends, as the status bar tells; false
    // when it goes on past a minute.
    bool WaitForChecks() const;
    // The caption above the text pane.
    QString PaneCaption() const;
    // A label's text while it shows, else empty.
    QString ShownLabel(const QString& name) const;
    // Those of the six command controls, switched together, that are disabled.
    QStringList DisabledCommandControls() const;
    // The text the pane shows, with CR LF breaks: a leaf's in memText, a branch's combined text
    // in the read-only view that stands in for it.
    QString ShownText() const;
    bool ShowsCombinedText() const;
    // Runs action once, from the event loop, as soon as the status line shows text.
    void OnStatus(const QString& text, std::function<void()> action);
    // Presses keys and runs answer on the dialog of that objectName once it shows: the boxes of our
    // own that Modals does not answer. False if it never showed.
    bool WithDialog(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                    const std::function<void(QDialog&)>& answer);

    Modals modals;

private:
    // Makes and shows a new window; ends it, its status hooks first.
    void Open();
    void Close();

    QTemporaryDir fFolder;
    QString fPreviousFolder;
    std::unique_ptr<TFrmMain> fWindow;
    QList<QMetaObject::Connection> fHooks;
};

template <class T>
T* WindowFixture::Child(const QString& name) const
{
    return fWindow->findChild<T*>(name);
}
