/*
 * Draws a tree row's marks, each painter fitting its colours to the row's background and leaving
 * its pen and brush set, so the caller saves and restores the painter.
 */
#include "ui/views/TreeMarks.h"

#include "ui/views/Contrast.h"

#include <QPainter>

TreeMarkColours TreeMarkColoursOn(const QColor& background)
{
    TreeMarkColours colours;
    colours.differs = Contrasting(QColor(0xE0, 0x8A, 0x00), background);
    colours.missing = Contrasting(QColor(0x30, 0x60, 0xD0), background);
    colours.check = Contrasting(QColor(0xD0, 0x10, 0x40), background);
    // Set against the triangle's adjusted colour, not the row's, so check has to be ready first.
    colours.checkSign = Contrasting(Qt::white, colours.check);
    return colours;
}

void PaintReferenceMark(QPainter& painter, const QRect& mark, ReferenceState state, const QColor& background)
{
    const TreeMarkColours colours = TreeMarkColoursOn(background);
    // Any state but Differs gets the ring, so the caller leaves out Same itself.
    if (state == ReferenceState::Differs) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.differs);
    } else {
        painter.setPen(QPen(colours.missing, 1.5));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(mark);
}

void PaintCheckMark(QPainter& painter, const QRect& mark, const QColor& background)
{
    const TreeMarkColours colours = TreeMarkColoursOn(background);
    // QRect's right and bottom lie one short of the edge: a mark 9 wide at 0 has right 8, so the
    // base runs from 0 to 9 with the apex at 4.5.
    const QPolygonF triangle({QPointF(mark.center().x() + 0.5, mark.top()), QPointF(mark.right() + 1, mark.bottom() + 1),
                              QPointF(mark.left(), mark.bottom() + 1)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.check);
    painter.drawPolygon(triangle);
    painter.setPen(QPen(colours.checkSign, 1.2));
    const qreal middle = mark.center().x() + 0.5;
    painter.drawLine(QPointF(middle, mark.top() + 3), QPointF(middle, mark.bottom() - 2));
    painter.drawPoint(QPointF(middle, mark.bottom() - 0.2));
}
