// The table tests of single checks share their rows' shape: a text, the reference's text (a null
// string for none) and the finding in one line, "-" for a text the check must not flag.
#pragma once

#include "model/checks/TextChecks.h"

#include <QString>

#include <string>

std::u16string U16(const QString& text);

// A finding in one line: "found a,b; expected c; line 2; count 3; limit 4", the empty parts left out.
QString Summary(const Finding& finding);

void CheckRowColumns();

// The check alone on the current row, in both of the checker's ways: the flag and the finding
// agree. record is what the row's text is counted under in the census of characters.
void VerifyCheckRow(CheckId check, CheckContext context = {}, const void* record = nullptr);
