// The save dialog: Qt's own dialog, which accepts a name in a folder that does not exist and
// leaves the failure to the save. Here the user stays in the dialog and is told why.
#pragma once

#include <QFileDialog>

class SaveDialog : public QFileDialog {
    Q_OBJECT

public:
    using QFileDialog::QFileDialog;

    void accept() override;
};
