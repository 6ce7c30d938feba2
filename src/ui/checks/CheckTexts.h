// The checks' Russian words, from their table, as the window shows them: their names in the
// settings box, and what the status line says of a record's problems.
#pragma once

#include "model/checks/TextChecks.h"

#include <QString>

#include <vector>

QString CheckTitle(CheckId check);
// "Переносы строк: одиночный LF; Числа: 3 ≠ 4".
QString ProblemsText(const std::vector<Finding>& findings);
