#include "TextConversion.h"

#include <QString>

std::string ToUtf8(std::u16string_view text)
{
    return QStringView(text).toUtf8().toStdString();
}
