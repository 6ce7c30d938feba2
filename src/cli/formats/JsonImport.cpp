// Reads the JSON form of a tree. Every value the DAT format could not store as written is
// refused, so a JSON that builds reads back the same.
#include "cli/formats/JsonTree.h"

#include "cli/CliError.h"
#include "model/format/DatFormat.h"
#include "model/tree/TItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Ends the import at the first problem. Callers rely on it not returning: the code after a failed
// check uses the value as if it were good.
[[noreturn]] void Refuse(const std::string& where, const std::string& problem)
{
    throw CliError(ExitCode::BadInput, where + ": " + problem);
}

void RequireOnlyFields(const QJsonObject& object, std::initializer_list<const char*> fields,
                       const std::string& where)
{
    for (const char* field : fields) {
        if (!object.contains(QLatin1StringView(field)))
            Refuse(where, std::string("the field \"") + field + "\" is missing");
    }
    // All listed fields are present by now and an object's keys are unique, so equal sizes mean
    // there is nothing else. Only a larger object is searched for the unknown key.
    if (object.size() == qsizetype(fields.size()))
        return;
    for (const QString& key : object.keys()) {
        if (std::none_of(fields.begin(), fields.end(), [&key](const char* field) { return key == QLatin1StringView(field); }))
            Refuse(where, "unknown field \"" + key.toStdString() + "\"");
    }
}

int64_t Integer(const QJsonObject& object, const char* field, int64_t min, int64_t max,
                const std::string& where)
{
    const QJsonValue value = object.value(QLatin1StringView(field));
    // toInteger falls back to its argument for a fraction or a number beyond 64 bits.
    const qint64 number = value.toInteger(0);
    // Two different fallbacks expose a failed conversion: 1.5 reads as 0 and then as 1, while a
    // real 7 reads as 7 both times. The range check makes the callers' narrowing casts lossless.
    if (!value.isDouble() || number != value.toInteger(1) || number < min || number > max)
        Refuse(where + "." + field,
               "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return number;
}

std::u16string String(const QJsonObject& object, const char* field, const std::string& where)
{
    const QJsonValue value = object.value(QLatin1StringView(field));
    if (!value.isString())
        Refuse(where + "." + field, "expected a string");
    std::u16string text = value.toString().toStdU16String();
    if (text.find(u'\0') != std::u16string::npos)
        Refuse(where + "." + field, "U+0000 cannot be stored: it ends a string in a DAT file");
    return text;
}

std::string LineOf(const QByteArray& json, qsizetype offset)
{
    // Counts the line feeds before the offset, so an error on the first line gives 1.
    return std::to_string(json.left(offset).count('\n') + 1);
}

// An item whose block the records at the next depth fill, and the record it came from.
struct Holder {
    TItem* item;
    // False for a record that stays in the chain only so that a child placed below it can be
    // refused by name.
    bool holdsBlock;
    std::string where;
};

// Fills a record that is already a child of parent. The parent's block kind decides which fields
// the record can store, so the parent's own fields must be set first. The depth field is only
// required here; ReadTreeJson has already read it.
void ReadRecord(const QJsonObject& object, const TItem& parent, TItem& record, const std::string& where)
{
    RequireOnlyFields(object, {"depth", "type", "attr1", "attr2", "blockKind", "count", "name", "text"},
                      where);
    record.FItemType = static_cast<uint8_t>(Integer(object, "type", 0, 255, where));
    record.FAttr1 = static_cast<int32_t>(Integer(object, "attr1", kInt32Min, kInt32Max, where));
    record.FAttr2 = static_cast<int32_t>(Integer(object, "attr2", kInt32Min, kInt32Max, where));
    record.FBlockKind = static_cast<uint8_t>(Integer(object, "blockKind", 0, 255, where));
    record.FCount = static_cast<int32_t>(Integer(object, "count", kInt32Min, kInt32Max, where));
    record.FName = String(object, "name", where);
    record.FText = String(object, "text", where);

    // A fresh item supplies the values of fields that are not stored. The messages below spell
    // these values out as 0, 1, 255 and 0, so a change to the defaults must be made there too.
    const TItem defaults;
    if (!HoldsFullRecords(parent.FBlockKind) && (record.FAttr1 != defaults.FAttr1 || record.FAttr2 != defaults.FAttr2))
        Refuse(where, "a short record (in a block whose kind is not 1) stores no attributes: attr1 must be 0 "
                      "and attr2 1");
    if (CarriesBlock(parent.FBlockKind, record.FItemType)) {
        if (!record.FText.empty())
            Refuse(where + ".text", "a full record of type 2 stores a block instead of a text: it must be empty");
    } else if (record.FBlockKind != defaults.FBlockKind || record.FCount != defaults.FCount) {
        Refuse(where, "only a full record of type 2 holds a block: blockKind must be 255 and count 0");
    }
}

void RequireCountsMatch(const std::vector<Holder>& holders)
{
    for (const Holder& holder : holders) {
        // A count of zero or less expects no records: -3 becomes 0 here, which also keeps the cast
        // to an unsigned type from giving a huge number.
        const size_t expected = static_cast<size_t>(std::max(holder.item->FCount, 0));
        if (holder.item->Children().size() != expected)
            Refuse(holder.where, "count is " + std::to_string(holder.item->FCount) + " but "
                                     + std::to_string(holder.item->Children().size())
                                     + " records follow one level deeper");
    }
}

} // namespace

