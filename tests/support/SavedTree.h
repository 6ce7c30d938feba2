// Reading saved bytes back with a fresh reader, and where the tree they hold differs from another:
// a save is right only when what it wrote reads back as the tree that was saved.
#pragma once

#include "DatBytes.h"
#include "model/format/DatFormat.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

inline std::unique_ptr<TItem> ReadTree(const QByteArray& bytes)
{
    auto root = std::make_unique<TItem>();
    TMemoryStream stream(ToVector(bytes));
    root->LoadBlock(stream);
    return root;
}

// The first record in pre-order whose fields or children differ, described; empty when none does.
// Only what a file holds is compared: of the roots, which stand for the files, the block; of a
// branch that carries a block, not its own text.
inline QString TreeDifference(const TItem& expected, const TItem& actual)
{
    using namespace Qt::Literals::StringLiterals;
    const auto text = [](std::u16string_view units) { return QStringView(units).toString(); };
    struct Pair {
        const TItem* want;
        const TItem* got;
        uint8_t holderKind;
    };
    std::vector<Pair> pending{{&expected, &actual, 0}};
    while (!pending.empty()) {
        const auto [want, got, holderKind] = pending.back();
        pending.pop_back();
        const bool root = want == &expected;
        const QString record = root ? u"the root"_s : u"the record \""_s + text(want->FName) + u'"';
        if (!root && got->FName != want->FName)
            return record + u" is named \""_s + text(got->FName) + u'"';
        if (!root && !CarriesBlock(holderKind, want->FItemType) && got->FText != want->FText)
            return record + u" holds \""_s + text(got->FText) + u"\", not \""_s + text(want->FText) + u'"';
        if (!root && (got->FAttr1 != want->FAttr1 || got->FAttr2 != want->FAttr2 || got->FItemType != want->FItemType))
            return record + u" has other fields"_s;
        if (got->FBlockKind != want->FBlockKind || got->FCount != want->FCount)
            return record + u" has another block"_s;
        if (got->Children().size() != want->Children().size())
            return record + u" has "_s + QString::number(got->Children().size()) + u" children, not "_s
                + QString::number(want->Children().size());
        for (size_t i = want->Children().size(); i-- > 0;)
            pending.push_back({want->Children()[i], got->Children()[i], want->FBlockKind});
    }
    return {};
}
