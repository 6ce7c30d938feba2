// What a load tells the user, the same for the edited file and for the reference; only the
// caption of the box differs.
#pragma once

#include <QString>

#include <cstdint>

QString UnreadableFileText();
QString PackedFileText();
QString DamagedFileText(int64_t truncatedAt);
QString LoadedText();
