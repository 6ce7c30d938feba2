// The editor's one window: the tree of the loaded file on the left; on the right the file, the
// commands, and the text pane with the search field.
#pragma once

#include "model/replace/TreeFind.h"
#include "model/session/EditSession.h"
#include "model/tree/ChildRows.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class FlaggedRecords;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class TAnchors;
class TImageList;
class TCombinedTextView;
class TItem;
class TMemo;
class TReferencePane;
class TFrmReplace;
class TTreeView;
class WindowProgress;

// Fields named F... and the controls are the window's specified state; f... fields are ours.
class TFrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Types path into edtDat and runs the load command on it, as a click on "Загрузить" would.
    void LoadFromCommandLine(const QString& path);
    // Runs the reference load on path, as the reference's file dialog would; without announce,
    // a load that went well shows no box (the file's load that follows shows one).
    void LoadReferenceFromCommandLine(const QString& path, bool announce = true);

protected:
    // With unsaved changes, asks whether to save them; during a command, waits for its end.
    void closeEvent(QCloseEvent* event) override;

private:
    // Disables the six command controls for one command and enables them on every way out of it.
    class CommandControls {
    public:
        explicit CommandControls(TFrmMain& window) : fWindow(window) { fWindow.EnableControls(false); }
        ~CommandControls() { fWindow.EnableControls(true); }
        CommandControls(const CommandControls&) = delete;
        CommandControls& operator=(const CommandControls&) = delete;

    private:
        TFrmMain& fWindow;
    };

    // What a load that replaced the tree found: where the data ran out, for a damaged file, and
    // how many bytes follow the tree.
    struct LoadedFile {
        std::optional<int64_t> truncatedAt;
        int64_t trailingBytes = 0;
    };

    void CreateTreePanel();
    void CreateDataPanel();
    void CreateStatusArea();
    void ConnectHandlers();
    // Runs a command handler; a close asked for meanwhile follows when the outermost one ends.
    void RunWindowCommand(void (TFrmMain::*handler)());
    void RunWindowCommand(const std::function<void()>& command);
    // The same for a command that walks, replaces or steps through the tree: while a walk is
    // under way it is refused, and the status line says so.
    void RunExclusiveCommand(void (TFrmMain::*handler)());
    void RunExclusiveCommand(const std::function<void()>& command);
    // Whoever refers into the tree or the reference follows the session.
    void FollowSession();
    void SetFocusOrder();
    // The window never gets narrower than the tree panel as it is now plus the data panel's minimum.
    void FollowSplitter(int treePanelWidth);

    void btnDatClick();
    void btnLoadClick();
    void trvMasClick();
    void btnSaveClick();
    void memTextChange();
    void trvMasKeyUp();
    void btnFindClick();
    void edtFindKeyPress();
    void btnResetClick();

    std::optional<LoadedFile> LoadFile(const QString& path);
    // After a load: offers the unsaved changes a crashed editor left for the file.
    void OfferRecovery();
    // The save command; false when nothing was saved (no tree, the dialog cancelled).
    bool SaveCommand();
    void SaveFile(const QString& path);
    // Saves the open file in place, with no dialog.
    void SaveInPlace();
    // Asks about unsaved changes; true when the window may close.
    bool AgreeToClose();
    // False when the tree is too deep for the view, which then stays empty.
    bool BuildTree();
    void SetTextCaption(const QString& caption);
    void SetTextEditable(bool editable);
    void ShowSelected();
    // The read-only view of a branch's combined text in the pane; show counts the shows.
    void ShowCombinedText(const TItem& branch, uint64_t show);
    void StoreText();
    // What follows a change of a text in the window: the title, the length, the reference counts.
    void FollowTextChange(const EditSession::TextChange& change);
    void EnableControls(bool enabled);

    // The pane takes typing only while it shows the selected item; an emptied selection empties it.
    void FollowSelection();
    void UpdatePaneAccess();
    void ClearPane();

    // The keyboard: shortcuts, each named in the tooltip of the control it stands for.
    void CreateShortcuts();
    void OpenAndLoad();
    void FocusFind();
    // Spaces and line ends shown as marks in the pane, or not; kept from record to record.
    void ToggleSpaces();
    void NextMatch();
    void PreviousMatch();
    void StepToMatch(bool forward);
    // "Совпадение K из N" while the match stepped to last is selected.
    void ShowStepStatus();
    void GoToRecord();
    // Shows the row as a left click on it would, opening the branches above it.
    void ShowRecord(const QModelIndex& index);

    // Changed records: stepping through them, putting one's loaded text back.
    void NextChanged();
    void PreviousChanged();
    void StepToChanged(bool forward);
    void RevertRecord();
    // The selected record's length, and its loaded length while it is changed; the open file and
    // the selected record's path.
    void ShowRecordLength();
    void ShowRecordPlace();
    // The history: undo and redo wherever the change was made, and showing where it was.
    void Undo();
    void Redo();
    void ShowHistoryStep(const ChildRows& rows, size_t offset);
    // The reference: a second file, read-only, whose texts show above the edited ones and whose
    // differences mark the tree.
    void CreateReferenceControls();
    void OpenReference();
    void LoadReference(const QString& path, bool announce = true);
    void UnloadReference();
    // The last step to a difference is forgotten when the match it was made in goes.
    void ForgetDifferenceStep();
    // Puts the reference part above the editable text, with a splitter between, or takes it out
    // and leaves the pane as it is without a reference.
    void ShowReferencePane(bool shown);
    void ShowReferenceOf(const TItem& item, uint64_t show);
    void ShowReferenceCounts();
    void NextDifference();
    void PreviousDifference();
    void StepToDifference(bool forward);
    // The text of the last step while the record stepped to is selected.
    void ShowDifferenceStatus();
    // Find and replace, in a window of its own that asks and a line in it that answers.
    struct ReplaceRequest;
    void OpenReplace();
    std::optional<ChildRows> SelectedRows() const;
    // The selected record is the branch find and replace keep to, when asked to.
    void TakeReplaceBranch();
    // Where find and replace look: the whole file (no rows), or the branch taken; nothing when
    // the branch is asked for and none was selected.
    std::optional<ChildRows> ReplaceScope();
    std::optional<ReplaceRequest> CompileReplace(bool withReplacement);
    // The pane's selection in the selected record's text, while the pane shows that text.
    std::optional<std::pair<size_t, size_t>> ShownSelection() const;
    void ReplaceFindNext();
    void FindNextFor(const FindPattern& pattern);
    void ReplaceOne();
    void ReplaceAll();
    // The checks: marks of the records that would break the game, stepping through them, the
    // count in the status bar and the box that chooses the checks.
    void CreateCheckControls();
    void OpenCheckSettings();
    void NextFlagged();
    void PreviousFlagged();
    void StepToFlagged(bool forward);
    // The problems of the record stepped to last while it is selected; follows its edits.
    void ShowFlaggedStatus();
    void FollowRecheck(const ChildRows& rows);
    void ShowCheckCount();

    QFileDialog* dlgOpen;
    QProgressBar* prgWork;
    QStatusBar* stsWork;
    QWidget* pnlData;
    QGroupBox* grpCmd;
    QPushButton* btnLoad;
    QPushButton* btnSave;
    QGroupBox* grpText;
    TMemo* memText;
    // Stands in for memText while a branch's combined text is shown.
    TCombinedTextView* txtCombined;
    QWidget* pnlTree;
    QGroupBox* grpTree;
    TTreeView* trvMas;
    QSplitter* splMain;
    QGroupBox* grpDat;
    QLabel* lblDat;
    QLineEdit* edtDat;
    QPushButton* btnDat;
    QCheckBox* chkNoSum;
    QFileDialog* dlgSave;
    QLineEdit* edtFind;
    QPushButton* btnFind;
    QPushButton* btnReset;
    TImageList* imlTree;
    TAnchors* fTextAnchors;
    QFileDialog* dlgReference;
    // The permanent field of the status bar with the counts, while a reference is loaded.
    QLabel* lblReferenceCounts;
    // A permanent field: the open file's name and the selected record's path.
    QLabel* lblRecord;
    // While a reference is loaded: the splitter in the text pane, the reference part above it
    // and the part below it that holds memText and txtCombined.
    QSplitter* splText = nullptr;
    TReferencePane* pnlReference = nullptr;
    QWidget* pnlEdited = nullptr;

    // Owns what the window shows: the tree, the reference, the changes and their history. It goes
    // first as the window closes, while the views that follow it are still there.
    std::unique_ptr<EditSession> fSession;
    QString FFileName;
    std::unique_ptr<WindowProgress> fProgress;
    // Counts the shows of the selected node, so that one that outlived a later one steps aside.
    uint64_t fShows = 0;
    // The item whose text the pane shows, and the editable flag the shows set.
    const TItem* fShown = nullptr;
    bool fTextEditable = true;
    // Command handlers under way, and a close that waits for them.
    int fCommands = 0;
    bool fCloseRequested = false;
    // The focus as the command controls were disabled, and where Qt moved it then.
    QPointer<QWidget> fFocusBeforeCommand;
    QPointer<QWidget> fFocusDuringCommand;
    // A permanent field at the right of the status bar.
    QLabel* lblLength;
    QString fReferenceName;
    TFrmReplace* fReplace = nullptr;
    // The branch find and replace keep to, and the match "Найти далее" showed last.
    std::optional<ChildRows> fReplaceBranch;
    std::optional<TreeMatch> fLastFound;
    // The record the last F7 or Shift+F7 stepped to, and what the status line said of it.
    const TItem* fSteppedDifference = nullptr;
    QString fDifferenceStatus;
    // The records that fail a check, the status bar's field that counts them, and the record the
    // last F8 or Shift+F8 stepped to with what the status line said of it.
    FlaggedRecords* fFlagged = nullptr;
    QLabel* lblCheckCounts = nullptr;
    const TItem* fSteppedFlagged = nullptr;
    QString fFlaggedStatus;
};

// The one main window, while it exists.
extern TFrmMain* FrmMain;
