#include "ui/views/Contrast.h"

#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

bool Reaches(const QColor& colour, const QColor& background, double ratio)
{
    return ContrastRatio(colour, background) >= ratio;
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first) + 0.05;
    const double b = RelativeLuminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

QColor Contrasting(const QColor& colour, const QColor& background, double ratio)
{
    if (Reaches(colour, background, ratio))
        return colour;
    const bool lighter = ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    const QColor hsl = colour.toHsl();
    // In the 8 bits a channel is drawn with, so that the colour drawn is the colour measured.
    const auto at = [&](int lightness) {
        return QColor(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, colour.alpha()).rgba());
    };
    // With hue and saturation kept, every channel grows with the lightness, and so does the
    // luminance: the nearest lightness that reaches the ratio is found by halving.
    int near = hsl.lightness();
    int far = lighter ? 255 : 0;
    if (!Reaches(at(far), background, ratio))
        return at(far);
    while (std::abs(far - near) > 1) {
        const int middle = (near + far) / 2;
        (Reaches(at(middle), background, ratio) ? far : near) = middle;
    }
    return at(far);
}

QColor Mixed(const QColor& over, const QColor& under, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a * share + b * (1 - share))); };
    const QColor a = over.toRgb();
    const QColor b = under.toRgb();
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}
