// How deep a tree the view can show.
#pragma once

class TItem;

// Qt's tree view recurses over nested rows when it lays out expanded branches; at about 27,000
// levels that overflows an 8 MiB stack. A tree deeper than this limit is loaded but not shown.
inline constexpr int kMaxViewDepth = 10000;

// Levels of items below item: 0 for an item without children.
int SubtreeDepth(const TItem& item);
