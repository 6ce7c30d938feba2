/*
 * Shows the suggestions as a numbered list under the glossary's terms, or a label when there are
 * none. Show turns each row into an item holding its plain text, its separate values and the rich
 * text the delegate paints. The rows are also kept, because the rich text has the palette's
 * colours written into it and must be made again when the palette changes. Choosing a row emits
 * its number, counted from 1 as displayed.
 */
#include "ui/memory/SuggestionsPane.h"

#include "ui/memory/SuggestionDelegate.h"
#include "ui/memory/TermsPart.h"
#include "ui/views/Contrast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Escaped for rich text, each line break (CR LF, CR or LF) a break of the row.
QString Escaped(const QString& text)
{
    // Escaping comes first, or the br tags added below would be escaped as well. CR LF is reduced
    // before a lone CR, since otherwise one such pair would make two breaks.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return escaped.replace(u"\n"_s, u"<br>"_s);
}

} // namespace

SuggestionsPane::SuggestionsPane(QWidget* parent)
    : QWidget(parent)
    , lblCaption(
          new QLabel(QCoreApplication::translate("SuggestionsPane", "Память переводов (Ctrl+1…5 подставляет)"), this))
    , lblNoSuggestions(new QLabel(QCoreApplication::translate("SuggestionsPane", "Нет совпадений"), this))
    , lstSuggestions(new QListWidget(this))
    , pnlTerms(new TermsPart(this))
{
    setObjectName(u"pnlSuggestions"_s);
    lblCaption->setObjectName(u"lblSuggestionsCaption"_s);
    lblNoSuggestions->setObjectName(u"lblNoSuggestions"_s);
    lstSuggestions->setObjectName(u"lstSuggestions"_s);
    lstSuggestions->setAccessibleName(QCoreApplication::translate("SuggestionsPane", "Подсказки памяти переводов"));
    // Disabled just to get the palette's muted text colour.
    lblNoSuggestions->setEnabled(false);
    lblNoSuggestions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNoSuggestions->hide();
    lstSuggestions->setItemDelegate(new SuggestionDelegate(RichTextRole, *lstSuggestions));
    lstSuggestions->setWordWrap(true);
    // Rows are laid out again when the list's width changes, as their wrapped heights depend on
    // it.
    lstSuggestions->setResizeMode(QListView::Adjust);
    lstSuggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstSuggestions->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstSuggestions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(lstSuggestions, &QListWidget::activated, this,
            [this](const QModelIndex& index) { emit Chosen(index.row() + 1); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(pnlTerms, 1);
    layout->addWidget(lblCaption);
    layout->addWidget(lblNoSuggestions, 1);
    layout->addWidget(lstSuggestions, 1);
}

void SuggestionsPane::Show(const std::vector<Row>& rows)
{
    // The same list again keeps its rows, and with them the selection and a click under way.
    const auto same = [&] {
        // Neither is visible while the pane itself is hidden, and the rows are then built anew.
        if (!lstSuggestions->isVisible() && !lblNoSuggestions->isVisible())
            return false;
        if (lstSuggestions->count() != qsizetype(rows.size()) || lblNoSuggestions->isVisible() != rows.empty())
            return false;
        for (int row = 0; row < lstSuggestions->count(); ++row) {
            // The rich text takes in the number, score, origin, translation, source, marks and
            // colours, so a change in any of them, a new palette included, rebuilds the list.
            if (lstSuggestions->item(row)->data(RichTextRole).toString() != RichText(row + 1, rows[size_t(row)]))
                return false;
        }
        return true;
    };
    if (same())
        return;
    // Clear empties fShown before rows is read again, so rows must not refer to fShown itself.
    Clear();
    fShown = rows;
    lblNoSuggestions->setVisible(rows.empty());
    lstSuggestions->setVisible(!rows.empty());
    int number = 0;
    for (const Row& row : rows) {
        ++number;
        // Constructed with the list as its parent, the item appends itself and belongs to the
        // list.
        auto* item = new QListWidgetItem(lstSuggestions);
        // What a screen reader says of the row.
        item->setText(QCoreApplication::translate("SuggestionsPane", "%1. %2 %: %3. Откуда: %4. Эталон: %5")
                          .arg(number)
                          .arg(row.score)
                          .arg(row.translation, row.origin, row.source));
        item->setData(ScoreRole, row.score);
        item->setData(TranslationRole, row.translation);
        item->setData(OriginRole, row.origin);
        item->setData(SourceRole, row.source);
        item->setData(RichTextRole, RichText(number, row));
    }
}

// Leaves an empty list with the label hidden, which differs from Show with no rows: that one says
// there are no matches.
void SuggestionsPane::Clear()
{
    fShown.clear();
    lstSuggestions->clear();
    lstSuggestions->show();
    lblNoSuggestions->hide();
}

void SuggestionsPane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A copy is passed because Show clears fShown while it still needs the rows. With none kept
    // there are no colours to renew.
    if (event->type() == QEvent::PaletteChange && !fShown.empty())
        Show(std::vector<Row>(fShown));
}

// The spans in row.differing must be in ascending order, must not overlap and must lie within
// row.source, as the text is walked once from left to right.
QString SuggestionsPane::RichText(int number, const Row& row) const
{
    const QPalette& colours = palette();
    const QString muted = colours.color(QPalette::Disabled, QPalette::Text).name();
    // A tint of the selection's colour, deep enough to tell from the row, the text legible on it.
    const QColor base = colours.color(QPalette::Base);
    // The tint is worked out from the current palette, and the text colour is then chosen against
    // that tint rather than against the row's base.
    const QColor fill = Contrasting(Mixed(colours.color(QPalette::Highlight), base, 0.35), base);
    const QString mark = u"background-color:%1; color:%2"_s.arg(
        fill.name(), Contrasting(colours.color(QPalette::Text), fill, kTextContrast).name());
    QString source;
    // Marks the end of the text already copied. For "red big fox" with a span at 4 of length 3,
    // "red " is copied plain, "big" is marked, this becomes 7, and " fox" follows after the loop.
    // The spans count characters of the raw text, so each piece is cut first and escaped
    // afterwards.
    qsizetype at = 0;
    for (const TextSpan& span : row.differing) {
        const auto start = qsizetype(span.start);
        const auto length = qsizetype(span.length);
        source += Escaped(row.source.mid(at, start - at));
        source += u"<span style=\"%1\">%2</span>"_s.arg(mark, Escaped(row.source.mid(start, length)));
        at = start + length;
    }
    source += Escaped(row.source.mid(at));
    // Number and score fill the first two places one by one; the remaining four go in together, so
    // a "%5" inside a suggestion's text is left alone. The muted colour serves both places marked
    // %3.
    return QCoreApplication::translate(
               "SuggestionsPane",
               "<b>%1</b>&nbsp;&nbsp;<b>%2&nbsp;%</b>&nbsp;&nbsp;<span style=\"color:%3\">%4</span><br>%5<br>"
               "<span style=\"color:%3\">Эталон:</span> %6")
        .arg(number)
        .arg(row.score)
        .arg(muted, Escaped(row.origin), Escaped(row.translation), source);
}
