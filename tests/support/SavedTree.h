// Reading saved bytes back with a fresh reader, and where the tree they hold differs from another:
// a save is right only when what it wrote reads back as the tree that was saved.
#pragma once

#include "DatBytes.h"
#include "TItem.h"
#include "TMemoryStream.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

inline std::unique_ptr<TItem> ReadTree(const QByteArray& bytes)
{
    auto root = std::make_unique<TItem>();
    TMemoryStream stream(ToVector(bytes));
    root->LoadBlock(stream);
    return root;
}

// The first record in pre-order whose fields or children differ, described; empty when none does.
inline QString TreeDifference(const TItem& expected, const TItem& actual)
{
    using namespace Qt::Literals::StringLiterals;
    const auto text = [](std::u16string_view units) { return QStringView(units).toString(); };
    std::vector<std::pair<const TItem*, const TItem*>> pending{{&expected, &actual}};
    while (!pending.empty()) {
        const auto [want, got] = pending.back();
        pending.pop_back();
        const QString record = u"the record \""_s + text(want->FName) + u'"';
        if (got->FName != want->FName)
            return record + u" is named \""_s + text(got->FName) + u'"';
        if (got->FText != want->FText)
            return record + u" holds \""_s + text(got->FText) + u"\", not \""_s + text(want->FText) + u'"';
        if (got->FAttr1 != want->FAttr1 || got->FAttr2 != want->FAttr2 || got->FItemType != want->FItemType
            || got->FBlockKind != want->FBlockKind || got->FCount != want->FCount)
            return record + u" has other fields"_s;
        if (got->Children().size() != want->Children().size())
            return record + u" has "_s + QString::number(got->Children().size()) + u" children, not "_s
                + QString::number(want->Children().size());
        for (size_t i = want->Children().size(); i-- > 0;)
            pending.emplace_back(want->Children()[i], got->Children()[i]);
    }
    return {};
}
