// The checks of what breaks the game: the marks of flagged records in the tree, stepping through
// them with F8 and Shift+F8, their count in the status bar and the box that chooses the checks.
#pragma once

#include "model/tree/ChildRows.h"
#include "ui/checks/FlaggedTarget.h"

#include <QObject>

#include <memory>

class FlaggedRecords;
class QLabel;
struct WindowServices;

class ChecksController : public QObject {
    Q_OBJECT

public:
    explicit ChecksController(WindowServices& services);
    ~ChecksController() override;

private:
    void OpenSettings();
    void FollowRecheck(const ChildRows& rows);
    void ShowCount();

    WindowServices& fServices;
    std::unique_ptr<FlaggedRecords> fFlagged;
    FlaggedTarget fTarget;
    // The user set unchanged in the settings box, now or in an earlier session.
    bool fUnchangedChosen = false;
    QLabel* lblCheckCounts;
};
