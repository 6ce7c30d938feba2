// The marks the tree view draws after a row's label: for the reference, a filled dot for a text
// that differs and a ring for a record it lacks; for the checks, a warning triangle. Each has a
// colour and a shape of its own, so that none reads as the search icon, the font of the label or
// another mark, and each colour stands out against the row it is drawn on, whatever the palette.
#pragma once

#include "model/paths/ReferenceMatch.h"

#include <QColor>

class QPainter;
class QRect;

struct TreeMarkColours {
    QColor differs;
    QColor missing;
    QColor check;
    // The exclamation sign inside the triangle, against the triangle.
    QColor checkSign;
};

TreeMarkColours TreeMarkColoursOn(const QColor& background);

void PaintReferenceMark(QPainter& painter, const QRect& mark, ReferenceState state, const QColor& background);
void PaintCheckMark(QPainter& painter, const QRect& mark, const QColor& background);
