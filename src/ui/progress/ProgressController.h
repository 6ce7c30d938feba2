// How far the translation has come: while a reference is loaded, a status field with the share
// translated by words and by records; a branch's counts in its tooltip in the tree; the box "Ход
// перевода" with every branch. The counts are made once per tree and reference (without a
// reference only once asked for) and follow every change of a text, an undo and a redo at the cost
// of the record's branches alone.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class ProgressBox;
class QLabel;
class TreeProgress;
struct WindowServices;

class ProgressController : public QObject {
    Q_OBJECT

public:
    explicit ProgressController(WindowServices& services);
    ~ProgressController() override;

protected:
    // The tree's tooltips: a branch's counts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Counts the open tree against the reference, if one is loaded.
    void Recount();
    // The counts of the open tree, made now if they are not yet; nullptr without a tree.
    TreeProgress* Count();
    void Forget();
    void ShowShare();
    // The counts changed since they were last shown.
    void ShowChanges();
    void ShowBox();

    WindowServices& fServices;
    std::unique_ptr<TreeProgress> fProgress;
    QLabel* lblProgress;
    QPointer<ProgressBox> dlgProgress;
    bool fShowPending = false;
};
