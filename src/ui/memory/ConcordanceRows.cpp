/*
 * Turns hits into table cells. A hit means something only together with the concordance it came
 * from, so Reset replaces the concordance and empties the hits in one step, and texts are looked
 * up anew when a cell is asked for. Append belongs after a Reset with a concordance; while there
 * are no rows the concordance is not touched and may be null.
 */
#include "ui/memory/ConcordanceRows.h"

#include "ui/views/UiText.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line: CR LF, or a lone CR or LF, as one "↵", which no word touches as a line break does not.
QString OnOneLine(QString text)
{
    // The pair is replaced first, or a CR LF would become two marks: "a\r\nb" gives "a↵b".
    return text.replace(u"\r\n"_s, u"↵"_s).replace(u'\r', u'↵').replace(u'\n', u'↵');
}

QString Whole(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

} // namespace

ConcordanceRows::ConcordanceRows(std::function<QString(const TItem&)> pathOf, QObject* parent)
    : QAbstractTableModel(parent)
    , fPathOf(std::move(pathOf))
{
}

void ConcordanceRows::Reset(std::shared_ptr<const Concordance> concordance)
{
    beginResetModel();
    fConcordance = std::move(concordance);
    fHits.clear();
    endResetModel();
}

void ConcordanceRows::Append(const std::vector<Concordance::Hit>& hits)
{
    // beginInsertRows needs a last row that is not before the first, which an empty batch would
    // give.
    if (hits.empty())
        return;
    const int first = int(fHits.size());
    beginInsertRows({}, first, first + int(hits.size()) - 1);
    fHits.insert(fHits.end(), hits.begin(), hits.end());
    endInsertRows();
}

const TItem* ConcordanceRows::RecordAt(int row) const
{
    // row must be that of a listed hit.
    return fConcordance->Record(fHits[size_t(row)]);
}

int ConcordanceRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fHits.size());
}

int ConcordanceRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString ConcordanceRows::Text(Concordance::Hit hit, int column) const
{
    switch (column) {
    case SourceColumn: return ToQString(fConcordance->Source(hit));
    case TranslationColumn: return ToQString(fConcordance->Translation(hit));
    default: break;
    }
    // Only a hit of the open pair has a record; another is told by its file's name.
    if (const TItem* record = fConcordance->Record(hit))
        return QCoreApplication::translate("ConcordanceRows", "этот файл: ") + fPathOf(*record);
    return QString::fromStdString(fConcordance->FileName(hit));
}

QVariant ConcordanceRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= fHits.size())
        return {};
    const Concordance::Hit hit = fHits[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return OnOneLine(Text(hit, index.column()));
    case Qt::ToolTipRole: return Whole(Text(hit, index.column()));
    case PlacesRole: {
        // No places, so the delegate paints this column plainly.
        if (index.column() == OriginColumn)
            return {};
        // Searched in the shown text, not the stored one, so that the positions fit what is
        // painted: in "a\r\nword" the word starts at 3, in "a↵word" at 2.
        const QString shown = OnOneLine(Text(hit, index.column()));
        QList<int> places;
        for (const TextSpan& place : fConcordance->Pattern().PlacesIn(ToUtf16(shown)))
            places << int(place.start) << int(place.length);
        return QVariant::fromValue(places);
    }
    default: return {};
    }
}

QVariant ConcordanceRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SourceColumn:
        return QCoreApplication::translate("ConcordanceRows", "Эталон");
    case TranslationColumn:
        return QCoreApplication::translate("ConcordanceRows", "Перевод");
    case OriginColumn:
        return QCoreApplication::translate("ConcordanceRows", "Откуда");
    default: return {};
    }
}
