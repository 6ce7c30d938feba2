#include "ui/window/TFrmMain.h"

#include "model/session/EditSession.h"
#include "progress/Progress.h"
#include "ui/changes/ChangesController.h"
#include "ui/checks/ChecksController.h"
#include "ui/commands/CommandsController.h"
#include "ui/file/FileController.h"
#include "ui/memory/MemoryController.h"
#include "ui/progress/ProgressController.h"
#include "ui/reference/ReferenceController.h"
#include "ui/replace/ReplaceController.h"
#include "ui/search/SearchController.h"
#include "ui/window/PathText.h"
#include "ui/window/WindowAccessible.h"
#include "ui/window/WindowProgress.h"
#include "ui/window/WindowServices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QSplitter>

using namespace Qt::Literals::StringLiterals;

TFrmMain* FrmMain = nullptr;

TFrmMain::TFrmMain(QWidget* parent)
    : QWidget(parent)
    , fSession(std::make_unique<EditSession>())
{
    FrmMain = this;
    InstallWindowAccessible();
    setObjectName(u"FrmMain"_s);
    ShowTitle();
    // A load and a save under another name change the open file.
    connect(fSession.get(), &EditSession::TreeReplaced, this, &TFrmMain::ShowTitle);
    connect(fSession.get(), &EditSession::BaselineMoved, this, &TFrmMain::ShowTitle);
    fServices = std::make_unique<WindowServices>(*this, *fSession);

    fFile = Plug<FileController>();
    Plug<SearchController>();
    Plug<ChangesController>();
    fReference = Plug<ReferenceController>();
    Plug<ReplaceController>();
    Plug<ChecksController>();
    Plug<MemoryController>();
    Plug<CommandsController>();
    Plug<ProgressController>();

    // The handle's new position is the tree panel's new width.
    connect(fServices->controls.splMain, &QSplitter::splitterMoved, this, &TFrmMain::FollowSplitter);
    FollowSplitter(kTreePanelWidth);
    fProgress = std::make_unique<WindowProgress>(*fServices->controls.prgWork, *fServices->controls.stsWork);
    BindProgressDisplay(fProgress.get());
}

TFrmMain::~TFrmMain()
{
    BindProgressDisplay(nullptr);
    // The features follow the services and the session, and the services the session: each goes
    // before what it follows. The session announces the trees' end to the views that remain.
    fControllers.clear();
    fServices.reset();
    fSession.reset();
    FrmMain = nullptr;
}

template <class Controller>
Controller* TFrmMain::Plug()
{
    auto controller = std::make_unique<Controller>(*fServices);
    Controller* plugged = controller.get();
    fControllers.push_back(std::move(controller));
    return plugged;
}

void TFrmMain::LoadFromCommandLine(const QString& path)
{
    fFile->LoadFromCommandLine(path);
}

void TFrmMain::LoadReferenceFromCommandLine(const QString& path, bool announce)
{
    fReference->LoadFromCommandLine(path, announce);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A command under way may be walking the tree; the window closes when it has returned.
    if (fServices->guard.PutOffClose() || !fFile->AgreeToClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TFrmMain::ShowTitle()
{
    // "[*]" shows as "*" while there are unsaved changes and as nothing otherwise.
    const QString title = QCoreApplication::translate("TFrmMain", "Lexorium v1.1 для игры \"Орбитея\"");
    if (!fSession->Root()) {
        setWindowTitle(title + u"[*]"_s);
        return;
    }
    // The open file first, as desktop editors name it, so that it shows in a narrow taskbar too.
    setWindowTitle(FileNamePart(QFile::decodeName(fSession->Path().c_str())) + u"[*] — "_s + title);
}

void TFrmMain::FollowSplitter(int treePanelWidth)
{
    setMinimumSize(treePanelWidth + kSplitterWidth + kDataPanelWidth,
                   kPanelMinimumHeight + kProgressHeight + kStatusHeight);
}
