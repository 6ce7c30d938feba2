// The translation memory's settings, kept between sessions in the application's settings: the
// memory files in use and the least score a near match needs to be suggested.
#pragma once

#include <QStringList>

struct MemorySettings {
    static constexpr int kLeastThreshold = 50;
    static constexpr int kMostThreshold = 100;

    QStringList files;
    int threshold;
};

// A threshold kept out of its range, or no number, is brought into it (the default for no number).
MemorySettings ReadMemorySettings();
void WriteMemorySettings(const MemorySettings& settings);