// Checks the top level, builds the tree in one pass over the flat records, and compares the counts
// last. A wrong count is therefore reported only when every record has been read without a
// problem.
std::unique_ptr<TItem> ReadTreeJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        Refuse("line " + LineOf(json, error.offset), "not valid JSON: " + error.errorString().toStdString());
    if (!document.isObject())
        Refuse("the top level", "expected an object");
    const QJsonObject top = document.object();
    const std::string topWhere = "the top level";
    RequireOnlyFields(top, {"format", "version", "blockKind", "count", "records"}, topWhere);
    if (top.value(QLatin1StringView("format")).toString() != QLatin1StringView("lexorium-dat-json"))
        Refuse("format", "expected \"lexorium-dat-json\"");
    // A version that is not a whole number falls back to 0 and is refused as well.
    if (top.value(QLatin1StringView("version")).toInteger(0) != 1)
        Refuse("version", "expected 1, the only version this lexorium-cli reads");
    if (!top.value(QLatin1StringView("records")).isArray())
        Refuse("records", "expected an array");

    auto root = std::make_unique<TItem>();
    root->FBlockKind = static_cast<uint8_t>(Integer(top, "blockKind", 0, 255, topWhere));
    root->FCount = static_cast<int32_t>(Integer(top, "count", kInt32Min, kInt32Max, topWhere));

    // chain[d] is the last record read at depth d; the root is depth 0.
    std::vector<Holder> chain{{root.get(), true, topWhere}};
    // Keeps the block holders that the chain has already dropped, since a count can be checked
    // only after the last record. Both lists hold plain pointers, so items must stay where they
    // are while more children are added.
    std::vector<Holder> holders{chain.front()};
    const QJsonArray records = top.value(QLatin1StringView("records")).toArray();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::string where = "records[" + std::to_string(i) + "]";
        if (!records.at(i).isObject())
            Refuse(where, "expected an object");
        const QJsonObject object = records.at(i).toObject();
        // The minimum of 1 keeps depth - 1 a valid index into the chain and leaves depth 0 to the
        // root.
        const int64_t depth = Integer(object, "depth", 1, std::numeric_limits<int64_t>::max(), where);
        // After a record at depth 2 the chain has three entries, so the next depth may be 1 to 3,
        // and 4 is refused.
        if (depth > static_cast<int64_t>(chain.size()))
            Refuse(where + ".depth", "a record can be at most one level deeper than the one before it");
        const Holder& parent = chain[static_cast<size_t>(depth - 1)];
        if (!parent.holdsBlock)
            Refuse(where + ".depth", "it would lie inside " + parent.where
                                         + ", which holds no block: only a full record of type 2 does");
        // The item pointer is copied out because parent refers into the chain, and the resize and
        // push_back below can leave that reference dangling.
        TItem* parentItem = parent.item;
        TItem& record = *parentItem->AddChild();
        ReadRecord(object, *parentItem, record, where);
        // Cuts the chain back to the parent before adding the new record. When depth 1 follows
        // depth 3, four entries shrink to the root alone, and the push makes them two.
        chain.resize(static_cast<size_t>(depth));
        chain.push_back({&record, CarriesBlock(parentItem->FBlockKind, record.FItemType), where});
        if (chain.back().holdsBlock)
            holders.push_back(chain.back());
    }
    RequireCountsMatch(holders);
    return root;
}
