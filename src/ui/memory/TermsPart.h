// The glossary's part of the suggestions below the edited text: the terms found in the source of
// the record shown, each with its number for Alt+1..9, its translations and its note, or that
// there is none. A term with several translations takes a row for each; a double click or Enter
// on a row asks for that row's translation.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QTreeWidget;

class TermsPart : public QWidget {
    Q_OBJECT

public:
    // What a row holds besides its columns and its accessible text.
    enum Role {
        NumberRole = Qt::UserRole + 1,
        TranslationRole,
    };

    struct Term {
        QString term;
        // At least one.
        QStringList translations;
        QString note;
    };

    explicit TermsPart(QWidget* parent);

    // Empty terms: "Нет терминов".
    void Show(const std::vector<Term>& terms);
    // Nothing at all: no record is looked at.
    void Clear();

signals:
    // The row of the term numbered number (from 1) and of its translation-th translation (from 0)
    // was double-clicked or Enter pressed on it.
    void Chosen(int number, int translation);

private:
    QLabel* lblCaption;
    QLabel* lblNoTerms;
    QTreeWidget* lstTerms;
};
