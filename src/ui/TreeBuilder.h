// Fills the tree view from the item tree, within the depth the view can take.
#pragma once

class TImageList;
class TItem;
class TTreeView;

// Qt's tree view recurses over nested nodes when it destroys them and when it lays out expanded
// branches; at about 27,000 levels that overflows an 8 MiB stack. A tree deeper than this limit
// is loaded but not shown.
inline constexpr int kMaxViewDepth = 10000;

// Levels of items below item: 0 for an item without children.
int SubtreeDepth(const TItem& item);

// Adds item's node as a top-level node of view and a node for every item below it: nodes in
// pre-order, one progress step per item in post-order.
void AddToTree(TItem& item, TTreeView& view, const TImageList& images);
