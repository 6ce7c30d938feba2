// The checks' Russian words as the window shows them: their names in the settings box, and what
// the status line says of a record's problems.
#pragma once

#include "model/checks/TextChecks.h"

#include <QString>

#include <vector>

QString CheckTitle(CheckId check);
// What one finding says after its check's label: "нет числа 4 из эталона".
QString ProblemText(const Finding& finding);
// "Переносы строк: одиночный LF вместо CR LF; Числа: 3 вместо 4 из эталона".
QString ProblemsText(const std::vector<Finding>& findings);
