// The window's components, their layout and the states of the command controls.
#include "ui/window/TFrmMain.h"

#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TImageList.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TReferencePane.h"
#include "ui/views/TTreeView.h"
#include "ui/window/RunCommand.h"
#include "ui/window/SaveDialog.h"
#include "ui/window/TAnchors.h"
#include "ui/window/WindowProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFrmMain* FrmMain = nullptr;

namespace {

constexpr int kTreePanelWidth = 265;
constexpr int kDataPanelWidth = 415;
constexpr int kPanelHeight = 553;
constexpr int kPanelMinimumHeight = 275;
constexpr int kSplitterWidth = 5;
constexpr int kProgressHeight = 16;
constexpr int kStatusHeight = 19;
// Where the text shows in grpText: memText and txtCombined, or with a reference the splitter.
constexpr QRect kTextArea(10, 20, 392, 391);

constexpr int kAll = TAnchors::Left | TAnchors::Top | TAnchors::Right | TAnchors::Bottom;

QFileDialog* CreateFileDialog(QWidget* window, const QString& name, QFileDialog::AcceptMode mode)
{
    auto* dialog = mode == QFileDialog::AcceptSave ? new SaveDialog(window) : new QFileDialog(window);
    dialog->setObjectName(name);
    // Qt's own dialog, the same on every desktop, and one a test can answer.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // "*.*" would miss names without a dot here; the entry still reads "All Files (*.*)".
    dialog->setNameFilters({u"*.dat (*.dat)"_s, u"All Files (*.*) (*)"_s});
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(u"dat"_s);
    }
    return dialog;
}

template <class Widget>
Widget* Named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent)
{
    return Named(new QPushButton(caption, parent), name);
}

QWidget* Panel(const QString& name, int minimumWidth)
{
    QWidget* panel = Named(new QWidget, name);
    panel->setMinimumSize(minimumWidth, kPanelMinimumHeight);
    return panel;
}

} // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QWidget(parent)
{
    FrmMain = this;
    fSession = std::make_unique<EditSession>();
    setObjectName(u"FrmMain"_s);
    // "[*]" shows as "*" while there are unsaved changes and as nothing otherwise.
    setWindowTitle(u"Lexorium v1.1 для игры \"Орбитея\"[*]"_s);
    // Where the original's bitmap font is missing, one of similar width keeps the captions
    // within the controls of the design.
    QFont::insertSubstitutions(u"MS Sans Serif"_s,
                               {u"Microsoft Sans Serif"_s, u"Arial"_s, u"Liberation Sans"_s});
    QFont font(u"MS Sans Serif"_s);
    font.setPixelSize(11);
    setFont(font);

    dlgOpen = CreateFileDialog(this, u"dlgOpen"_s, QFileDialog::AcceptOpen);
    dlgSave = CreateFileDialog(this, u"dlgSave"_s, QFileDialog::AcceptSave);
    imlTree = Named(new TImageList(this), u"imlTree"_s);

    splMain = Named(new QSplitter(Qt::Horizontal, this), u"splMain"_s);
    splMain->setHandleWidth(kSplitterWidth);
    splMain->setOpaqueResize(false);
    splMain->setChildrenCollapsible(false);
    CreateTreePanel();
    CreateDataPanel();
    splMain->addWidget(pnlTree);
    splMain->addWidget(pnlData);
    // The tree panel keeps its width; the data panel takes every change.
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
    splMain->setSizes({kTreePanelWidth, kDataPanelWidth});
    CreateStatusArea();
    CreateReferenceControls();
    CreateCheckControls();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splMain, 1);
    layout->addWidget(prgWork);
    layout->addWidget(stsWork);

    ConnectHandlers();
    FollowSession();
    CreateShortcuts();
    UpdatePaneAccess();
    SetFocusOrder();
    FollowSplitter(kTreePanelWidth);
    resize(kTreePanelWidth + kSplitterWidth + kDataPanelWidth,
           kPanelHeight + kProgressHeight + kStatusHeight);
    move(screen()->availableGeometry().center() - rect().center());

    fProgress = std::make_unique<WindowProgress>(*prgWork, *stsWork);
    BindProgressDisplay(fProgress.get());
}

TFrmMain::~TFrmMain()
{
    BindProgressDisplay(nullptr);
    // The pane has nothing to follow as the window goes.
    trvMas->selectionModel()->disconnect(this);
    // The views let go of the trees as the session announces their end; the parts of the pane
    // that read them in place go first.
    txtCombined->Clear();
    if (pnlReference)
        pnlReference->Clear();
    fSession->disconnect(this);
    fSession.reset();
    FrmMain = nullptr;
}

