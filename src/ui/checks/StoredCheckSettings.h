// Which checks run and their limits, kept between sessions in the application's settings.
#pragma once

#include "model/checks/TextChecks.h"

#include <QString>

struct KeptCheckSettings {
    // The defaults where nothing was kept; every limit within its range.
    CheckSettings settings;
    // Whether the user ever set unchanged; until then it follows the scripts of the files.
    bool unchangedChosen = false;
    // For the status line: each kept limit that was out of its range, or no number, and what it
    // was set to instead; empty when all were sound.
    QString corrections;
};

// A value out of range is brought into it for this session; the file keeps it until the next
// write, so that nothing the user wrote there is lost unseen.
KeptCheckSettings ReadCheckSettings();
// unchangedChosen: unchanged is kept as set; else it is left to follow the scripts of the files.
void WriteCheckSettings(const CheckSettings& settings, bool unchangedChosen);

// The characters file of the game's fonts; empty for none.
QString ReadCharactersFile();
void WriteCharactersFile(const QString& path);
