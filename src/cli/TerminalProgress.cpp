/*
 * Redraws one terminal line in place, and only when the whole percentage changes. SetRange and a
 * non-empty SetStatusText must come before SetPosition, which otherwise draws nothing.
 */
#include "cli/TerminalProgress.h"

#include "cli/TextConversion.h"

#include <algorithm>

namespace {
constexpr int kBarWidth = 30;
}

TerminalProgress::~TerminalProgress()
{
    Erase();
}

void TerminalProgress::SetRange(int32_t maximum)
{
    fMaximum = maximum;
    // No percentage equals -1, so the next position is drawn even at 0.
    fShownPercent = -1;
}

void TerminalProgress::SetPosition(int32_t position)
{
    fPosition = position;
    if (fMaximum <= 0 || fText.empty())
        return;
    // A file that grows while it is read can take the position past the maximum.
    const int32_t shown = std::clamp(fPosition, 0, fMaximum);
    // The floating-point factor keeps the product from overflowing 32 bits.
    const int percent = static_cast<int>(100.0 * shown / fMaximum);
    if (percent != fShownPercent) {
        fShownPercent = percent;
        Draw();
    }
}

void TerminalProgress::SetStatusText(std::u16string_view text)
{
    // An empty text ends the display; a new one appears with the next draw.
    if (text.empty())
        Erase();
    fText = ToUtf8(text);
}

void TerminalProgress::Draw()
{
    // Rounds down: 50 % fills 15 of the 30 places.
    const int filled = fShownPercent * kBarWidth / 100;
    std::fprintf(fOut, "\r%s [%s%s] %3d%%", fText.c_str(), std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kBarWidth - filled), ' ').c_str(), fShownPercent);
    std::fflush(fOut);
    fDrawn = true;
}

void TerminalProgress::Erase()
{
    // Nothing is written if no bar is showing, so the destructor may follow an earlier erase.
    if (!fDrawn)
        return;
    // Back to the line's start, then clear to its end.
    std::fputs("\r\033[K", fOut);
    std::fflush(fOut);
    fDrawn = false;
}