void TFrmMain::CreateTreePanel()
{
    pnlTree = Panel(u"pnlTree"_s, kTreePanelWidth);
    auto* panelAnchors = new TAnchors(*pnlTree, {kTreePanelWidth, kPanelHeight});
    grpTree = Named(new QGroupBox(u"Список"_s, pnlTree), u"grpTree"_s);
    panelAnchors->Place(*grpTree, {5, 5, 256, 540}, kAll);

    auto* boxAnchors = new TAnchors(*grpTree, {256, 540});
    trvMas = Named(new TTreeView(*imlTree, grpTree), u"trvMas"_s);
    trvMas->Follow(*fSession);
    boxAnchors->Place(*trvMas, {10, 15, 236, 515}, kAll);
}

void TFrmMain::CreateDataPanel()
{
    using A = TAnchors;
    pnlData = Panel(u"pnlData"_s, kDataPanelWidth);
    auto* panelAnchors = new TAnchors(*pnlData, {kDataPanelWidth, kPanelHeight});

    grpCmd = Named(new QGroupBox(u"Команды"_s, pnlData), u"grpCmd"_s);
    panelAnchors->Place(*grpCmd, {310, 5, 100, 90}, A::Top | A::Right);
    btnLoad = Button(u"btnLoad"_s, u"Загрузить"_s, grpCmd);
    btnLoad->setGeometry(10, 20, 80, 25);
    btnSave = Button(u"btnSave"_s, u"Сохранить"_s, grpCmd);
    btnSave->setGeometry(10, 55, 80, 25);
    btnSave->setEnabled(false);

    grpDat = Named(new QGroupBox(u"Файл"_s, pnlData), u"grpDat"_s);
    panelAnchors->Place(*grpDat, {0, 5, 304, 90}, A::Left | A::Top | A::Right);
    auto* fileAnchors = new TAnchors(*grpDat, {304, 90});
    lblDat = Named(new QLabel(u"DAT File:"_s, grpDat), u"lblDat"_s);
    fileAnchors->Place(*lblDat, {QPoint(10, 25), lblDat->sizeHint()}, A::Left | A::Top);
    edtDat = Named(new QLineEdit(u"rus.dat "_s, grpDat), u"edtDat"_s);
    fileAnchors->Place(*edtDat, {60, 20, 214, 21}, A::Left | A::Top | A::Right);
    btnDat = Button(u"btnDat"_s, u"..."_s, grpDat);
    fileAnchors->Place(*btnDat, {279, 20, 20, 21}, A::Top | A::Right);
    chkNoSum = Named(new QCheckBox(u"Не показывать сборный текст по ветвям"_s, grpDat),
                     u"chkNoSum"_s);
    fileAnchors->Place(*chkNoSum, {60, 55, 236, 17}, A::Left | A::Top);

    grpText = Named(new QGroupBox(u"Текст"_s, pnlData), u"grpText"_s);
    panelAnchors->Place(*grpText, {0, 100, 410, 445}, kAll);
    auto* textAnchors = fTextAnchors = new TAnchors(*grpText, {410, 445});
    memText = Named(new TMemo(grpText), u"memText"_s);
    memText->setEnabled(false);
    textAnchors->Place(*memText, kTextArea, kAll);
    txtCombined = Named(new TCombinedTextView(grpText), u"txtCombined"_s);
    txtCombined->setEnabled(false);
    txtCombined->hide();
    textAnchors->Place(*txtCombined, kTextArea, kAll);
    edtFind = Named(new QLineEdit(grpText), u"edtFind"_s);
    textAnchors->Place(*edtFind, {10, 415, 236, 21}, A::Left | A::Right | A::Bottom);
    btnFind = Button(u"btnFind"_s, u"Поиск"_s, grpText);
    textAnchors->Place(*btnFind, {250, 415, 75, 22}, A::Right | A::Bottom);
    btnReset = Button(u"btnReset"_s, u"Сброс"_s, grpText);
    textAnchors->Place(*btnReset, {330, 415, 75, 22}, A::Right | A::Bottom);
}

