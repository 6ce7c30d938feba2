// The translation memory's part of the text pane, below the edited text: read-only, a row for each
// suggestion for the record shown (its number for Ctrl+1..5, its score, its translation, where it
// comes from, and the memory's source with the words that differ from the record's source marked),
// or that there is none. A double click or Enter on a row asks for its translation.
#pragma once

#include "model/memory/DifferingWords.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class TermsPart;

class SuggestionsPane : public QWidget {
    Q_OBJECT

public:
    // What a row holds besides its accessible text.
    enum Role {
        ScoreRole = Qt::UserRole + 1,
        TranslationRole,
        OriginRole,
        SourceRole,
        RichTextRole,
    };

    struct Row {
        int score;
        QString translation;
        QString origin;
        QString source;
        // The spans of source to mark.
        std::vector<TextSpan> differing;
    };

    explicit SuggestionsPane(QWidget* parent);

    // Empty rows: "Нет совпадений".
    void Show(const std::vector<Row>& rows);
    // Nothing at all: no record is looked up.
    void Clear();
    // The glossary's terms, listed above the suggestions.
    TermsPart* Terms() const { return pnlTerms; }

signals:
    // The row numbered number (from 1) was double-clicked or Enter pressed on it.
    void Chosen(int number);

protected:
    // The highlight's colours are taken from the palette as the rows are made: a new palette
    // makes them again.
    void changeEvent(QEvent* event) override;

private:
    QString RichText(int number, const Row& row) const;

    std::vector<Row> fShown;
    QLabel* lblCaption;
    QLabel* lblNoSuggestions;
    QListWidget* lstSuggestions;
    TermsPart* pnlTerms;
};
