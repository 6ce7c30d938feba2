// A count with its noun in the Russian form the number takes: "1 запись", "3 записи", "5 записей".
#pragma once

#include <QString>

#include <cstddef>

// count, a space, and one (1, 21, 101, ...), few (2–4, 22–24, ...) or many (0, 5–20, 11–14 of
// every hundred, ...).
QString RussianCount(size_t count, const QString& one, const QString& few, const QString& many);
