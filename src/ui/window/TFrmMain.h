// The editor's one window: a frame that lays out the specified controls (the tree of the loaded
// file on the left; on the right the file, the commands, and the text pane with the search field),
// holds the services its features share, and plugs in one controller per feature.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class EditSession;
class FileController;
class ReferenceController;
class WindowProgress;
struct WindowServices;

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
    template <class Controller>
    Controller* Plug();
    // The window's own caption, after the open file's name while there is one.
    void ShowTitle();
    // The window never gets narrower than the tree panel as it is now plus the data panel's minimum.
    void FollowSplitter(int treePanelWidth);

    // Owns what the window shows: the tree, the reference, the changes and their history. It goes
    // last as the window closes, once nothing follows it any more.
    std::unique_ptr<EditSession> fSession;
    std::unique_ptr<WindowServices> fServices;
    std::unique_ptr<WindowProgress> fProgress;
    std::vector<std::unique_ptr<QObject>> fControllers;
    // The features the frame's own public calls go to.
    FileController* fFile;
    ReferenceController* fReference;
};

// The one main window, while it exists.
extern TFrmMain* FrmMain;
