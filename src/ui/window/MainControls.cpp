/*
 * Builds the widgets of the main window and returns plain pointers to them; the widgets belong to
 * their Qt parents. CreateMainControls() sets the font first, then makes the dialogs and the image
 * list, the two panels, the status area and the layout. The tree panel needs the image list, and
 * the tab order needs all its controls, so these steps can't change places. Inside the panels,
 * positions are pixels of a fixed design, which TAnchors takes together with the design size of
 * the parent.
 */
#include "ui/window/MainControls.h"

#include "ui/views/TCombinedTextView.h"
#include "ui/views/TImageList.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/EnterClicks.h"
#include "ui/window/SaveDialog.h"
#include "ui/window/TAnchors.h"
#include "ui/window/TabStops.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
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

namespace {

// The height both panels have in the design; the vertical positions inside them are measured
// against it.
constexpr int kPanelHeight = 553;
constexpr int kAll = TAnchors::Left | TAnchors::Top | TAnchors::Right | TAnchors::Bottom;

// Returns the widget with its own type, so a name can be given in the same expression that creates
// it.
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
    // The minimum width passed in is the full design width, so a panel can grow wider than the
    // design but not narrower. The height may shrink to about half.
    panel->setMinimumSize(minimumWidth, kPanelMinimumHeight);
    return panel;
}

void CreateTreePanel(MainControls& c)
{
    c.pnlTree = Panel(u"pnlTree"_s, kTreePanelWidth);
    // The size is the one the rectangles below are drawn for, not the panel's size at this moment.
    // A box at 5 with a width of 256 thus leaves 4 pixels of the 265 on the right.
    auto* panelAnchors = new TAnchors(*c.pnlTree, {kTreePanelWidth, kPanelHeight});
    c.grpTree = Named(new QGroupBox(QCoreApplication::translate("MainControls", "Список"), c.pnlTree), u"grpTree"_s);
    panelAnchors->Place(*c.grpTree, {5, 5, 256, 540}, kAll);

    auto* boxAnchors = new TAnchors(*c.grpTree, {256, 540});
    c.trvMas = Named(new TTreeView(*c.imlTree, c.grpTree), u"trvMas"_s);
    c.trvMas->setAccessibleName(QCoreApplication::translate("MainControls", "Записи файла"));
    boxAnchors->Place(*c.trvMas, {10, 15, 236, 515}, kAll);
}

