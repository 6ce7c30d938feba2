// How far apart two colours are to the eye, as WCAG 2 measures it, and the colours of our own
// marks moved until they stand out against what they are drawn on: the same hue, lighter on a
// dark background and darker on a light one, and no further than needed. A colour that already
// stands out is kept, so a light desktop sees the marks as they were drawn.
#pragma once

#include <QColor>

// WCAG's least ratios: a graphic (a mark, an underline) against its background, and text against its.
constexpr double kGraphicsContrast = 3.0;
constexpr double kTextContrast = 4.5;

// From 0 (black) to 1 (white), with sRGB's weights of red, green and blue.
double RelativeLuminance(const QColor& colour);
// From 1 (the same) to 21 (black and white), whichever of the two is the lighter.
double ContrastRatio(const QColor& first, const QColor& second);

// colour when its ratio against background is at least ratio; else colour at the lightness nearest
// its own that reaches it, going toward white or black, whichever lies farther from background.
// A ratio no colour reaches against background gives that white or black.
QColor Contrasting(const QColor& colour, const QColor& background, double ratio = kGraphicsContrast);

// over laid on under with the opacity share (0 to 1): the colour a translucent fill shows.
QColor Mixed(const QColor& over, const QColor& under, double share);
