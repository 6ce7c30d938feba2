// The editor's one window: the tree of the loaded file on the left; on the right the file, the
// commands, and the text pane with the search field.
#pragma once

#include "ChangedRecords.h"
#include "MatchStepper.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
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
class TImageList;
class TCombinedTextView;
class TItem;
class TMemo;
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
};

// The one main window, while it exists.
extern TFrmMain* FrmMain;
