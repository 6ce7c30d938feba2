/*
 * Collects the widgets that take focus by Tab, depth first through layouts or, where a widget has
 * none, its direct children, and links such a list into Qt's tab order. A widget that takes Tab
 * itself ends the descent, so nothing inside it is listed.
 */
#include "ui/window/TabStops.h"

#include <QLayout>
#include <QWidget>

namespace {

void AddStops(const QWidget& widget, std::vector<QWidget*>& stops);

void AddStop(QWidget& widget, std::vector<QWidget*>& stops)
{
    if (widget.focusPolicy() & Qt::TabFocus)
        stops.push_back(&widget);
    else
        AddStops(widget, stops);
}

void AddLaidOut(const QLayout& layout, std::vector<QWidget*>& stops)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        // A spacer has neither widget nor layout and is passed over.
        if (QWidget* widget = item->widget())
            AddStop(*widget, stops);
        else if (const QLayout* inner = item->layout())
            AddLaidOut(*inner, stops);
    }
}

void AddStops(const QWidget& widget, std::vector<QWidget*>& stops)
{
    // A layout lists its widgets where they sit, whatever order the code made them in.
    if (const QLayout* layout = widget.layout()) {
        AddLaidOut(*layout, stops);
        return;
    }
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AddStop(*child, stops);
}

} // namespace

std::vector<QWidget*> TabStopsIn(const QWidget& part)
{
    std::vector<QWidget*> stops;
    AddStops(part, stops);
    return stops;
}

void ChainTabStops(const std::vector<QWidget*>& order)
{
    // {a, b, c} links a to b, then b to c; a list of none or one changes nothing.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
