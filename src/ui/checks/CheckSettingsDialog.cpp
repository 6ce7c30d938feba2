/*
 * Builds the box from the given settings and reads them back from the widgets on request, keeping
 * no copy in between. The characters file is different: it is read when the box is accepted, and
 * its set is stored only if the reading reports no problem. The widgets are children of the dialog
 * and are deleted with it.
 */
#include "ui/checks/CheckSettingsDialog.h"

#include "ui/checks/FontCharactersFile.h"
#include "ui/views/CheckNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CheckSettingsDialog::CheckSettingsDialog(const CheckSettings& settings, const QString& charactersFile,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"dlgChecks"_s);
    setWindowTitle(QCoreApplication::translate("CheckSettingsDialog", "Проверка"));
    auto* layout = new QVBoxLayout(this);
    for (const CheckInfo& check : AllChecks()) {
        auto* box = new QCheckBox(CheckTitle(check.id), this);
        // The name is passed with its length because a view need not end in a null. Built from the
        // check's name and not its title, the object name does not change with the translation.
        box->setObjectName(u"chk_"_s + QString::fromLatin1(check.name.data(), qsizetype(check.name.size())));
        box->setChecked(settings.enabled.Has(check.id));
        layout->addWidget(box);
        // The check's id is the index, so each id must be below kCheckCount. Settings() walks the
        // same AllChecks() and so meets only boxes that were set here.
        fChecks[size_t(check.id)] = box;
    }
    auto* limits = new QFormLayout;
    fMaxGrowth = new QSpinBox(this);
    fMaxGrowth->setObjectName(u"spnMaxGrowth"_s);
    // The range must come before the value: a new spin box allows 0 to 99 and would cut a value of
    // 150 down to 99. A setting outside the range given here is clamped in the same way.
    fMaxGrowth->setRange(CheckSettings::kMaxGrowthRange.least, CheckSettings::kMaxGrowthRange.most);
    fMaxGrowth->setSuffix(u" %"_s);
    fMaxGrowth->setValue(settings.maxGrowthPercent);
    limits->addRow(QCoreApplication::translate("CheckSettingsDialog",
                                               "Строка длиннее самой длинной строки эталона не более чем на"),
                   fMaxGrowth);
    fMaxGrowthCharacters = new QSpinBox(this);
    fMaxGrowthCharacters->setObjectName(u"spnMaxGrowthChars"_s);
    fMaxGrowthCharacters->setRange(CheckSettings::kMaxGrowthCharactersRange.least,
                                   CheckSettings::kMaxGrowthCharactersRange.most);
    fMaxGrowthCharacters->setSuffix(QCoreApplication::translate("CheckSettingsDialog", " симв."));
    fMaxGrowthCharacters->setValue(settings.maxGrowthCharacters);
    // A line is flagged only past both: a short one may double, a long one grow by its share.
    limits->addRow(QCoreApplication::translate("CheckSettingsDialog", "или не более чем на"), fMaxGrowthCharacters);
    // Its label reads as the end of the row above: alone, a screen reader would say too little.
    fMaxGrowthCharacters->setAccessibleName(
        QCoreApplication::translate("CheckSettingsDialog",
                                    "Строка длиннее самой длинной строки эталона не более чем на, символов"));
    fMaxLine = new QSpinBox(this);
    fMaxLine->setObjectName(u"spnMaxLine"_s);
    fMaxLine->setRange(CheckSettings::kMaxLineRange.least, CheckSettings::kMaxLineRange.most);
    // A spin box shows this text in place of its lowest value, so kMaxLineRange.least reads as
    // "без предела" while value() still returns the number.
    fMaxLine->setSpecialValueText(QCoreApplication::translate("CheckSettingsDialog", "без предела"));
    fMaxLine->setValue(settings.maxLine);
    limits->addRow(QCoreApplication::translate("CheckSettingsDialog", "Строка не длиннее, символов"), fMaxLine);
    auto* characters = new QHBoxLayout;
    edtCharacters = new QLineEdit(charactersFile, this);
    edtCharacters->setObjectName(u"edtCharacters"_s);
    edtCharacters->setPlaceholderText(QCoreApplication::translate("CheckSettingsDialog", "нет: проверка пропускается"));
    edtCharacters->setAccessibleName(QCoreApplication::translate("CheckSettingsDialog", "Файл символов шрифтов игры"));
    characters->addWidget(edtCharacters);
    auto* choose = new QPushButton(u"…"_s, this);
    choose->setObjectName(u"btnCharacters"_s);
    choose->setAccessibleName(QCoreApplication::translate("CheckSettingsDialog", "Выбрать файл символов"));
    characters->addWidget(choose);
    // One dialog serves every choice, created ahead so that it can be found by its object name
    // before it first opens.
    dlgCharactersFile = new QFileDialog(this);
    dlgCharactersFile->setObjectName(u"dlgCharactersFile"_s);
    // Qt's own dialog, the same on every desktop, and one a test can answer.
    dlgCharactersFile->setOption(QFileDialog::DontUseNativeDialog);
    dlgCharactersFile->setFileMode(QFileDialog::ExistingFile);
    dlgCharactersFile->setNameFilters({QCoreApplication::translate("CheckSettingsDialog", "Текст (*.txt)"),
                                       QCoreApplication::translate("CheckSettingsDialog", "Все файлы (*)")});
    dlgCharactersFile->setWindowTitle(QCoreApplication::translate("CheckSettingsDialog", "Файл символов шрифтов"));
    connect(choose, &QPushButton::clicked, this, &CheckSettingsDialog::ChooseCharactersFile);
    limits->addRow(QCoreApplication::translate("CheckSettingsDialog", "Файл символов шрифтов игры"), characters);
    layout->addLayout(limits);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this connection runs the override below, which may refuse to close
    // the box.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CheckSettingsDialog::ChooseCharactersFile()
{
    // Starts at the file already entered; with an empty field the dialog keeps the place it had.
    if (!CharactersFile().isEmpty())
        dlgCharactersFile->selectFile(CharactersFile());
    // Cancelling leaves the field as it was. The list is tested first because constFirst() needs
    // at least one entry.
    if (dlgCharactersFile->exec() == QDialog::Accepted && !dlgCharactersFile->selectedFiles().isEmpty())
        edtCharacters->setText(dlgCharactersFile->selectedFiles().constFirst());
}

QString CheckSettingsDialog::CharactersFile() const
{
    // A field with nothing but blanks counts as no file, and both the reading and the caller get
    // the trimmed path.
    return edtCharacters->text().trimmed();
}

void CheckSettingsDialog::accept()
{
    // An empty path goes through the reader too: whether the box may close depends only on the
    // problem text it returns.
    const LoadedFontCharacters read = ReadFontCharacters(CharactersFile());
    if (!read.problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), read.problem);
        return;
    }
    // A failed reading has returned by now, so the member keeps what it held before, null at
    // first.
    fFontCharacters = read.set;
    QDialog::accept();
}

CheckSettings CheckSettingsDialog::Settings() const
{
    // The values come from the widgets whether or not the box was accepted, so after a cancel they
    // still include the user's changes; the caller has to look at the dialog's result.
    CheckSettings settings;
    for (const CheckInfo& check : AllChecks())
        settings.enabled.Set(check.id, fChecks[size_t(check.id)]->isChecked());
    settings.maxGrowthPercent = fMaxGrowth->value();
    settings.maxGrowthCharacters = fMaxGrowthCharacters->value();
    settings.maxLine = fMaxLine->value();
    return settings;
}
