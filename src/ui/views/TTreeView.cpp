#include "ui/views/TTreeView.h"

#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "ui/views/Contrast.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TreeMarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>

using namespace Qt::Literals::StringLiterals;

namespace {

// The style that draws dotted tree lines and boxed expand buttons. It lives as long as the
// application, which outlives every window.
QStyle* TreeLinesStyle()
{
    static QStyle* const style = [] {
        QStyle* created = QStyleFactory::create(u"Windows"_s);
        if (created)
            created->setParent(qApp);
        return created;
    }();
    return style;
}

constexpr int kMarkSize = 7;
constexpr int kCheckMarkSize = 9;

// Hot tracking: the label under the mouse is underlined in the highlight colour, as the
// original's tree view drew it; that style draws no hover of its own. After the label, the
// reference mark, then the checks' mark.
class HotTrackDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant state = index.data(TItemModel::ReferenceStateRole);
        const bool referenceMark = state.isValid() && ReferenceState(state.toInt()) != ReferenceState::Same;
        const bool checkMark = index.data(TItemModel::FailedChecksRole).isValid();
        if (!referenceMark && !checkMark)
            return;
        QStyleOptionViewItem label = option;
        initStyleOption(&label, index);
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &label, view);
        int x = text.left() + label.fontMetrics.horizontalAdvance(label.text) + kMarkSize;
        const QColor background = MarkBackground(label);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (referenceMark) {
            PaintReferenceMark(*painter, QRect(x, text.center().y() - kMarkSize / 2, kMarkSize, kMarkSize),
                               ReferenceState(state.toInt()), background);
            x += kMarkSize + kMarkSize / 2;
        }
        if (checkMark)
            PaintCheckMark(*painter, QRect(x, text.center().y() - kCheckMarkSize / 2, kCheckMarkSize, kCheckMarkSize),
                           background);
        painter->restore();
    }

private:
    // What the marks are drawn on: the selection where the row is selected, else the view's base.
    static QColor MarkBackground(const QStyleOptionViewItem& row)
    {
        const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
            : row.state & QStyle::State_Active                                 ? QPalette::Active
                                                                               : QPalette::Inactive;
        return row.palette.color(group, row.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Base);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_MouseOver) || (option->state & QStyle::State_Selected))
            return;
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, Contrasting(option->palette.color(QPalette::Active, QPalette::Highlight),
                                                             option->palette.color(QPalette::Active, QPalette::Base)));
    }
};

bool OnlyLeftButton(const QMouseEvent& event)
{
    return event.button() == Qt::LeftButton;
}

} // namespace

TTreeView::TTreeView(const TImageList& images, QWidget* parent)
    : QTreeView(parent)
    , fItems(new TItemModel(images, this))
{
    setModel(fItems);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(19);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setItemDelegate(new HotTrackDelegate(this));
    if (QStyle* style = TreeLinesStyle())
        setStyle(style);

    FollowPalette();
}

void TTreeView::FollowPalette()
{
    // Taken from the desktop's palette of the moment, not from the view's own, which holds what
    // was set here for the palette before.
    const QPalette desktop = QApplication::palette(this);
    QPalette colours = palette();
    // The selection shows only while the view has the focus: without it, a row is drawn as any other.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, desktop.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, desktop.color(QPalette::Inactive, QPalette::Text));
    // The tree's lines and the boxes of its expand buttons are drawn in the palette's dark
    // colour, which on a dark desktop is nearly the base's.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Dark, Contrasting(desktop.color(group, QPalette::Dark), desktop.color(group, QPalette::Base)));
    // Unchanged, the palette sends no change, which ends the round this starts.
    setPalette(colours);
}

void TTreeView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
}

void TTreeView::ShowTree(TItem& root, const QString& rootLabel)
{
    fItems->SetRoot(&root, rootLabel);
    expand(fItems->RootIndex());
}

void TTreeView::Clear()
{
    fItems->SetRoot(nullptr, {});
}

void TTreeView::FollowChecks(const FlaggedRecords& flagged)
{
    fItems->FollowChecks(flagged);
    connect(&flagged, &FlaggedRecords::RunStarted, this, [this] { viewport()->update(); });
    connect(&flagged, &FlaggedRecords::AllChecked, this, [this] { viewport()->update(); });
}

void TTreeView::Follow(const EditSession& session)
{
    fItems->Follow(session);
    // Any row's mark may have changed with the match.
    const auto repaint = [this] { viewport()->update(); };
    connect(&session, &EditSession::ReferenceChanged, this, repaint);
    connect(&session, &EditSession::TreeReplaced, this, repaint);
    connect(&session, &EditSession::MatchesChanged, this, repaint);
}

QModelIndex TTreeView::SelectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

TItem* TTreeView::SelectedItem() const
{
    return fItems->ItemAt(SelectedIndex());
}

void TTreeView::Reveal(const QModelIndex& index)
{
    QModelIndexList above;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        above.prepend(parent);
    for (const QModelIndex& branch : above)
        expand(branch);
    scrollTo(index);
    setCurrentIndex(index);
    setFocus(Qt::OtherFocusReason);
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    if (OnlyLeftButton(*event) && indexAt(event->position().toPoint()).isValid()) {
        QTreeView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
}

void TTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & ~Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // Another button held: the view still tracks the node under the mouse, but selects by the
    // left button alone.
    QMouseEvent move(event->type(), event->position(), event->scenePosition(),
                     event->globalPosition(), Qt::NoButton, event->buttons() & Qt::LeftButton,
                     event->modifiers(), event->pointingDevice());
    QTreeView::mouseMoveEvent(&move);
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!OnlyLeftButton(*event))
        return;
    QTreeView::mouseReleaseEvent(event);
    emit Clicked();
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnlyLeftButton(*event))
        QTreeView::mouseDoubleClickEvent(event);
}

void TTreeView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp();
}

QItemSelectionModel::SelectionFlags TTreeView::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return command;
}

#include "TTreeView.moc"
