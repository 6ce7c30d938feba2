// What a screen reader says of a tree row besides its label: the states the view shows by a font,
// an icon or a mark after the label, in words, so that none of them rests on sight alone.
#pragma once

#include "model/checks/CheckId.h"
#include "model/paths/ReferenceMatch.h"

#include <QString>

#include <optional>

struct RowStates {
    bool changed = false;
    // A branch with a changed record below it.
    bool holdsChanged = false;
    bool found = false;
    // Only while a reference is matched.
    std::optional<ReferenceState> reference;
    CheckSet failedChecks;
};

// Empty for a row with nothing to say.
QString RowDescription(const RowStates& states);
