// What the text pane marks on its text without changing it: misspelled words, with a wavy
// underline, and, while spaces are shown, the spaces that look like ordinary ones but are not.
//
// Checking runs in the blocks in view only, so that a long text costs no more per key than a
// short one: a syntax highlighter redoes the block typed in at once, through the document's
// own change path, and the blocks scrolled or resized into view are checked as they arrive.
// Extra selections would be recomputed for the whole view on every key instead.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <memory>

class QPalette;
class SpellChecker;

class TMemoHighlighter : public QSyntaxHighlighter {
public:
    explicit TMemoHighlighter(QTextDocument* document);
    ~TMemoHighlighter() override;

    // The marks' colours, made to stand out against the pane's base in colours.
    void SetColours(const QPalette& colours);
    void SetChecker(std::unique_ptr<SpellChecker> checker);
    // Whether the text is to be checked, as far as the pane is concerned.
    void SetChecking(bool checking);
    // The checker while it checks: the pane wants it, and it has dictionaries.
    SpellChecker* ActiveChecker() const;
    void SetShowSpaces(bool show);
    // The numbers of the first and the last block in view; those not checked yet are checked.
    void SetBlocksInView(int first, int last);

protected:
    void highlightBlock(const QString& text) override;

private:
    bool InView(const QTextBlock& block) const;
    void MarkMisspelled(const QString& text);
    void MarkUnusualSpaces(const QString& text);

    std::unique_ptr<SpellChecker> fChecker;
    bool fChecking = false;
    bool fShowSpaces = false;
    int fFirstInView = 0;
    int fLastInView = -1;
    QTextCharFormat fMisspelled;
    QTextCharFormat fUnusualSpace;
};
