/*
 * Edits a copy of the glossary settings held entirely in widgets: the list rows and the two
 * language boxes are the state, and the settings passed in are not changed. The constructor fills
 * the widgets, the buttons add and delete rows, and Settings() reads it all back into a fresh
 * value. A row's visible text may carry a note after the path, so the bare path is kept apart in
 * Qt::UserRole and read from there.
 */
#include "ui/memory/GlossaryBoxPart.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The language boxes are made while the members are still being set up, which works because
// LanguageChoice needs only the base widget, already built, as their parent. The note function has
// to be in place before the body runs, as AddRow calls it for each stored file.
GlossaryBoxPart::GlossaryBoxPart(const GlossarySettings& settings, std::function<QString(const QString&)> note,
                                 QWidget* parent)
    : QGroupBox(QCoreApplication::translate("GlossaryBoxPart", "Глоссарий"), parent)
    , fNote(std::move(note))
    , lstGlossaryFiles(new QListWidget(this))
    , btnAddGlossary(new QPushButton(QCoreApplication::translate("GlossaryBoxPart", "Добавить…"), this))
    , btnRemoveGlossary(new QPushButton(QCoreApplication::translate("GlossaryBoxPart", "Удалить"), this))
    , cmbSourceLanguage(LanguageChoice(u"cmbSourceLanguage"_s, settings.sourceLanguage))
    , cmbTargetLanguage(LanguageChoice(u"cmbTargetLanguage"_s, settings.targetLanguage))
    , dlgGlossaryFile(new QFileDialog(this))
{
    setObjectName(u"grpGlossary"_s);
    lstGlossaryFiles->setObjectName(u"lstGlossaryFiles"_s);
    lstGlossaryFiles->setAccessibleName(QCoreApplication::translate("GlossaryBoxPart", "Файлы глоссария"));
    btnAddGlossary->setObjectName(u"btnAddGlossary"_s);
    btnRemoveGlossary->setObjectName(u"btnRemoveGlossary"_s);
    dlgGlossaryFile->setObjectName(u"dlgGlossaryFile"_s);
    // Qt's own dialog, the same on every desktop, and one a test can answer.
    dlgGlossaryFile->setOption(QFileDialog::DontUseNativeDialog);
    // Several files can be picked in one go, which is why AddFiles loops over the selection.
    dlgGlossaryFile->setFileMode(QFileDialog::ExistingFiles);
    dlgGlossaryFile->setNameFilters(
        {QCoreApplication::translate("GlossaryBoxPart", "Глоссарии CSV и TBX (*.csv *.tbx)"), u"CSV (*.csv)"_s,
         u"TBX (*.tbx)"_s, QCoreApplication::translate("GlossaryBoxPart", "Все файлы (*)")});
    dlgGlossaryFile->setWindowTitle(QCoreApplication::translate("GlossaryBoxPart", "Добавить глоссарий"));
    // Rows are appended in the stored order, and Settings() walks them in that order, so an
    // untouched list comes back as it was.
    for (const QString& path : settings.files)
        AddRow(path);

    auto* files = new QHBoxLayout;
    files->addWidget(lstGlossaryFiles, 1);
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(btnAddGlossary);
    fileButtons->addWidget(btnRemoveGlossary);
    fileButtons->addStretch(1);
    files->addLayout(fileButtons);
    auto* languages = new QFormLayout;
    languages->addRow(QCoreApplication::translate("GlossaryBoxPart", "Язык текстов эталона"), cmbSourceLanguage);
    languages->addRow(QCoreApplication::translate("GlossaryBoxPart", "Язык переводов"), cmbTargetLanguage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("GlossaryBoxPart", "Файлы CSV и TBX, из которых берутся термины:"),
                   this));
    layout->addLayout(files);
    layout->addLayout(languages);
    connect(btnAddGlossary, &QPushButton::clicked, this, &GlossaryBoxPart::AddFiles);
    connect(btnRemoveGlossary, &QPushButton::clicked, this, &GlossaryBoxPart::RemoveFile);
}

GlossarySettings GlossaryBoxPart::Settings() const
{
    GlossarySettings settings{{}, cmbSourceLanguage->currentData().toString(),
                              cmbTargetLanguage->currentData().toString()};
    // The path comes from the role, not from the row's text, which would bring the note along.
    for (int row = 0; row < lstGlossaryFiles->count(); ++row)
        settings.files << lstGlossaryFiles->item(row)->data(Qt::UserRole).toString();
    return settings;
}

// Adds the picked files that are not listed yet; a cancelled dialog leaves the list as it was.
// Paths are compared as plain strings with the list as it stood before the first one was added.
void GlossaryBoxPart::AddFiles()
{
    if (dlgGlossaryFile->exec() != QDialog::Accepted)
        return;
    const GlossarySettings now = Settings();
    for (const QString& path : dlgGlossaryFile->selectedFiles()) {
        if (!now.files.contains(path))
            AddRow(path);
    }
}

void GlossaryBoxPart::RemoveFile()
{
    // Deleting an item also takes it out of its list. With no current row the pointer is null and
    // nothing happens.
    delete lstGlossaryFiles->currentItem();
}

void GlossaryBoxPart::AddRow(const QString& path)
{
    // The note is asked for once, when the row is made, so a file whose reading ends later keeps
    // the note it had.
    const QString note = fNote(path);
    auto* row = new QListWidgetItem(note.isEmpty() ? path : path + u" — "_s + note, lstGlossaryFiles);
    row->setData(Qt::UserRole, path);
    row->setToolTip(row->text());
    lstGlossaryFiles->setCurrentItem(row);
}

// Makes a language box whose items carry the stored code as data, which Settings() reads back. A
// code the box does not know falls to the first item: "en" is found at index 2, while "de" gives
// -1, raised to 0.
QComboBox* GlossaryBoxPart::LanguageChoice(const QString& name, const QString& language)
{
    auto* choice = new QComboBox(this);
    choice->setObjectName(name);
    choice->addItem(QCoreApplication::translate("GlossaryBoxPart", "по буквам текстов"), QString());
    choice->addItem(QCoreApplication::translate("GlossaryBoxPart", "русский"), u"ru"_s);
    choice->addItem(QCoreApplication::translate("GlossaryBoxPart", "английский"), u"en"_s);
    choice->setCurrentIndex(std::max(0, choice->findData(language)));
    return choice;
}
