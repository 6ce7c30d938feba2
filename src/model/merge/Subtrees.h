// Whole subtrees compared and copied field by field, for the merge: what a file holds of a record
// and of everything below it.
#pragma once

class TItem;

// Whether the two records hold the same fields and the same records below them, in the same order.
// Depth costs heap, not call stack.
bool SameSubtree(const TItem& a, const TItem& b);

// Gives to, a new default item, every field and every record below from; to may be of another tree.
void CopySubtree(const TItem& from, TItem& to);

// The fields of one record alone, its children left as they are.
void CopyFields(const TItem& from, TItem& to);
