// The editor's one window: the tree of the loaded file on the left; on the right the file, the
// commands, and the text pane with the search field.
#pragma once

#include "ChangedRecords.h"
#include "MatchStepper.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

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
class ReferenceMatch;
class TAnchors;
class TImageList;
class TCombinedTextView;
class TItem;
class TMemo;
class TReferencePane;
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
    // Runs the reference load on path, as the reference's file dialog would.
    void LoadReferenceFromCommandLine(const QString& path);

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

    // What a load that replaced the tree found: where the data ran out, for a damaged file.
    struct LoadedFile {
        std::optional<int64_t> truncatedAt;
    };

    void CreateTreePanel();
    void CreateDataPanel();
    void CreateStatusArea();
    void ConnectHandlers();
    // Runs a command handler; a close asked for meanwhile follows when the outermost one ends.
    void RunWindowCommand(void (TFrmMain::*handler)());
    void RunWindowCommand(const std::function<void()>& command);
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
    // The save command; false when nothing was saved (no tree, the dialog cancelled).
    bool SaveCommand();
    void SaveFile(const QString& path);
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
    // Every change of an item's text goes through here, so that what depends on texts follows.
    void SetItemText(const QModelIndex& index, std::u16string_view text);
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

    // Changed records: stepping through them, putting one's loaded text back, a save's baseline.
    void NextChanged();
    void PreviousChanged();
    void StepToChanged(bool forward);
    void RevertRecord();
    void TakeSavedTexts();
    // The selected record's length, and its loaded length while it is changed.
    void ShowRecordLength();
    // The reference: a second file, read-only, whose texts show above the edited ones and whose
    // differences mark the tree.
    void CreateReferenceControls();
    void OpenReference();
    void LoadReference(const QString& path);
    void UnloadReference();
    // Matches the tree with the reference, when both are there, and marks the view by it.
    void MatchReference();
    // Drops the match, before the tree or the reference goes.
    void DropReferenceMatch();
    // Puts the reference part above the editable text, with a splitter between, or takes it out
    // and leaves the pane as it is without a reference.
    void ShowReferencePane(bool shown);
    void ShowReferenceOf(const TItem& item, uint64_t show);
    void ShowReferenceCounts();
    // After item's text changed: its mark and the counts follow.
    void FollowReference(const TItem& item);
    void NextDifference();
    void PreviousDifference();
    void StepToDifference(bool forward);
    // The text of the last step while the record stepped to is selected.
    void ShowDifferenceStatus();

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
    // While a reference is loaded: the splitter in the text pane, the reference part above it
    // and the part below it that holds memText and txtCombined.
    QSplitter* splText = nullptr;
    TReferencePane* pnlReference = nullptr;
    QWidget* pnlEdited = nullptr;

    std::unique_ptr<TItem> FRoot;
    QString FFileName;
    std::unique_ptr<WindowProgress> fProgress;
    // Walks over FRoot under way; each lets events run, so a handler may start inside one.
    int fWalks = 0;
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
    // The matches of the last find, for F3 and Shift+F3.
    MatchStepper fMatches;
    ChangedRecords fChanged;
    // A permanent field at the right of the status bar.
    QLabel* lblLength;
    std::unique_ptr<TItem> fReference;
    QString fReferenceName;
    // Made once per load of either file, while both are there; refers to both trees.
    std::unique_ptr<ReferenceMatch> fReferenceMatch;
    // The record the last F7 or Shift+F7 stepped to, and what the status line said of it.
    const TItem* fSteppedDifference = nullptr;
    QString fDifferenceStatus;
};

// The one main window, while it exists.
extern TFrmMain* FrmMain;