void TFrmMain::CreateStatusArea()
{
    prgWork = Named(new QProgressBar(this), u"prgWork"_s);
    prgWork->setRange(0, 100);
    prgWork->setValue(0);
    prgWork->setTextVisible(false);
    prgWork->setFixedHeight(kProgressHeight);

    stsWork = Named(new QStatusBar(this), u"stsWork"_s);
    stsWork->setSizeGripEnabled(true);
    stsWork->setFixedHeight(kStatusHeight);
    stsWork->setFont(QApplication::font(stsWork));
    lblLength = Named(new QLabel(stsWork), u"lblLength"_s);
    lblLength->setToolTip(u"Длина записи в символах; у измененной записи после косой черты — "
                          u"длина загруженного текста"_s);
    stsWork->addPermanentWidget(lblLength);
    lblRecord = Named(new QLabel(stsWork), u"lblRecord"_s);
    stsWork->insertPermanentWidget(0, lblRecord);
}

void TFrmMain::CreateReferenceControls()
{
    dlgReference = CreateFileDialog(this, u"dlgReference"_s, QFileDialog::AcceptOpen);
    dlgReference->setWindowTitle(u"Эталон"_s);
    lblReferenceCounts = Named(new QLabel(stsWork), u"lblReferenceCounts"_s);
    // Hidden first, or the status bar would show it at once; left of any other permanent field.
    lblReferenceCounts->hide();
    stsWork->insertPermanentWidget(0, lblReferenceCounts);
}

void TFrmMain::ConnectHandlers()
{
    const auto command = [this](void (TFrmMain::*handler)()) {
        return [this, handler] { RunWindowCommand(handler); };
    };
    const auto exclusive = [this](void (TFrmMain::*handler)()) {
        return [this, handler] { RunExclusiveCommand(handler); };
    };
    connect(btnDat, &QPushButton::clicked, this, command(&TFrmMain::btnDatClick));
    connect(btnLoad, &QPushButton::clicked, this, exclusive(&TFrmMain::btnLoadClick));
    // Enter in the path field loads, as a click on "Загрузить" would.
    connect(edtDat, &QLineEdit::returnPressed, btnLoad, &QPushButton::click);
    connect(trvMas, &TTreeView::Clicked, this, command(&TFrmMain::trvMasClick));
    connect(btnSave, &QPushButton::clicked, this, command(&TFrmMain::btnSaveClick));
    connect(memText, &TMemo::UserChanged, this, command(&TFrmMain::memTextChange));
    connect(memText, &TMemo::NulDropped, stsWork,
            [this] { stsWork->showMessage(u"Символ U+0000 не вставлен: файл не может его хранить"_s); });
    connect(trvMas, &TTreeView::KeyUp, this, command(&TFrmMain::trvMasKeyUp));
    connect(btnFind, &QPushButton::clicked, this, exclusive(&TFrmMain::btnFindClick));
    connect(edtFind, &QLineEdit::returnPressed, this, command(&TFrmMain::edtFindKeyPress));
    connect(btnReset, &QPushButton::clicked, this, exclusive(&TFrmMain::btnResetClick));
    connect(trvMas->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFrmMain::FollowSelection);
    // The handle's new position is the tree panel's new width.
    connect(splMain, &QSplitter::splitterMoved, this, &TFrmMain::FollowSplitter);
}

void TFrmMain::RunWindowCommand(void (TFrmMain::*handler)())
{
    RunWindowCommand([this, handler] { (this->*handler)(); });
}

void TFrmMain::RunWindowCommand(const std::function<void()>& command)
{
    ++fCommands;
    RunCommand(this, command);
    --fCommands;
    if (fCommands == 0 && fCloseRequested) {
        fCloseRequested = false;
        close();
    }
}

void TFrmMain::RunExclusiveCommand(void (TFrmMain::*handler)())
{
    RunExclusiveCommand([this, handler] { (this->*handler)(); });
}

void TFrmMain::RunExclusiveCommand(const std::function<void()>& command)
{
    if (fSession->Busy()) {
        stsWork->showMessage(u"Подождите: идет другая операция"_s);
        return;
    }
    RunWindowCommand(command);
}

