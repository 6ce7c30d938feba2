/*
 * Checks that the chosen file's folder exists before Qt's own accept runs; if it does not, a
 * message is shown and the dialog stays open.
 */
#include "ui/window/SaveDialog.h"

#include "ui/window/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

void SaveDialog::accept()
{
    // An empty selection gives an empty string, which skips the folder check.
    const QString chosen = selectedFiles().value(0);
    const QFileInfo folder(QFileInfo(chosen).absolutePath());
    if (!chosen.isEmpty() && !folder.isDir()) {
        ShowMessage(this, QCoreApplication::translate("SaveDialog", "Сохранение"),
                    QCoreApplication::translate("SaveDialog", "Папки «%1» нет. Выберите другую папку.")
                        .arg(folder.filePath()));
        return;
    }
    QFileDialog::accept();
}
