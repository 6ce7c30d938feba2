// One object per record, on a line of its own, so that a diff of two reports shows what came or
// went.
#include "cli/formats/PretranslateReport.h"

#include "cli/ExactTranslations.h"
#include "cli/formats/JsonText.h"
#include "model/format/TStream.h"

#include <QFile>

namespace {

// A file name as the user gave it, in the system's encoding.
void AppendJsonName(std::string& out, const std::string& name)
{
    AppendJsonString(out, QFile::decodeName(QByteArray::fromStdString(name)).toStdU16String());
}

// Leaves the object open: the caller adds its own members and the closing brace. An empty out
// marks the first record, so the comma is put before each later one and none trails at the end.
void StartEntry(std::string& out, std::u16string_view path, std::u16string_view source)
{
    out += out.empty() ? "\n    {\"path\": " : ",\n    {\"path\": ";
    AppendJsonString(out, path);
    out += ", \"source\": ";
    AppendJsonString(out, source);
}

void AppendList(std::string& out, const char* name, const std::string& entries, bool last)
{
    out += "  \"";
    out += name;
    out += "\": [";
    out += entries;
    // Each record starts with its own newline, so the bracket goes on a new line after records,
    // while an empty list stays "[]".
    out += entries.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

} // namespace

// The translations are held by reference and must outlive the report, since the offers are looked
// up at each call.
PretranslateReport::PretranslateReport(const ExactTranslations& translations, std::vector<std::string> origins)
    : fTranslations(translations)
    , fOrigins(std::move(origins))
{
}

void PretranslateReport::AppendOrigin(std::string& out, uint32_t origin) const
{
    // The origin is not range-checked: each number the offers carry needs a name in fOrigins.
    AppendJsonName(out, fOrigins[origin]);
}

// Takes the index of the one offer that was used, not of a source, so a single translation and its
// origin are written.
void PretranslateReport::Filled(std::u16string_view path, std::u16string_view source, uint32_t offer)
{
    ++fFilledCount;
    const ExactTranslations::Offer& filled = fTranslations.OfferAt(offer);
    StartEntry(fFilled, path, source);
    fFilled += ", \"translation\": ";
    AppendJsonString(fFilled, filled.translation);
    fFilled += ", \"origin\": ";
    AppendOrigin(fFilled, filled.origin);
    fFilled += "}";
}

// Follows the chain of a source's offers from FirstOffer through next to kNone, and groups them by
// translation. If origins 0, 1 and 2 offer A, B and A, the result is A with the names of origins 0
// and 2, then B with that of origin 1.
void PretranslateReport::AppendTranslations(std::string& out, uint32_t sourceIndex) const
{
    using Offer = ExactTranslations::Offer;
    out += "[";
    // The first offer of each translation written so far; its spelling is the one shown for the
    // whole group.
    std::vector<const Offer*> listed;
    for (uint32_t at = fTranslations.FirstOffer(sourceIndex); at != ExactTranslations::kNone;
         at = fTranslations.OfferAt(at).next) {
        const Offer& offer = fTranslations.OfferAt(at);
        bool seen = false;
        // The comparison is SameUpToBreaks and not plain equality, and the origins below are
        // gathered with the same one, so an offer skipped here has its origin listed under the
        // earlier translation.
        for (const Offer* known : listed)
            seen = seen || SameUpToBreaks(known->translation, offer.translation);
        if (seen)
            continue;
        out += listed.empty() ? "{\"translation\": " : ", {\"translation\": ";
        listed.push_back(&offer);
        AppendJsonString(out, offer.translation);
        out += ", \"origins\": [";
        bool firstOrigin = true;
        // Starting at this offer is enough, since a match before it would have made this one seen.
        for (uint32_t same = at; same != ExactTranslations::kNone; same = fTranslations.OfferAt(same).next) {
            const Offer& other = fTranslations.OfferAt(same);
            if (!SameUpToBreaks(other.translation, offer.translation))
                continue;
            if (!firstOrigin)
                out += ", ";
            firstOrigin = false;
            AppendOrigin(out, other.origin);
        }
        out += "]}";
    }
    out += "]";
}

// Takes the index of a source, whose whole chain of offers is listed, because no single one was
// chosen.
void PretranslateReport::Conflict(std::u16string_view path, std::u16string_view source, uint32_t sourceIndex)
{
    ++fConflictCount;
    StartEntry(fConflicts, path, source);
    fConflicts += ", \"translations\": ";
    AppendTranslations(fConflicts, sourceIndex);
    fConflicts += "}";
}

// Writes the matches in the order given, without sorting or limiting them. Each match lists the
// translations of its own source, not of the record's; with no matches the list is "[]".
void PretranslateReport::Fuzzy(std::u16string_view path, std::u16string_view source, const std::vector<Near>& matches)
{
    ++fFuzzyCount;
    StartEntry(fFuzzy, path, source);
    fFuzzy += ", \"matches\": [";
    for (size_t i = 0; i < matches.size(); ++i) {
        fFuzzy += i == 0 ? "{\"score\": " : ", {\"score\": ";
        fFuzzy += std::to_string(matches[i].score);
        fFuzzy += ", \"source\": ";
        AppendJsonString(fFuzzy, fTranslations.Sources()[matches[i].sourceIndex]);
        fFuzzy += ", \"translations\": ";
        AppendTranslations(fFuzzy, matches[i].sourceIndex);
        fFuzzy += "}";
    }
    fFuzzy += "]}";
}

// Puts the report together from the three texts gathered so far and changes none of them. The
// other counts are kept by the class, but the untranslated one must come from the caller, as
// records that were neither filled nor listed are not known here.
void PretranslateReport::Write(TStream& out, size_t untranslated) const
{
    std::string json = "{\n  \"origins\": [";
    for (uint32_t origin = 0; origin < fOrigins.size(); ++origin) {
        if (origin > 0)
            json += ", ";
        AppendOrigin(json, origin);
    }
    json += "],\n  \"counts\": {\"untranslated\": " + std::to_string(untranslated)
        + ", \"filled\": " + std::to_string(fFilledCount) + ", \"conflicts\": " + std::to_string(fConflictCount)
        + ", \"fuzzy\": " + std::to_string(fFuzzyCount) + "},\n";
    AppendList(json, "filled", fFilled, false);
    AppendList(json, "conflicts", fConflicts, false);
    AppendList(json, "fuzzy", fFuzzy, true);
    // The whole report is built in memory first and handed to the stream in one call.
    json += "}\n";
    out.Write(json.data(), json.size());
}
