// A progress bar on stderr, redrawn only when the shown percentage changes.
#pragma once

#include "progress/ProgressDisplay.h"

#include <cstdio>
#include <string>

class TerminalProgress final : public ProgressDisplay {
public:
    explicit TerminalProgress(std::FILE* out = stderr) : fOut(out) {}
    ~TerminalProgress();

    int32_t Position() const override { return fPosition; }
    int32_t Maximum() const override { return fMaximum; }
    void SetRange(int32_t maximum) override;
    void SetPosition(int32_t position) override;
    void SetStatusText(std::u16string_view text) override;
    // Does nothing, as a terminal has no event queue that a long task must keep serving.
    void ProcessEvents() override {}

private:
    void Draw();
    void Erase();

    std::FILE* fOut;
    int32_t fMaximum = 0;
    int32_t fPosition = 0;
    // Starts outside 0 to 100, so that even 0 percent differs from what is shown and counts as a
    // change.
    int fShownPercent = -1;
    bool fDrawn = false;
    std::string fText;
};
