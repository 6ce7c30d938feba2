/*
 * Gives a check's title and label in the language of the window. InfoOf supplies the Russian name,
 * and that name is itself the key of a lookup in the translation context "CheckNames". The table
 * is not read at run time; it puts the same strings before lupdate under the same context. A name
 * changed in only one of the two places no longer finds its translation, so both have to match
 * character for character.
 */
#include "ui/views/CheckNames.h"

#include "ui/views/UiText.h"

#include <QCoreApplication>

namespace {

// The titles and labels the checks are given in Russian, for lupdate: the window translates them
// where it shows them.
[[maybe_unused]] constexpr const char* kCheckNames[] = {
    QT_TRANSLATE_NOOP("CheckNames", "Переносы строк: одиночные CR и LF"),
    QT_TRANSLATE_NOOP("CheckNames", "Переносы строк"),
    QT_TRANSLATE_NOOP("CheckNames", "Символы, которых нет в эталоне или в загруженном файле"),
    QT_TRANSLATE_NOOP("CheckNames", "Новые символы"),
    QT_TRANSLATE_NOOP("CheckNames", "Пустой текст при непустом в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Пустой текст"),
    QT_TRANSLATE_NOOP("CheckNames", "Число строк как в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Строки"),
    QT_TRANSLATE_NOOP("CheckNames", "Длина строк"),
    QT_TRANSLATE_NOOP("CheckNames", "Длина строки"),
    QT_TRANSLATE_NOOP("CheckNames", "Пробелы и переносы в начале и в конце"),
    QT_TRANSLATE_NOOP("CheckNames", "Пробелы по краям"),
    QT_TRANSLATE_NOOP("CheckNames", "Два пробела подряд"),
    QT_TRANSLATE_NOOP("CheckNames", "Числа как в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Числа"),
    QT_TRANSLATE_NOOP("CheckNames", "Знак в конце как в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Знак в конце"),
    QT_TRANSLATE_NOOP("CheckNames", "Коды как в эталоне: %d, {…}, <…>, […], \\n"),
    QT_TRANSLATE_NOOP("CheckNames", "Коды"),
    QT_TRANSLATE_NOOP("CheckNames", "Парные скобки и кавычки"),
    QT_TRANSLATE_NOOP("CheckNames", "Скобки и кавычки"),
    QT_TRANSLATE_NOOP("CheckNames", "Текст как в эталоне (эталон на языке оригинала)"),
    QT_TRANSLATE_NOOP("CheckNames", "Как в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Один текст эталона переведен по-разному"),
    QT_TRANSLATE_NOOP("CheckNames", "Перевод"),
    QT_TRANSLATE_NOOP("CheckNames", "Термины переведены как в глоссарии"),
    QT_TRANSLATE_NOOP("CheckNames", "Глоссарий"),
    QT_TRANSLATE_NOOP("CheckNames", "Одно слово дважды подряд"),
    QT_TRANSLATE_NOOP("CheckNames", "Повтор слова"),
    QT_TRANSLATE_NOOP("CheckNames", "Первая буква в том же регистре, что в эталоне"),
    QT_TRANSLATE_NOOP("CheckNames", "Регистр первой буквы"),
    QT_TRANSLATE_NOOP("CheckNames", "Латинские и русские буквы в одном слове"),
    QT_TRANSLATE_NOOP("CheckNames", "Смесь алфавитов"),
    QT_TRANSLATE_NOOP("CheckNames", "Орфография перевода (словарь Hunspell и личный словарь)"),
    QT_TRANSLATE_NOOP("CheckNames", "Орфография"),
    QT_TRANSLATE_NOOP("CheckNames", "Символы, которых нет в файле символов шрифтов"),
    QT_TRANSLATE_NOOP("CheckNames", "Нет в шрифтах"),
};

// QCoreApplication::translate takes its source text as UTF-8, while the names are UTF-16, hence
// the two conversions. The temporary byte array lives until the end of the full expression, so the
// pointer stays valid during the call. When no installed translator knows the name, translate
// returns the source text, and the Russian name is shown.
QString Translated(std::u16string_view name)
{
    return QCoreApplication::translate("CheckNames", ToQString(name).toUtf8().constData());
}

} // namespace

QString CheckTitle(CheckId check)
{
    return Translated(InfoOf(check).title);
}

QString CheckLabel(CheckId check)
{
    return Translated(InfoOf(check).label);
}
