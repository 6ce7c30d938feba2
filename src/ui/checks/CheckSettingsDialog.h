// The small box "Проверка": which checks run, how much longer a line may grow than the
// reference's (a share and a number of characters), and the longest line allowed.
#pragma once

#include "model/checks/TextChecks.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QSpinBox;

class CheckSettingsDialog : public QDialog {
    Q_OBJECT

public:
    CheckSettingsDialog(const CheckSettings& settings, QWidget* parent);

    // The settings as the box shows them now.
    CheckSettings Settings() const;

private:
    std::array<QCheckBox*, kCheckCount> fChecks{};
    QSpinBox* fMaxGrowth;
    QSpinBox* fMaxGrowthCharacters;
    QSpinBox* fMaxLine;
};
