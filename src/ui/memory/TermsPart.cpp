/*
 * Fills a flat list with one row for each translation of each term and turns the activation of a
 * row into a signal. Show stores two numbers on every row, the term's from 1 and the translation's
 * from 0; the handler connected in the constructor reads them back, so the receiver gets a pair
 * and not a row. Show begins with Clear, so rows of an earlier call never remain.
 */
#include "ui/memory/TermsPart.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

enum Column { NumberColumn, TermColumn, TranslationColumn, NoteColumn };

} // namespace

TermsPart::TermsPart(QWidget* parent)
    : QWidget(parent)
    , lblCaption(new QLabel(QCoreApplication::translate("TermsPart", "Термины (Alt+1…9 подставляет)"), this))
    , lblNoTerms(new QLabel(QCoreApplication::translate("TermsPart", "Нет терминов"), this))
    , lstTerms(new QTreeWidget(this))
{
    setObjectName(u"pnlTerms"_s);
    lblCaption->setObjectName(u"lblTermsCaption"_s);
    lblNoTerms->setObjectName(u"lblNoTerms"_s);
    lstTerms->setObjectName(u"lstTerms"_s);
    lstTerms->setAccessibleName(QCoreApplication::translate("TermsPart", "Термины глоссария"));
    lblNoTerms->setEnabled(false);
    lblNoTerms->hide();
    lstTerms->setHeaderLabels(
        {QCoreApplication::translate("TermsPart", "№"), QCoreApplication::translate("TermsPart", "Термин"),
         QCoreApplication::translate("TermsPart", "Перевод"), QCoreApplication::translate("TermsPart", "Примечание")});
    lstTerms->setRootIsDecorated(false);
    lstTerms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstTerms->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstTerms->header()->setStretchLastSection(true);
    // The row's own position does not tell the term, since a term takes as many rows as it has
    // translations; the stored numbers do. No row has children, so index.row() is enough to find
    // the top-level item.
    connect(lstTerms, &QTreeWidget::activated, this, [this](const QModelIndex& index) {
        const QTreeWidgetItem* row = lstTerms->topLevelItem(index.row());
        emit Chosen(row->data(0, NumberRole).toInt(), row->data(0, TranslationRole).toInt());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(lblCaption);
    layout->addWidget(lblNoTerms);
    layout->addWidget(lstTerms, 1);
}

void TermsPart::Show(const std::vector<Term>& terms)
{
    Clear();
    lblNoTerms->setVisible(terms.empty());
    lstTerms->setVisible(!terms.empty());
    int number = 0;
    for (const Term& term : terms) {
        ++number;
        // Terms with 2 and 1 translations give the rows (1, 0), (1, 1) and (2, 0). An empty list
        // of translations would add no row but still use up the term's number.
        for (int translation = 0; translation < term.translations.size(); ++translation) {
            // The term's first row names it; the rows of its other translations only add them.
            const bool first = translation == 0;
            auto* row = new QTreeWidgetItem(lstTerms);
            row->setText(NumberColumn, first ? QString::number(number) : QString());
            row->setText(TermColumn, first ? term.term : QString());
            row->setText(TranslationColumn, term.translations[translation]);
            row->setText(NoteColumn, first ? term.note : QString());
            // Kept in column 0 whichever column is activated, and on the rows whose number cell is
            // blank too.
            row->setData(0, NumberRole, number);
            row->setData(0, TranslationRole, translation);
            // What a screen reader says of the row.
            row->setData(0, Qt::AccessibleTextRole,
                         u"%1. %2: %3. %4"_s.arg(number).arg(term.term, term.translations[translation], term.note));
        }
    }
}

void TermsPart::Clear()
{
    // Leaves an empty list in view and the label hidden; Show sets both again after this call.
    lstTerms->clear();
    lstTerms->show();
    lblNoTerms->hide();
}
