// The one channel through which long operations show progress and keep the window responsive.
#pragma once

#include <cstdint>
#include <string_view>

class ProgressDisplay;

// Binds the display the three functions below drive on the calling thread; nullptr makes them do
// nothing. On other threads they do nothing unless a display is bound there.
void BindProgressDisplay(ProgressDisplay* display);
ProgressDisplay* BoundProgressDisplay();

// Range 0..maximum, position 0, status text; dispatches no events.
// A negative maximum throws std::invalid_argument before anything changes.
void StartProgress(int32_t maximum, std::u16string_view text);
// Sets the position as given, then dispatches pending events.
void SetProgress(int32_t position);
// Advances the position while it stays below the maximum, then dispatches pending events.
void StepProgress();
