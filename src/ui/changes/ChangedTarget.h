// The changed records (bold in the tree), as Ctrl+Shift+Down and Ctrl+Shift+Up step through them.
#pragma once

#include "ui/window/StepTarget.h"

#include <cstddef>

class EditSession;

class ChangedTarget final : public StepTarget {
public:
    explicit ChangedTarget(const EditSession& session) : fSession(session) {}

    std::variant<Found, QString> Next(const std::optional<ChildRows>& from, bool forward) override;
    // "Измененная запись K из N" while the record stepped to last is still changed.
    std::optional<QString> Describe(const ChildRows& rows) const override;

private:
    const EditSession& fSession;
    ChildRows fLastRows;
    size_t fLastIndex = 0;
};
