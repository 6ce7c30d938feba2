// Finding a record by a path a person typed or pasted, and where it sits in the tree.
#pragma once

#include "model/paths/RecordPath.h"
#include "model/tree/ChildRows.h"

#include <optional>
#include <string_view>

class TItem;

// Where the steps lead from root; nothing when a step names no child.
std::optional<ChildRows> FindRecordRows(const TItem& root, const RecordPath& steps);

// A path in any form lexorium-cli prints: a record path, alone or as diff's line ("~ A/B#2") or
// as a PO msgctxt line with its quotes and escapes, or a display path as search prints it.
// Blanks around it are dropped only when the path as typed names nothing. The first reading
// that names a record wins.
std::optional<ChildRows> FindTypedRecord(const TItem& root, std::u16string_view typed);

// The record path of the record at rows below root, as lexorium-cli prints it; empty for the
// root itself. rows must lead to a record.
std::u16string RecordPathOf(const TItem& root, const ChildRows& rows);
