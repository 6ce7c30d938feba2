// Closing the window: unsaved changes are not thrown away by a slip, and no walk loses its tree.
#include "ui/window/TFrmMain.h"

#include "ui/window/RunCommand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A command under way may be walking the tree; the window closes when it has returned.
    if (fCommands > 0) {
        fCloseRequested = true;
        event->ignore();
        return;
    }
    if (isWindowModified() && !AgreeToClose()) {
        event->ignore();
        return;
    }
    // Whatever was not saved was given up: it is not offered back at the next load.
    fSession->DiscardJournal();
    event->accept();
}

bool TFrmMain::AgreeToClose()
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                    u"Изменения не сохранены. Сохранить их перед закрытием?"_s,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: {
        bool saved = false;
        ++fCommands;
        RunCommand(this, [this, &saved] { saved = SaveCommand(); });
        --fCommands;
        // A close asked for during this save is this very close.
        fCloseRequested = false;
        return saved;
    }
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}
