#include "ui/window/StatusFieldLayout.h"

#include <QWidget>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Between two fields, and between the status line's message and the first: there is no line
// between them.
constexpr int kFieldGap = 8;

// The widths that fit room: each field its natural width, except that the widest are cut to the
// one width at which all fit.
std::vector<int> SharedWidths(const std::vector<int>& natural, int room)
{
    std::vector<size_t> narrowestFirst(natural.size());
    std::iota(narrowestFirst.begin(), narrowestFirst.end(), size_t(0));
    std::stable_sort(narrowestFirst.begin(), narrowestFirst.end(),
                     [&natural](size_t a, size_t b) { return natural[a] < natural[b]; });
    std::vector<int> widths(natural.size());
    int left = std::max(room, 0);
    for (size_t placed = 0; placed < narrowestFirst.size(); ++placed) {
        const size_t field = narrowestFirst[placed];
        const int share = left / int(narrowestFirst.size() - placed);
        widths[field] = std::min(natural[field], share);
        left -= widths[field];
    }
    return widths;
}

} // namespace

StatusFieldLayout::StatusFieldLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(kFieldGap, 0, 0, 0);
    setSpacing(kFieldGap);
}

StatusFieldLayout::~StatusFieldLayout()
{
    qDeleteAll(fItems);
}

void StatusFieldLayout::PrependWidget(QWidget* field)
{
    addChildWidget(field);
    fItems.prepend(new QWidgetItem(field));
    invalidate();
}

void StatusFieldLayout::addItem(QLayoutItem* item)
{
    fItems.append(item);
}

int StatusFieldLayout::count() const
{
    return int(fItems.size());
}

QLayoutItem* StatusFieldLayout::itemAt(int index) const
{
    return fItems.value(index);
}

QLayoutItem* StatusFieldLayout::takeAt(int index)
{
    return index >= 0 && index < fItems.size() ? fItems.takeAt(index) : nullptr;
}

QSize StatusFieldLayout::sizeHint() const
{
    const QList<QLayoutItem*> shown = Shown();
    int width = shown.isEmpty() ? 0 : contentsMargins().left() + spacing() * int(shown.size() - 1);
    int height = 0;
    for (const QLayoutItem* item : shown) {
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

QSize StatusFieldLayout::minimumSize() const
{
    // Any width will do: the fields are shortened to it.
    return {0, sizeHint().height()};
}

void StatusFieldLayout::setGeometry(const QRect& whole)
{
    QLayout::setGeometry(whole);
    const QRect rect = whole.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> shown = Shown();
    if (shown.isEmpty())
        return;
    std::vector<int> natural;
    for (const QLayoutItem* item : shown)
        natural.push_back(item->sizeHint().width());
    const std::vector<int> widths = SharedWidths(natural, rect.width() - spacing() * int(shown.size() - 1));
    // From the right edge, where the fields sit when the row has room to spare.
    int right = rect.right() + 1;
    for (qsizetype field = shown.size() - 1; field >= 0; --field) {
        const int width = widths[size_t(field)];
        shown[field]->setGeometry(QRect(right - width, rect.top(), width, rect.height()));
        right -= width + spacing();
    }
}

QList<QLayoutItem*> StatusFieldLayout::Shown() const
{
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : fItems) {
        if (!item->isEmpty())
            shown << item;
    }
    return shown;
}
