// The records whose text differs from the reference or that the reference lacks, as F7 and
// Shift+F7 step through them.
#pragma once

#include "ui/window/StepTarget.h"

class EditSession;
class TextPane;

class DifferenceTarget final : public StepTarget {
public:
    DifferenceTarget(const EditSession& session, const TextPane& pane) : fSession(session), fPane(pane) {}

    std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) override;
    // How the record differs, while it does.
    std::optional<QString> Describe(const ChildRows& rows) const override;

private:
    const EditSession& fSession;
    const TextPane& fPane;
};
