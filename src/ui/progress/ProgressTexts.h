// How the window words the counts of translation: the status field, a branch's tooltip.
#pragma once

#include "model/counts/WorkCounts.h"

#include <QString>

// "Переведено: 33 % слов, 61 % записей".
QString ShareTranslatedText(const WorkCounts& counts);
// A branch's counts on lines of their own; with a reference also what is translated of them.
QString BranchCountsText(const WorkCounts& counts, bool withReference);
