// Shows the progress reporter in the window: the progress bar, the status line and the event loop.
#pragma once

#include "progress/ProgressDisplay.h"

#include <QElapsedTimer>

class QProgressBar;
class QStatusBar;

class WindowProgress final : public ProgressDisplay {
public:
    // Takes over the bar with its range and position as they are.
    WindowProgress(QProgressBar& bar, QStatusBar& status);

    int32_t Position() const override { return fPosition; }
    int32_t Maximum() const override { return fMaximum; }
    void SetRange(int32_t maximum) override;
    void SetPosition(int32_t position) override;
    void SetStatusText(std::u16string_view text) override;
    void ProcessEvents() override;

private:
    // Pixels of the bar the position fills.
    int FilledWidth() const;
    void ShowPosition();

    QProgressBar& fBar;
    QStatusBar& fStatus;
    int32_t fMaximum;
    int32_t fPosition;
    int fShownWidth;
    QElapsedTimer fSinceFullPass;
};
