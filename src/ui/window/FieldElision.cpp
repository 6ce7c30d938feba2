/*
 * Takes over the painting and the tooltip of a label while its text is wider than its contents,
 * and leaves the label alone otherwise. eventFilter() measures again through Shortened() at each
 * event of the field, so a new text, font or width needs no notice and no stored state can go
 * stale.
 */
#include "ui/window/FieldElision.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

FieldElision::FieldElision(QLabel& field, Qt::TextElideMode mode)
    : QObject(&field)
    , fField(field)
    , fMode(mode)
{
    // Painted as plain text: a record's name may look like markup.
    field.setTextFormat(Qt::PlainText);
    field.installEventFilter(this);
}

bool FieldElision::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &fField || !Shortened())
        return false;
    switch (event->type()) {
    // True ends the event here; otherwise the label would paint its unshortened text as well.
    case QEvent::Paint: Paint(); return true;
    case QEvent::ToolTip: ShowToolTip(static_cast<QHelpEvent*>(event)->globalPos()); return true;
    default: return false;
    }
}

bool FieldElision::Shortened() const
{
    return fField.fontMetrics().horizontalAdvance(fField.text()) > fField.contentsRect().width();
}

void FieldElision::Paint()
{
    QPainter painter(&fField);
    const QRect room = fField.contentsRect();
    const QString shown = fField.fontMetrics().elidedText(fField.text(), fMode, room.width());
    // visualAlignment() swaps left and right for a right-to-left layout.
    fField.style()->drawItemText(&painter, room,
                                 int(QStyle::visualAlignment(fField.layoutDirection(), fField.alignment())),
                                 fField.palette(), fField.isEnabled(), shown, fField.foregroundRole());
}

void FieldElision::ShowToolTip(const QPoint& at)
{
    const QString own = fField.toolTip();
    QToolTip::showText(at, own.isEmpty() ? fField.text() : fField.text() + u'\n' + own, &fField);
}
