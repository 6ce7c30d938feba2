// Changed records and the history: stepping through the changed records, putting a record's loaded
// text back, and undo and redo wherever the change was made, shown where it was.
#pragma once

#include "model/tree/ChildRows.h"
#include "ui/changes/ChangedTarget.h"

#include <QObject>

#include <cstddef>

struct WindowServices;

class ChangesController : public QObject {
    Q_OBJECT

public:
    explicit ChangesController(WindowServices& services);

private:
    void RevertRecord();
    void Undo();
    void Redo();
    void ShowHistoryStep(const ChildRows& rows, size_t offset);

    WindowServices& fServices;
    ChangedTarget fChanged;
};
