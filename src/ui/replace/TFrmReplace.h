// The "Найти и заменить" window: what to find and what to put in its place, how to match, where,
// and the line that says what the last action did. It only asks; the main window finds and
// replaces through the edit session, so a replace is undone and journaled as any other change.
#pragma once

#include "model/replace/FindPattern.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmReplace : public QDialog {
    Q_OBJECT

public:
    explicit TFrmReplace(QWidget* parent);

    // Brings the window to the front with the find field's text selected.
    void Present();
    void SetFindText(const QString& text);
    QString FindText() const;
    QString ReplaceText() const;
    FindOptions Options() const;
    // Only the selected branch, rather than the whole file.
    bool InBranch() const;
    // The branch "В выбранной ветви" stands for, by its path; none while nothing was selected.
    void ShowBranch(const QString& path);
    // What the last action did, or why it did nothing.
    void ShowResult(const QString& text);
    QString Result() const;
    // A find or a replace is under way: Escape stops it and the window stays; "Закрыть" stops it
    // and closes the window.
    void SetWorking(bool working);

signals:
    void FindNextAsked();
    void ReplaceAsked();
    void ReplaceAllAsked();
    // "В выбранной ветви" was chosen: the selected record is the branch from now on.
    void BranchChosen();
    void StopAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QLineEdit* edtFindText;
    QLineEdit* edtReplaceText;
    QCheckBox* chkCase;
    QCheckBox* chkWords;
    QCheckBox* chkRegex;
    QRadioButton* rbtFile;
    QRadioButton* rbtBranch;
    QPushButton* btnFindNext;
    QPushButton* btnReplace;
    QPushButton* btnReplaceAll;
    QPushButton* btnClose;
    QLabel* lblBranch;
    QLabel* lblResult;
    bool fWorking = false;
};