void TFrmMain::FollowSession()
{
    EditSession& session = *fSession;
    // The pane and the combined text read the tree in place.
    connect(&session, &EditSession::AboutToReplaceTree, this, [this] {
        ClearPane();
        ForgetDifferenceStep();
        fReplaceBranch.reset();
        fLastFound.reset();
        if (fReplace)
            fReplace->ShowBranch({});
        ShowReferenceCounts();
        // The view's reset emptied the selection without a word.
        ShowRecordLength();
        ShowRecordPlace();
    });
    connect(&session, &EditSession::ReferenceAboutToChange, this, [this] {
        if (pnlReference)
            pnlReference->Clear();
        ForgetDifferenceStep();
    });
    connect(&session, &EditSession::TreeReplaced, this, &TFrmMain::ShowReferenceCounts);
    connect(&session, &EditSession::ReferenceChanged, this, &TFrmMain::ShowReferenceCounts);
    connect(&session, &EditSession::TextChanged, this, &TFrmMain::FollowTextChange);
    // A save under another name makes that file the open one.
    connect(&session, &EditSession::BaselineMoved, this, [this] {
        setWindowModified(fSession->HasChanges());
        ShowRecordLength();
        ShowRecordPlace();
    });
    connect(&session, &EditSession::TreeReplaced, this, &TFrmMain::ShowRecordPlace);
    connect(&session, &EditSession::HistoryStepped, this, &TFrmMain::ShowHistoryStep);
    connect(&session, &EditSession::JournalFailed, this, [this](const QString& reason) {
        stsWork->showMessage(u"Несохраненные изменения не защищены от сбоя: журнал восстановления "
                             u"не записывается (%1)"_s.arg(reason));
    });
}

void TFrmMain::ShowReferencePane(bool shown)
{
    if (shown == (splText != nullptr))
        return;
    // Moving to another parent hides a widget and takes its focus: both are put back as they were.
    const bool combined = !txtCombined->isHidden();
    QWidget* const focused = focusWidget();
    if (shown) {
        splText = Named(new QSplitter(Qt::Vertical, grpText), u"splText"_s);
        splText->setChildrenCollapsible(false);
        pnlReference = Named(new TReferencePane(splText), u"pnlReference"_s);
        pnlEdited = Named(new QWidget(splText), u"pnlEdited"_s);
        auto* edited = new QVBoxLayout(pnlEdited);
        edited->setContentsMargins(0, 0, 0, 0);
        for (QWidget* text : {static_cast<QWidget*>(memText), static_cast<QWidget*>(txtCombined)}) {
            fTextAnchors->Forget(*text);
            edited->addWidget(text);
        }
        splText->addWidget(pnlReference);
        splText->addWidget(pnlEdited);
        fTextAnchors->Place(*splText, kTextArea, kAll);
        splText->setSizes({kTextArea.height() / 2, kTextArea.height() / 2});
        splText->show();
    } else {
        pnlReference->Clear();
        fTextAnchors->Forget(*splText);
        for (QWidget* text : {static_cast<QWidget*>(memText), static_cast<QWidget*>(txtCombined)}) {
            text->setParent(grpText);
            fTextAnchors->Place(*text, kTextArea, kAll);
        }
        delete std::exchange(splText, nullptr);
        pnlReference = nullptr;
        pnlEdited = nullptr;
    }
    memText->setVisible(!combined);
    txtCombined->setVisible(combined);
    if (focused && (focused == memText || focused == txtCombined))
        focused->setFocus(Qt::OtherFocusReason);
}

void TFrmMain::SetFocusOrder()
{
    QWidget* const order[] = {btnLoad, btnSave,  memText, txtCombined, edtFind, btnFind,
                              btnReset, edtDat, btnDat,  chkNoSum,    trvMas};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    btnLoad->setFocus();
}

void TFrmMain::FollowSplitter(int treePanelWidth)
{
    setMinimumSize(treePanelWidth + kSplitterWidth + kDataPanelWidth,
                   kPanelMinimumHeight + kProgressHeight + kStatusHeight);
}

void TFrmMain::EnableControls(bool enabled)
{
    if (!enabled)
        fFocusBeforeCommand = focusWidget();
    QWidget* const controls[] = {btnLoad, btnSave, memText, btnFind, btnReset, edtFind};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    // The combined text stands in for memText and goes with it.
    txtCombined->setEnabled(enabled);
    if (!enabled) {
        fFocusDuringCommand = focusWidget();
        return;
    }
    // Disabling the focused control sent the focus on to the next one, edtDat with its text
    // selected; unless the user has moved it since, it goes back where the command began.
    const QPointer<QWidget> before = std::exchange(fFocusBeforeCommand, nullptr);
    const QPointer<QWidget> during = std::exchange(fFocusDuringCommand, nullptr);
    if (before && before != during && focusWidget() == during && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}
