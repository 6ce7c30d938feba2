// The glossary's part of the box "Память переводов": the glossary files in use, each with what
// became of its reading, "Добавить…" and "Удалить" of its own, and the language of the sources
// and of the translations ("по буквам текстов", "русский", "английский").
#pragma once

#include "ui/memory/StoredGlossarySettings.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QFileDialog;
class QListWidget;
class QPushButton;

class GlossaryBoxPart : public QGroupBox {
    Q_OBJECT

public:
    // note: what to say after a file's path in the list ("120 терминов", "читается", the reason it
    // could not be read).
    GlossaryBoxPart(const GlossarySettings& settings, std::function<QString(const QString&)> note, QWidget* parent);

    // The settings as the part shows them now.
    GlossarySettings Settings() const;

private:
    void AddFiles();
    void RemoveFile();
    void AddRow(const QString& path);
    QComboBox* LanguageChoice(const QString& name, const QString& language);

    std::function<QString(const QString&)> fNote;
    QListWidget* lstGlossaryFiles;
    QPushButton* btnAddGlossary;
    QPushButton* btnRemoveGlossary;
    QComboBox* cmbSourceLanguage;
    QComboBox* cmbTargetLanguage;
    QFileDialog* dlgGlossaryFile;
};
