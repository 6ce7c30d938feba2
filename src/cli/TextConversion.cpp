#include "TextConversion.h"

#include <QString>

std::string ToUtf8(std::u16string_view text)
{
    return QStringView(text).toUtf8().toStdString();
}

std::u16string FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String();
}
