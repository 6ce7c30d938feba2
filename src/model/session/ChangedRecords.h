// The records whose text differs from the text they had when the file was loaded or last saved.
// Only those keep their old text, so a file where nothing changed costs nothing extra. They are
// kept in view order, which is the order of their rows, for stepping and for the branches above.
#pragma once

#include "model/tree/ChildRows.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TItem;

class ChangedRecords {
public:
    // The item at rows is about to get text in place of its current one: keeps the current text
    // on the first change, and forgets the item when text is its loaded text again.
    void TextChanging(const TItem& item, const ChildRows& rows, std::u16string_view text);
    // The texts as they are now are the loaded ones: after a save, or for a new tree.
    void Clear();

    bool Empty() const { return fByRows.empty(); }
    std::vector<ChildRows> AllRows() const;
    size_t Count() const { return fByRows.size(); }
    bool IsChanged(const TItem& item) const { return fByItem.contains(&item); }
    // The item's text as loaded, while it is changed.
    const std::u16string* LoadedText(const TItem& item) const;
    // Some record below the branch at rows is changed.
    bool HoldsChanged(const ChildRows& rows) const;

    struct Step {
        ChildRows rows;
        // Its place among the changed records, counted from 0.
        size_t index;
        bool wrapped;
    };
    // The first changed record after (or the last before) rows in view order, wrapping round at
    // either end; nothing when no record is changed.
    std::optional<Step> Next(const ChildRows& rows, bool forward) const;

private:
    struct Changed {
        const TItem* item;
        std::u16string loaded;
    };
    using ByRows = std::map<ChildRows, Changed>;

    ByRows fByRows;
    std::unordered_map<const TItem*, ByRows::iterator> fByItem;
};
