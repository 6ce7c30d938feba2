// A count with its noun as the window shows it: "5 записей" in Russian, "5 records" in English.
#pragma once

#include <QString>

#include <cstddef>

// many is a numerus message of the context "Count", marked where it is written with
// QT_TRANSLATE_N_NOOP("Count", "%n записей") so that lupdate finds it; one and few are the other
// two Russian forms. A translation gives its own plural forms of many; without one, the Russian
// form the number takes, as RussianCount() picks it.
QString CountText(size_t count, const char* many, const char* one, const char* few);
