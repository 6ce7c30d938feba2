#include "cli/TextLanguage.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "model/tree/TItem.h"

#include <QChar>

#include <vector>

std::optional<std::string> GuessLanguage(const TItem& root)
{
    constexpr size_t kLettersEnough = 10000;
    size_t cyrillic = 0;
    size_t latin = 0;
    std::vector<const TItem*> pending{&root};
    while (!pending.empty() && cyrillic + latin < kLettersEnough) {
        const TItem* item = pending.back();
        pending.pop_back();
        for (const char16_t unit : item->FText.View()) {
            if (!QChar::isLetter(unit))
                continue;
            const QChar::Script script = QChar::script(unit);
            cyrillic += script == QChar::Script_Cyrillic;
            latin += script == QChar::Script_Latin;
        }
        // Reversed, so that the texts are read in file order.
        for (auto child = item->Children().end(); child != item->Children().begin();)
            pending.push_back(*--child);
    }
    if (cyrillic + latin == 0)
        return std::nullopt;
    return cyrillic >= latin ? "ru" : "en";
}

bool IsLanguageTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > 35)
        return false;
    for (const char c : tag) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_')
            return false;
    }
    return true;
}

namespace {

std::string LanguageOption(const CommandLine& line, const std::string& option, const TItem& texts)
{
    if (!line.HasOption(option))
        return GuessLanguage(texts).value_or(std::string());
    const std::string tag = line.Option(option);
    if (!IsLanguageTag(tag))
        throw CliError(ExitCode::Usage, option + " takes a language tag such as ru or en-GB, not '" + tag + "'");
    return tag;
}

} // namespace

PairLanguages LanguagesOf(const CommandLine& line, const TItem& file, const TItem& reference)
{
    return {LanguageOption(line, "--source-lang", reference), LanguageOption(line, "--target-lang", file)};
}
