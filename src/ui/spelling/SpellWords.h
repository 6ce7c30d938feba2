// Where the words a spelling dictionary looks up lie in a line of text.
#pragma once

#include <QList>
#include <QStringView>

#include <optional>

struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const WordSpan&) const = default;
};

// Runs of letters, with the apostrophes and hyphens that join letters inside them; a run that
// holds a digit ("3D", "x86") is a code or a number, not a word, and is left out.
QList<WordSpan> SpellWords(QStringView line);

// The word that position touches (inside it or at either edge), if any.
std::optional<WordSpan> SpellWordAt(QStringView line, qsizetype position);
