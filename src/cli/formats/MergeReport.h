// The conflicts of a merge in words, one line each for a person, and as JSON for scripts: an array
// of {"path", "kind", "base", "ours", "theirs"}, texts as strings, numbers as numbers, and null
// for a version that has no such record.
#pragma once

#include "model/merge/ThreeWayMerge.h"

#include <string>
#include <vector>

class TStream;

// "! Dialogs/Captain/Greeting: text changed on both sides", with its line end.
std::string ConflictLine(const MergeConflict& conflict);
void WriteConflictsJson(const std::vector<MergeConflict>& conflicts, TStream& out);