void CreateDataPanel(MainControls& c)
{
    using A = TAnchors;
    c.pnlData = Panel(u"pnlData"_s, kDataPanelWidth);
    auto* panelAnchors = new TAnchors(*c.pnlData, {kDataPanelWidth, kPanelHeight});

    c.grpCmd = Named(new QGroupBox(QCoreApplication::translate("MainControls", "Команды"), c.pnlData), u"grpCmd"_s);
    // Without the left anchor the box keeps its width and moves with the right edge. It ends at
    // 410 of 415, and the file box, ending at 304, leaves a gap of 6 before it.
    panelAnchors->Place(*c.grpCmd, {310, 5, 100, 90}, A::Top | A::Right);
    c.btnLoad = Button(u"btnLoad"_s, QCoreApplication::translate("MainControls", "Загрузить"), c.grpCmd);
    // The group box is not stretched in either direction, so its buttons can have fixed places
    // without anchors.
    c.btnLoad->setGeometry(10, 20, 80, 25);
    c.btnSave = Button(u"btnSave"_s, QCoreApplication::translate("MainControls", "Сохранить"), c.grpCmd);
    c.btnSave->setGeometry(10, 55, 80, 25);
    c.btnSave->setEnabled(false);

    c.grpDat = Named(new QGroupBox(QCoreApplication::translate("MainControls", "Файл"), c.pnlData), u"grpDat"_s);
    panelAnchors->Place(*c.grpDat, {0, 5, 304, 90}, A::Left | A::Top | A::Right);
    auto* fileAnchors = new TAnchors(*c.grpDat, {304, 90});
    c.lblDat = Named(new QLabel(u"DAT File:"_s, c.grpDat), u"lblDat"_s);
    fileAnchors->Place(*c.lblDat, {QPoint(10, 25), c.lblDat->sizeHint()}, A::Left | A::Top);
    c.edtDat = Named(new QLineEdit(u"rus.dat "_s, c.grpDat), u"edtDat"_s);
    // The field takes up the change in width, while the button beside it keeps its size and its
    // distance from the right edge: 60 + 214 = 274, then 5 pixels, then the button at 279.
    fileAnchors->Place(*c.edtDat, {60, 20, 214, 21}, A::Left | A::Top | A::Right);
    // The label names the field to a screen reader; without an "&" it adds no accelerator.
    c.lblDat->setBuddy(c.edtDat);
    c.btnDat = Button(u"btnDat"_s, u"..."_s, c.grpDat);
    c.btnDat->setAccessibleName(QCoreApplication::translate("MainControls", "Выбрать файл DAT"));
    fileAnchors->Place(*c.btnDat, {279, 20, 20, 21}, A::Top | A::Right);
    c.chkNoSum
        = Named(new QCheckBox(QCoreApplication::translate("MainControls", "Не показывать сборный текст по ветвям"),
                              c.grpDat),
                u"chkNoSum"_s);
    fileAnchors->Place(*c.chkNoSum, {60, 55, 236, 17}, A::Left | A::Top);

    c.grpText = Named(new QGroupBox(QCoreApplication::translate("MainControls", "Текст"), c.pnlData), u"grpText"_s);
    panelAnchors->Place(*c.grpText, {0, 100, 410, 445}, kAll);
    auto* textAnchors = c.textAnchors = new TAnchors(*c.grpText, {410, 445});
    c.memText = Named(new TMemo(c.grpText), u"memText"_s);
    c.memText->setEnabled(false);
    c.memText->setAccessibleName(QCoreApplication::translate("MainControls", "Текст записи"));
    textAnchors->Place(*c.memText, kTextArea, kAll);
    c.txtCombined = Named(new TCombinedTextView(c.grpText), u"txtCombined"_s);
    c.txtCombined->setEnabled(false);
    c.txtCombined->setAccessibleName(QCoreApplication::translate("MainControls", "Сборный текст ветви"));
    // Both text views are placed in the same rectangle, so one of them must be hidden.
    c.txtCombined->hide();
    textAnchors->Place(*c.txtCombined, kTextArea, kAll);
    c.edtFind = Named(new QLineEdit(c.grpText), u"edtFind"_s);
    c.edtFind->setAccessibleName(QCoreApplication::translate("MainControls", "Текст для поиска"));
    // The search row follows the bottom edge. The text area above ends at 20 + 391 = 411, 4 pixels
    // before the row at 415; only the field widens, and the two buttons move right.
    textAnchors->Place(*c.edtFind, {10, 415, 236, 21}, A::Left | A::Right | A::Bottom);
    c.btnFind = Button(u"btnFind"_s, QCoreApplication::translate("MainControls", "Поиск"), c.grpText);
    textAnchors->Place(*c.btnFind, {250, 415, 75, 22}, A::Right | A::Bottom);
    c.btnReset = Button(u"btnReset"_s, QCoreApplication::translate("MainControls", "Сброс"), c.grpText);
    textAnchors->Place(*c.btnReset, {330, 415, 75, 22}, A::Right | A::Bottom);
}

void CreateStatusArea(MainControls& c, QWidget& window)
{
    c.prgWork = Named(new QProgressBar(&window), u"prgWork"_s);
    c.prgWork->setRange(0, 100);
    c.prgWork->setValue(0);
    c.prgWork->setTextVisible(false);
    c.prgWork->setFixedHeight(kProgressHeight);
    c.prgWork->setAccessibleName(QCoreApplication::translate("MainControls", "Ход операции"));

    c.stsWork = Named(new QStatusBar(&window), u"stsWork"_s);
    c.stsWork->setSizeGripEnabled(true);
    c.stsWork->setFixedHeight(kStatusHeight);
    // Asks for the application's font for a status bar, not the one set on the window.
    c.stsWork->setFont(QApplication::font(c.stsWork));
}

