#include "ui/window/WindowProgress.h"

#include "ui/views/UiText.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

WindowProgress::WindowProgress(QProgressBar& bar, QStatusBar& status)
    : fBar(bar)
    , fStatus(status)
    , fMaximum(bar.maximum())
    , fPosition(bar.value())
    , fShownWidth(FilledWidth())
{
}

void WindowProgress::SetRange(int32_t maximum)
{
    fMaximum = maximum;
    // A bar whose range is 0..0 shows a busy animation; the idle display is an empty bar.
    fBar.setRange(0, std::max(maximum, 1));
    ShowPosition();
}

void WindowProgress::SetPosition(int32_t position)
{
    fPosition = position;
    // Reading reports after every record: the bar is touched only when its picture changes.
    if (FilledWidth() != fShownWidth)
        ShowPosition();
}

void WindowProgress::SetStatusText(std::u16string_view text)
{
    fStatus.showMessage(ToQString(text));
}

void WindowProgress::ProcessEvents()
{
    // Everything Qt has queued (input, repaint requests, queued calls) goes through at every
    // report. A full pass of the event loop also polls the kernel for timers and descriptors:
    // one system call that costs several times the rest of a report, so it runs at most once
    // per millisecond of walk, far below what a person can notice.
    constexpr qint64 kFullPassNanoseconds = 1'000'000;
    if (!fSinceFullPass.isValid() || fSinceFullPass.nsecsElapsed() >= kFullPassNanoseconds) {
        QCoreApplication::processEvents();
        fSinceFullPass.start();
        return;
    }
    QCoreApplication::sendPostedEvents();
}

int WindowProgress::FilledWidth() const
{
    if (fMaximum <= 0)
        return 0;
    const int64_t filled = std::clamp<int64_t>(fPosition, 0, fMaximum);
    return static_cast<int>(filled * fBar.width() / fMaximum);
}

void WindowProgress::ShowPosition()
{
    fShownWidth = FilledWidth();
    fBar.setValue(fMaximum > 0 ? std::clamp(fPosition, 0, fMaximum) : 0);
}
