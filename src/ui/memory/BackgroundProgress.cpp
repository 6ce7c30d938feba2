/*
 * Polls a callback for the share of work done and writes it to the bound display, telling its own
 * bar from another's by comparing range and position with what it last wrote. Start may be called
 * repeatedly; a poll that finds no display or no work clears the bar if it is still its own and
 * stops the timer.
 */
#include "ui/memory/BackgroundProgress.h"

#include "progress/Progress.h"
#include "progress/ProgressDisplay.h"

namespace {

constexpr int kScale = 1000;
constexpr int kPollMilliseconds = 100;

} // namespace

BackgroundProgress::BackgroundProgress(std::function<std::optional<double>()> done, QObject* parent)
    : QObject(parent)
    , fDone(std::move(done))
{
    fTimer.setInterval(kPollMilliseconds);
    connect(&fTimer, &QTimer::timeout, this, &BackgroundProgress::Poll);
}

BackgroundProgress::~BackgroundProgress()
{
    Release();
}

void BackgroundProgress::Start()
{
    if (!fTimer.isActive())
        fTimer.start();
}

void BackgroundProgress::Poll()
{
    ProgressDisplay* display = BoundProgressDisplay();
    const std::optional<double> done = fDone();
    if (!display || !done) {
        Release();
        fTimer.stop();
        return;
    }
    const bool ours = fShown && display->Maximum() == kScale && display->Position() == *fShown;
    // An operation of the window's own has the bar: it is left alone.
    if (!ours && display->Maximum() != 0) {
        fShown.reset();
        return;
    }
    if (!ours)
        display->SetRange(kScale);
    // Cut, not rounded: 0.4567 shows as 456. It is kept because the next poll and Release
    // recognise the bar by it.
    fShown = int(*done * kScale);
    display->SetPosition(*fShown);
}

void BackgroundProgress::Release()
{
    ProgressDisplay* display = BoundProgressDisplay();
    if (display && fShown && display->Maximum() == kScale && display->Position() == *fShown)
        display->SetRange(0);
    fShown.reset();
}
