// What the progress reporter drives: an indicator, a status line and the event loop.
#pragma once

#include <cstdint>
#include <string_view>

class ProgressDisplay {
public:
    virtual int32_t Position() const = 0;
    virtual int32_t Maximum() const = 0;
    // Sets the range to 0..maximum.
    virtual void SetRange(int32_t maximum) = 0;
    virtual void SetPosition(int32_t position) = 0;
    virtual void SetStatusText(std::u16string_view text) = 0;
    // Dispatches every event queued before the call.
    virtual void ProcessEvents() = 0;

protected:
    ~ProgressDisplay() = default;
};
