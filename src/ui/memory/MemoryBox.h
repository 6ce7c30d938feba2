// The box "Память переводов": the memory files in use, each with what became of its reading,
// "Добавить…" and "Удалить", and the least score a near match needs to be suggested.
#pragma once

#include "ui/memory/StoredMemorySettings.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QFileDialog;
class QListWidget;
class QPushButton;
class QSpinBox;

class MemoryBox : public QDialog {
    Q_OBJECT

public:
    // note: what to say after a file's path in the list ("1 200 единиц", "читается", the reason
    // it could not be read).
    MemoryBox(const MemorySettings& settings, std::function<QString(const QString&)> note, QWidget* parent);

    // The settings as the box shows them now.
    MemorySettings Settings() const;
    // Puts another feature's part of the box below the memory's.
    void AddPart(QWidget* part);

private:
    void AddFiles();
    void RemoveFile();
    void AddRow(const QString& path);

    std::function<QString(const QString&)> fNote;
    QListWidget* lstMemoryFiles;
    QPushButton* btnAddMemory;
    QPushButton* btnRemoveMemory;
    QSpinBox* spnThreshold;
    QFileDialog* dlgMemoryFile;
    QDialogButtonBox* fButtons;
};
