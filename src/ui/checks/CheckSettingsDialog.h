// The small box "Проверка": which checks run, how much longer a line may grow than the
// reference's (a share and a number of characters), the longest line allowed, and the file of
// the characters the game's fonts hold.
#pragma once

#include "model/checks/TextChecks.h"

#include <QDialog>

#include <array>
#include <memory>

class CharacterSet;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QSpinBox;

class CheckSettingsDialog : public QDialog {
    Q_OBJECT

public:
    CheckSettingsDialog(const CheckSettings& settings, const QString& charactersFile, QWidget* parent);

    // The settings as the box shows them now.
    CheckSettings Settings() const;
    // The characters file as accepted: its path, empty for none, and its characters.
    QString CharactersFile() const;
    std::shared_ptr<const CharacterSet> FontCharacters() const { return fFontCharacters; }

    // Reads the characters file first: one that cannot be read is said, and the box stays open.
    void accept() override;

private:
    void ChooseCharactersFile();

    std::array<QCheckBox*, kCheckCount> fChecks{};
    QSpinBox* fMaxGrowth;
    QSpinBox* fMaxGrowthCharacters;
    QSpinBox* fMaxLine;
    QLineEdit* edtCharacters;
    QFileDialog* dlgCharactersFile;
    std::shared_ptr<const CharacterSet> fFontCharacters;
};
