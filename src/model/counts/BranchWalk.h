// The branches below a root in pre-order, each with its place, so that the command line's rows
// per branch and the window's list of branches name the same branches in the same order as
// TreeProgress::Branches() counts them.
#pragma once

#include "model/tree/ChildRows.h"

#include <functional>

class TItem;

// Depth costs heap, not call stack.
void ForEachBranch(const TItem& root, const std::function<void(const TItem& branch, const ChildRows& rows)>& visit);