void SetFocusOrder(const MainControls& c)
{
    ChainTabStops({c.btnLoad, c.btnSave, c.memText, c.txtCombined, c.edtFind, c.btnFind, c.btnReset, c.edtDat,
                   c.btnDat, c.chkNoSum, c.trvMas});
    // The window is not shown yet; Qt remembers the choice and gives the button the focus when the
    // window is activated.
    c.btnLoad->setFocus();
}

} // namespace

QFileDialog* CreateFileDialog(QWidget* window, const QString& name, QFileDialog::AcceptMode mode)
{
    auto* dialog = mode == QFileDialog::AcceptSave ? new SaveDialog(window) : new QFileDialog(window);
    dialog->setObjectName(name);
    // Qt's own dialog, the same on every desktop, and one a test can answer.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Hides the last pair of brackets in each filter, which holds the patterns that really apply.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // "*.*" would miss names without a dot here; the entry still reads "All Files (*.*)".
    dialog->setNameFilters({u"*.dat (*.dat)"_s, u"All Files (*.*) (*)"_s});
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets this one: "words" is saved as "words.dat".
        dialog->setDefaultSuffix(u"dat"_s);
    }
    return dialog;
}

MainControls CreateMainControls(QWidget& window)
{
    // Where the original's bitmap font is missing, one of similar width keeps the captions
    // within the controls of the design.
    QFont::insertSubstitutions(u"MS Sans Serif"_s, {u"Microsoft Sans Serif"_s, u"Arial"_s, u"Liberation Sans"_s});
    QFont font(u"MS Sans Serif"_s);
    // The size is in pixels because the geometry is too; a size in points would grow with the
    // screen's resolution and push captions out of their controls.
    font.setPixelSize(11);
    window.setFont(font);

    // The empty braces set every pointer to null until its control is made.
    MainControls c{};
    c.dlgOpen = CreateFileDialog(&window, u"dlgOpen"_s, QFileDialog::AcceptOpen);
    c.dlgSave = CreateFileDialog(&window, u"dlgSave"_s, QFileDialog::AcceptSave);
    c.imlTree = Named(new TImageList(&window), u"imlTree"_s);

    c.splMain = Named(new QSplitter(Qt::Horizontal, &window), u"splMain"_s);
    c.splMain->setHandleWidth(kSplitterWidth);
    // Dragging the handle moves only a line; the panels are laid out once, on release.
    c.splMain->setOpaqueResize(false);
    c.splMain->setChildrenCollapsible(false);
    CreateTreePanel(c);
    CreateDataPanel(c);
    // The panels have no parent until the splitter adopts them here. The order of the calls
    // decides left and right and gives the indexes used for the stretch factors.
    c.splMain->addWidget(c.pnlTree);
    c.splMain->addWidget(c.pnlData);
    // The tree panel keeps its width; the data panel takes every change.
    c.splMain->setStretchFactor(0, 0);
    c.splMain->setStretchFactor(1, 1);
    c.splMain->setSizes({kTreePanelWidth, kDataPanelWidth});
    CreateStatusArea(c, window);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the splitter has a stretch factor, so it takes all the height that the two fixed bars
    // below leave.
    layout->addWidget(c.splMain, 1);
    layout->addWidget(c.prgWork);
    layout->addWidget(c.stsWork);

    new EnterClicks({c.btnLoad, c.btnSave, c.btnFind, c.btnReset, c.btnDat}, &window);
    SetFocusOrder(c);
    // The sum of the parts: 265 + 5 + 415 = 685 wide and 553 + 16 + 19 = 588 high.
    window.resize(kTreePanelWidth + kSplitterWidth + kDataPanelWidth, kPanelHeight + kProgressHeight + kStatusHeight);
    // Needs the size set just before, as it puts the window's centre on the centre of the free
    // screen area. On a free area of 1920 by 1080 at the origin, the corner lands at 617, 246.
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    return c;
}
