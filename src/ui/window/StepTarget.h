// A set of records to step through in view order: the matches of a find, the changed records,
// the differences from the reference, the records the checks flag.
#pragma once

#include "model/tree/ChildRows.h"

#include <QString>

#include <optional>
#include <variant>

class StepTarget {
public:
    struct Found {
        ChildRows rows;
        // The step went past the last record to the first, or past the first to the last.
        bool wrapped;
    };

    virtual ~StepTarget() = default;
    // The next record after (or the last before) from, the top row with none; or, where there is
    // none to step to, what the status line says instead.
    virtual std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) = 0;
    // What the status line says of the record at rows, stepped to; nothing once it says nothing
    // of it any more.
    virtual std::optional<QString> Describe(const ChildRows& rows) const = 0;
};
