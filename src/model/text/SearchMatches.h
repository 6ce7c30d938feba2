// A search that also tells where its matches are, for stepping through them afterwards without
// another walk.
#pragma once

#include "model/tree/ChildRows.h"

#include <cstdint>
#include <functional>
#include <string_view>

class TItem;

// TItem::Search on top, and visit(rows) for every item whose own text matches, in pre-order, the
// rows counted from top.
bool SearchWithMatches(TItem& top, std::u16string_view pattern, uint32_t& count,
                       const std::function<void(const ChildRows&)>& visit);
