// The records still to translate: their text is their reference's, or empty where the reference's
// is not. F6 and Shift+F6 step through them.
#pragma once

#include "ui/window/StepTarget.h"

class EditSession;
class TextPane;

class UntranslatedTarget final : public StepTarget {
public:
    UntranslatedTarget(const EditSession& session, const TextPane& pane) : fSession(session), fPane(pane) {}

    std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) override;
    // Why the record counts as untranslated, while it does.
    std::optional<QString> Describe(const ChildRows& rows) const override;

private:
    const EditSession& fSession;
    const TextPane& fPane;
};
