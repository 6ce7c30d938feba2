// The specified controls of the main window, with their names, captions and geometry, made by one
// function: the tree panel on the left, the file, the commands and the text pane on the right, the
// progress bar and the status bar below. What the controls do is the features' business.
#pragma once

#include <QFileDialog>
#include <QRect>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class TAnchors;
class TCombinedTextView;
class TImageList;
class TMemo;
class TTreeView;

struct MainControls {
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
    // Keeps the text and the search controls at their distances from grpText's edges.
    TAnchors* textAnchors;
};

inline constexpr int kTreePanelWidth = 265;
inline constexpr int kDataPanelWidth = 415;
inline constexpr int kPanelMinimumHeight = 275;
inline constexpr int kSplitterWidth = 5;
inline constexpr int kProgressHeight = 16;
inline constexpr int kStatusHeight = 19;
// Where the text shows in grpText: memText and txtCombined, or a splitter that holds them.
inline constexpr QRect kTextArea(10, 20, 392, 391);

// Makes the controls in window, laid out and sized as the window first shows.
MainControls CreateMainControls(QWidget& window);
// An open or save dialog for DAT files, Qt's own so that it is the same everywhere.
QFileDialog* CreateFileDialog(QWidget* window, const QString& name, QFileDialog::AcceptMode mode);
