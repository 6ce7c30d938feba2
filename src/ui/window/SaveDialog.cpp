#include "ui/window/SaveDialog.h"

#include "ui/window/Messages.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

void SaveDialog::accept()
{
    const QString chosen = selectedFiles().value(0);
    const QFileInfo folder(QFileInfo(chosen).absolutePath());
    if (!chosen.isEmpty() && !folder.isDir()) {
        ShowMessage(this, u"Сохранение"_s, u"Папки «%1» нет. Выберите другую папку."_s.arg(folder.filePath()));
        return;
    }
    QFileDialog::accept();
}
