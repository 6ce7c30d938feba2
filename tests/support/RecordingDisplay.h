// A progress display for tests and benchmarks: keeps the three values and counts what happened.
#pragma once

#include "progress/Progress.h"
#include "progress/ProgressDisplay.h"

#include <string>
#include <vector>

class RecordingDisplay final : public ProgressDisplay {
public:
    int32_t Position() const override { return position; }
    int32_t Maximum() const override { return maximum; }
    void SetRange(int32_t newMaximum) override { maximum = newMaximum; }
    void SetPosition(int32_t newPosition) override
    {
        position = newPosition;
        if (recordPositions)
            positions.push_back(newPosition);
    }
    void SetStatusText(std::u16string_view text) override { statusText = text; }
    void ProcessEvents() override { ++dispatches; }

    int32_t maximum = 100;
    int32_t position = 0;
    std::u16string statusText;
    int dispatches = 0;
    bool recordPositions = true;
    std::vector<int32_t> positions;
};

// Binds a display for the lifetime of a scope.
class ScopedDisplay {
public:
    explicit ScopedDisplay(ProgressDisplay& display) { BindProgressDisplay(&display); }
    ~ScopedDisplay() { BindProgressDisplay(nullptr); }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;
};
