// The editor's one window: the tree of the loaded file on the left; on the right the file, the
// commands, and the text pane with the search field.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class TImageList;
class TItem;
class TMemo;
class TTreeNode;
class TTreeView;
class WindowProgress;

class TFrmMain : public QWidget {
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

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
    void SaveFile(const QString& path);
    // False when the tree is too deep for the view, which then stays empty.
    bool BuildTree();
    void SetTextCaption(const QString& caption);
    void SetTextEditable(bool editable);
    void ShowSelected();
    void StoreText();
    void EnableControls(bool enabled);

    TTreeNode* SelectedNode() const;

    QFileDialog* dlgOpen;
    QProgressBar* prgWork;
    QStatusBar* stsWork;
    QWidget* pnlData;
    QGroupBox* grpCmd;
    QPushButton* btnLoad;
    QPushButton* btnSave;
    QGroupBox* grpText;
    TMemo* memText;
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
};

// The one main window, while it exists.
extern TFrmMain* FrmMain;
