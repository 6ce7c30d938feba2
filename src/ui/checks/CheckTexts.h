// What the status line says of a record's problems, in the window's language.
#pragma once

#include "model/checks/TextChecks.h"

#include <QString>

#include <vector>

// What one finding says after its check's label: "нет числа 4 из эталона".
QString ProblemText(const Finding& finding);
// "Переносы строк: одиночный LF вместо CR LF; Числа: 3 вместо 4 из эталона".
QString ProblemsText(const std::vector<Finding>& findings);
