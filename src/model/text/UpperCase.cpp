/*
 * Upper-cases UTF-16 text through one table of 65536 entries, which the first call builds and
 * later calls share.
 */
#include "model/text/UpperCase.h"

#include <QChar>

#include <array>
#include <memory>

namespace {

// One lookup per code unit; the table is built once from Qt's simple case mapping.
const std::array<char16_t, 65536>& UpperTable()
{
    static const auto table = [] {
        auto result = std::make_unique<std::array<char16_t, 65536>>();
        // The counter is wider than char16_t, which would wrap from 65535 to 0 and never end the
        // loop.
        for (char32_t unit = 0; unit < 65536; ++unit) {
            const char16_t code = static_cast<char16_t>(unit);
            (*result)[unit] = QChar::isSurrogate(code) ? code : QChar(code).toUpper().unicode();
        }
        return result;
    }();
    return *table;
}

} // namespace

char16_t UpperCaseUnit(char16_t unit)
{
    return UpperTable()[unit];
}

void UpperCaseInPlace(std::u16string& text)
{
    // Fetched once, so that the loop does not check the static's initialisation for every unit.
    const auto& table = UpperTable();
    for (char16_t& unit : text)
        unit = table[unit];
}

std::u16string UpperCased(std::u16string_view text)
{
    std::u16string result(text);
    UpperCaseInPlace(result);
    return result;
}
