#include "ui/window/CountText.h"

#include "ui/window/RussianCount.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

QString CountText(size_t count, const char* many, const char* one, const char* few)
{
    const int n = int(std::min<size_t>(count, INT_MAX));
    const QString translated = QCoreApplication::translate("Count", many, nullptr, n);
    const QString source = QString::fromUtf8(many);
    // An untranslated numerus message comes back as its source with the number in it.
    if (translated != QString(source).replace(u"%n"_s, QString::number(n)))
        return translated;
    return RussianCount(count, QString::fromUtf8(one), QString::fromUtf8(few), source.sliced(source.indexOf(u' ') + 1));
}
