// The records the checks flag (a red triangle after the label), as F8 and Shift+F8 step through
// them; while a whole check goes on, among the records found so far.
#pragma once

#include "ui/window/StepTarget.h"

class EditSession;
class FlaggedRecords;

class FlaggedTarget final : public StepTarget {
public:
    FlaggedTarget(const EditSession& session, const FlaggedRecords& flagged) : fSession(session), fFlagged(flagged) {}

    std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) override;
    // The record's problems, or that it has none left.
    std::optional<QString> Describe(const ChildRows& rows) const override;

private:
    const EditSession& fSession;
    const FlaggedRecords& fFlagged;
};
