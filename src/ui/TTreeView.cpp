/*
 * Sets up a one-column tree in the Windows style and turns finished left clicks and key releases
 * into signals. Both release handlers let QTreeWidget act first, so a slot on Clicked or KeyUp
 * sees the view as that handling left it.
 */
#include "TTreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The style that draws dotted tree lines and boxed expand buttons. It lives as long as the
// application, which outlives every window.
QStyle* TreeLinesStyle()
{
    static QStyle* const style = [] {
        QStyle* created = QStyleFactory::create(u"Windows"_s);
        // create() gives null where the style is not available; the constructor then leaves the
        // view in the application's style.
        if (created)
            created->setParent(qApp);
        return created;
    }();
    return style;
}

} // namespace

TTreeView::TTreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(19);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setMouseTracking(true);
    // setStyle() takes no ownership, which lets all views share the one static style.
    if (QStyle* style = TreeLinesStyle())
        setStyle(style);

    // The selection shows only while the view has the focus.
    QPalette colours = palette();
    // With the inactive highlight painted in the plain background and text colours, the selected
    // row looks like the others.
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    if (indexAt(event->position().toPoint()).isValid()) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The press is not handed to QTreeWidget, so only the focus moves.
    setFocus(Qt::MouseFocusReason);
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

void TTreeView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp();
}
