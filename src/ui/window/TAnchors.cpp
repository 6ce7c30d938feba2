/*
 * Recomputes each control's geometry from its design rectangle whenever the parent resizes. Place
 * records a control and arranges it at once; the event filter on the parent arranges them all
 * again, one axis at a time through Span. Starting from the design values each time keeps rounding
 * or clamping from building up.
 */
#include "ui/window/TAnchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Offset and length along one axis, from the design distances to both edges.
std::pair<int, int> Span(int designStart, int designLength, int designParent, int parent,
                         bool nearEdge, bool farEdge)
{
    // With start 300, length 80 and design parent 400 this is 20. In a parent of 500, both edges
    // give length 180 at 300, the far edge alone gives offset 400 with length 80.
    const int farDistance = designParent - designStart - designLength;
    if (nearEdge && farEdge)
        return {designStart, std::max(0, parent - designStart - farDistance)};
    if (farEdge)
        return {parent - farDistance - designLength, designLength};
    // A control with neither edge named stays at its design offset, like one anchored at the near
    // edge.
    return {designStart, designLength};
}

} // namespace

TAnchors::TAnchors(QWidget& parent, QSize designSize)
    : QObject(&parent)
    , fParent(parent)
    , fDesignSize(designSize)
{
    parent.installEventFilter(this);
}

void TAnchors::Place(QWidget& control, QRect designGeometry, int edges)
{
    fControls.push_back({&control, designGeometry, edges});
    Arrange(fControls.back());
}

void TAnchors::Forget(const QWidget& control)
{
    // Arrange uses the stored pointer unchecked, so a control must be forgotten before it is
    // destroyed apart from the parent.
    std::erase_if(fControls, [&control](const Anchored& anchored) { return anchored.control == &control; });
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &fParent && event->type() == QEvent::Resize) {
        for (const Anchored& anchored : fControls)
            Arrange(anchored);
    }
    return false;
}

void TAnchors::Arrange(const Anchored& anchored) const
{
    const QRect& design = anchored.design;
    const auto [x, width] = Span(design.x(), design.width(), fDesignSize.width(), fParent.width(),
                                 anchored.edges & Left, anchored.edges & Right);
    const auto [y, height] = Span(design.y(), design.height(), fDesignSize.height(),
                                  fParent.height(), anchored.edges & Top, anchored.edges & Bottom);
    anchored.control->setGeometry(x, y, width, height);
}
