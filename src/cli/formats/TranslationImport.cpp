#include "cli/formats/TranslationImport.h"

#include "cli/formats/PoLineBreaks.h"
#include "model/text/LineBreaks.h"
#include "cli/formats/RecordPaths.h"
#include "cli/StrictUtf8.h"
#include "model/format/DatFormat.h"
#include "model/tree/TItem.h"

#include <memory>

namespace {

enum class Outcome { Replace, Same, Untranslated, Fuzzy, Refused };

struct Verdict {
    Outcome outcome;
    std::string reason;
    TItem* record = nullptr;
    std::u16string text;
};

Verdict Plain(Outcome outcome)
{
    return {outcome, {}, nullptr, {}};
}

Verdict Refused(std::string reason)
{
    return {Outcome::Refused, std::move(reason), nullptr, {}};
}

bool HasLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// sources: the reference's records, when the msgids are its texts.
Verdict Judge(const PoEntry& entry, const RecordIndex& index, const RecordIndex* sources)
{
    if (entry.plural)
        return Refused("a plural entry; the texts of a DAT file have no plural forms");
    if (entry.fuzzy)
        return Plain(Outcome::Fuzzy);
    if (entry.msgstr.empty())
        return Plain(Outcome::Untranslated);
    if (!entry.context)
        return Refused("no msgctxt, so no record path");
    const auto context = FromUtf8Strict(*entry.context);
    const auto steps = context ? ParseRecordPath(*context) : std::nullopt;
    if (!steps)
        return Refused("msgctxt \"" + *entry.context + "\" is not a record path");
    const TItem* parent = nullptr;
    TItem* record = index.Find(*steps, parent);
    if (!record)
        return Refused("no record at " + *entry.context);
    if (CarriesBlock(parent->FBlockKind, record->FItemType))
        return Refused(*entry.context + " is a full record of type 2, which holds records, not a text");
    // The text the msgid was made from, and the text whose line breaks the translation takes.
    std::u16string_view made = record->FText.View();
    std::u16string_view breaks = made;
    if (sources) {
        const TItem* sourceParent = nullptr;
        const TItem* source = sources->Find(*steps, sourceParent);
        if (!source)
            return Refused("the reference has no record at " + *entry.context);
        made = source->FText.View();
        // A translation keeps the breaks of the text it replaces; a first one takes its source's.
        if (!HasLineBreak(breaks))
            breaks = made;
    }
    // A file exported before CR LF breaks became plain ones still names the text it was made for.
    const auto msgid = FromUtf8Strict(entry.msgid);
    if (msgid != ToPoBreaks(made) && msgid != made)
        return Refused(std::string(sources ? "the reference's text of " : "the text of ") + *entry.context
                       + " is no longer the msgid; export the file again");
    const auto translation = FromUtf8Strict(entry.msgstr);
    if (!translation)
        return Refused("the msgstr is not UTF-8");
    std::u16string text = ToRecordBreaks(*translation, breaks);
    if (text == record->FText)
        return Plain(Outcome::Same);
    return {Outcome::Replace, {}, record, std::move(text)};
}

} // namespace

TranslationOutcome ApplyTranslations(TItem& root, const std::vector<PoEntry>& entries, TItem* reference)
{
    const RecordIndex index(root);
    const std::unique_ptr<const RecordIndex> sources = reference ? std::make_unique<RecordIndex>(*reference) : nullptr;
    TranslationOutcome outcome;
    std::vector<Verdict> replacements;
    for (const PoEntry& entry : entries) {
        Verdict verdict = Judge(entry, index, sources.get());
        switch (verdict.outcome) {
        case Outcome::Replace:
            ++outcome.replaced;
            replacements.push_back(std::move(verdict));
            break;
        case Outcome::Same: ++outcome.same; break;
        case Outcome::Untranslated: ++outcome.untranslated; break;
        case Outcome::Fuzzy: ++outcome.fuzzy; break;
        case Outcome::Refused: outcome.refused.push_back({entry.line, std::move(verdict.reason)}); break;
        }
    }
    // Every entry was judged against the texts as read, so one entry never decides another's fate.
    for (Verdict& replacement : replacements)
        replacement.record->FText = std::move(replacement.text);
    return outcome;
}
