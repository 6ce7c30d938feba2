#include "progress/Progress.h"

#include "progress/ProgressDisplay.h"

#include <stdexcept>

namespace {
// Each thread its own: a display belongs to the thread that drives it, and a reader on a thread
// of its own reports to none.
thread_local ProgressDisplay* gDisplay = nullptr;
}

void BindProgressDisplay(ProgressDisplay* display)
{
    gDisplay = display;
}

ProgressDisplay* BoundProgressDisplay()
{
    return gDisplay;
}

void StartProgress(int32_t maximum, std::u16string_view text)
{
    if (maximum < 0)
        throw std::invalid_argument("Invalid progress maximum");
    if (!gDisplay)
        return;
    gDisplay->SetRange(maximum);
    gDisplay->SetPosition(0);
    gDisplay->SetStatusText(text);
}

void SetProgress(int32_t position)
{
    if (!gDisplay)
        return;
    gDisplay->SetPosition(position);
    gDisplay->ProcessEvents();
}

void StepProgress()
{
    if (!gDisplay)
        return;
    const int32_t position = gDisplay->Position();
    // Strictly below: stepping never fills the indicator, and p + 1 cannot overflow here.
    if (position < gDisplay->Maximum() - 1)
        gDisplay->SetPosition(position + 1);
    gDisplay->ProcessEvents();
}
