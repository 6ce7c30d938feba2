#include "ui/replace/PlaceBeside.h"

#include <algorithm>
#include <array>

QRect PlaceBeside(const QRect& owner, const QRect& keepClear, QSize size, const QRect& screen)
{
    size = size.boundedTo(screen.size());
    // Along the edge it sits at, the window lines up with the owner as far as the screen lets it.
    const int top = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - size.height());
    const int left = std::clamp(owner.left(), screen.left(), screen.right() + 1 - size.width());
    const std::array<QPoint, 5> candidates{
        QPoint(owner.right() + 1, top),
        QPoint(owner.left() - size.width(), top),
        QPoint(left, owner.bottom() + 1),
        QPoint(left, owner.top() - size.height()),
        QPoint(keepClear.left() - size.width(), top),
    };
    for (const QPoint& at : candidates)
        if (screen.contains(QRect(at, size)))
            return {at, size};
    return {QPoint(screen.left(), top), size};
}
