// The concordance's hits as the window lists them, a row each: the source, the translation and
// where it comes from, with the places of the pattern to mark. A text shows on one line, each of
// its line breaks as "↵"; its tooltip shows it whole. A row of the open pair reads its record's
// text as it is now.
#pragma once

#include "model/memory/Concordance.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

class TItem;

class ConcordanceRows : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { SourceColumn, TranslationColumn, OriginColumn, kColumns };
    // The places of the pattern in the shown text: a QList<int> of starts and lengths in turn.
    static constexpr int PlacesRole = Qt::UserRole + 1;

    // pathOf: a record's display path in the open file.
    explicit ConcordanceRows(std::function<QString(const TItem&)> pathOf, QObject* parent = nullptr);

    // The hits of concordance follow; none while it is nullptr.
    void Reset(std::shared_ptr<const Concordance> concordance);
    void Append(const std::vector<Concordance::Hit>& hits);
    // The record a row comes from, nullptr for a memory file's.
    const TItem* RecordAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(Concordance::Hit hit, int column) const;

    std::function<QString(const TItem&)> fPathOf;
    std::shared_ptr<const Concordance> fConcordance;
    std::vector<Concordance::Hit> fHits;
};
