// The records whose own text matched the last find, as F3 and Shift+F3 step through them.
#pragma once

#include "ui/window/StepTarget.h"

class EditSession;

class MatchTarget final : public StepTarget {
public:
    explicit MatchTarget(EditSession& session) : fSession(session) {}

    std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) override;
    // "Совпадение K из N" while the record is the match stepped to last and still matches.
    std::optional<QString> Describe(const ChildRows& rows) const override;

private:
    EditSession& fSession;
};
