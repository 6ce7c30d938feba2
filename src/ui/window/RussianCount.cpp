/*
 * Picks the noun form from the count's last two digits and puts it after the number.
 */
#include "ui/window/RussianCount.h"

QString RussianCount(size_t count, const QString& one, const QString& few, const QString& many)
{
    const size_t tens = count % 100;
    const size_t units = count % 10;
    // The teens are tested first: 12 ends in 2 but takes many, while 22 takes few.
    const QString& form = tens >= 11 && tens <= 14 ? many
        : units == 1                               ? one
        : units >= 2 && units <= 4                 ? few
                                                   : many;
    return QString::number(count) + u' ' + form;
}
