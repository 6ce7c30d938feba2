/*
 * Edits the memory settings in a dialog without touching the ones passed in: the list rows hold
 * the file paths, the spin box the threshold, and Settings() gathers them once the dialog is
 * accepted. Paths are stored in Qt::UserRole because the visible text may have a note after it.
 * Another feature can add its own part above the buttons through AddPart, and whoever added it
 * reads its values itself.
 */
#include "ui/memory/MemoryBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The note function is stored before the body runs, since AddRow calls it for each file in the
// settings.
MemoryBox::MemoryBox(const MemorySettings& settings, std::function<QString(const QString&)> note, QWidget* parent)
    : QDialog(parent)
    , fNote(std::move(note))
    , lstMemoryFiles(new QListWidget(this))
    , btnAddMemory(new QPushButton(QCoreApplication::translate("MemoryBox", "Добавить…"), this))
    , btnRemoveMemory(new QPushButton(QCoreApplication::translate("MemoryBox", "Удалить"), this))
    , spnThreshold(new QSpinBox(this))
    , dlgMemoryFile(new QFileDialog(this))
    , fButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(u"dlgMemory"_s);
    setWindowTitle(QCoreApplication::translate("MemoryBox", "Память переводов"));
    lstMemoryFiles->setObjectName(u"lstMemoryFiles"_s);
    lstMemoryFiles->setAccessibleName(QCoreApplication::translate("MemoryBox", "Файлы памяти переводов"));
    btnAddMemory->setObjectName(u"btnAddMemory"_s);
    btnRemoveMemory->setObjectName(u"btnRemoveMemory"_s);
    spnThreshold->setObjectName(u"spnThreshold"_s);
    dlgMemoryFile->setObjectName(u"dlgMemoryFile"_s);
    // Qt's own dialog, the same on every desktop, and one a test can answer.
    dlgMemoryFile->setOption(QFileDialog::DontUseNativeDialog);
    // Lets several files be picked at once; AddFiles goes through all of them.
    dlgMemoryFile->setFileMode(QFileDialog::ExistingFiles);
    dlgMemoryFile->setNameFilters({QCoreApplication::translate("MemoryBox", "Память переводов TMX (*.tmx)"),
                                   QCoreApplication::translate("MemoryBox", "Все файлы (*)")});
    dlgMemoryFile->setWindowTitle(QCoreApplication::translate("MemoryBox", "Добавить память переводов"));
    for (const QString& path : settings.files)
        AddRow(path);

    auto* files = new QHBoxLayout;
    files->addWidget(lstMemoryFiles, 1);
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(btnAddMemory);
    fileButtons->addWidget(btnRemoveMemory);
    fileButtons->addStretch(1);
    files->addLayout(fileButtons);
    // The range comes before the value: a spin box cuts a value to its current range, by default 0
    // to 99, so a threshold outside that would be changed if set first.
    spnThreshold->setRange(MemorySettings::kLeastThreshold, MemorySettings::kMostThreshold);
    spnThreshold->setSuffix(u" %"_s);
    spnThreshold->setValue(settings.threshold);
    auto* threshold = new QFormLayout;
    threshold->addRow(QCoreApplication::translate("MemoryBox", "Предлагать похожие тексты от"), spnThreshold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("MemoryBox", "Файлы TMX, из которых берутся подсказки:"), this));
    layout->addLayout(files);
    layout->addLayout(threshold);
    layout->addWidget(fButtons);
    connect(btnAddMemory, &QPushButton::clicked, this, &MemoryBox::AddFiles);
    connect(btnRemoveMemory, &QPushButton::clicked, this, &MemoryBox::RemoveFile);
    connect(fButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(fButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 300);
}

// Reads the widgets as they stand, whether or not the box was accepted; files come in the order of
// the rows.
MemorySettings MemoryBox::Settings() const
{
    MemorySettings settings{{}, spnThreshold->value()};
    for (int row = 0; row < lstMemoryFiles->count(); ++row)
        settings.files << lstMemoryFiles->item(row)->data(Qt::UserRole).toString();
    return settings;
}

// The cast relies on the constructor having set a QVBoxLayout. The part goes in at the index of
// the buttons and pushes them down: the first part takes index 3 and the buttons move to 4, so
// further parts line up below it in the order they are added.
void MemoryBox::AddPart(QWidget* part)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(fButtons), part);
    // The box grows by the height the part asks for, so that the file list does not have to give
    // up its room.
    resize(width(), height() + part->sizeHint().height());
}

// Adds the picked files not yet listed; cancelling changes nothing. The list is read once before
// the loop, and paths are compared as plain strings.
void MemoryBox::AddFiles()
{
    if (dlgMemoryFile->exec() != QDialog::Accepted)
        return;
    const MemorySettings now = Settings();
    for (const QString& path : dlgMemoryFile->selectedFiles()) {
        if (!now.files.contains(path))
            AddRow(path);
    }
}

void MemoryBox::RemoveFile()
{
    // Deleting the item removes its row from the list; with no current row this deletes a null
    // pointer, which does nothing.
    delete lstMemoryFiles->currentItem();
}

// The note is fetched once, as the row is made. With a note the row reads "path — note", and
// without one just the path.
void MemoryBox::AddRow(const QString& path)
{
    const QString note = fNote(path);
    auto* row = new QListWidgetItem(note.isEmpty() ? path : path + u" — "_s + note, lstMemoryFiles);
    row->setData(Qt::UserRole, path);
    // The tooltip repeats the whole text, as a long path may not fit the width of the list.
    row->setToolTip(row->text());
    // The newest row becomes the current one, so after the constructor that is the last file, and
    // "Удалить" acts on it until another is chosen.
    lstMemoryFiles->setCurrentItem(row);
}
