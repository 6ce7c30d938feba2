/*
 * Marks misspelled words and odd spaces through QSyntaxHighlighter formats, which leave the text
 * itself alone. A new checker, new colours or a changed switch reruns highlightBlock over the
 * whole document, and there a block's words are checked only if a checker is active and the block
 * lies in the range last given to SetBlocksInView. Each pass notes on the block whether its words
 * were checked, and SetBlocksInView reads the note to redo just the blocks that still need it.
 */
#include "ui/spelling/TMemoHighlighter.h"

#include "ui/spelling/SpellChecker.h"
#include "ui/spelling/SpellWords.h"
#include "ui/views/Contrast.h"

#include <QPalette>

namespace {

// Whether a block's words were checked in its last highlighting, kept with the block so that
// it follows the block as lines are added and removed above it.
class CheckedMark : public QTextBlockUserData {
public:
    explicit CheckedMark(bool checked) : checked(checked) {}
    bool checked;
};

bool IsChecked(const QTextBlock& block)
{
    // The cast relies on the document's blocks carrying no other kind of user data. A block not
    // highlighted yet has none and counts as unchecked.
    const auto* mark = static_cast<const CheckedMark*>(block.userData());
    return mark && mark->checked;
}

// No-break, fixed-width and zero-width spaces: shown spaces draw them as blanks or not at all.
bool IsUnusualSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00A0 || u == 0x202F || (u >= 0x2000 && u <= 0x200B) || u == 0x3000;
}

} // namespace

TMemoHighlighter::TMemoHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    fMisspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
}

void TMemoHighlighter::SetColours(const QPalette& colours)
{
    const QColor base = colours.color(QPalette::Base);
    fMisspelled.setUnderlineColor(Contrasting(Qt::red, base));
    const QColor unusual = Contrasting(QColor(255, 190, 110), base);
    fUnusualSpace.setBackground(unusual);
    // The mark that shows the space is drawn on that colour, not on the base.
    fUnusualSpace.setForeground(Contrasting(colours.color(QPalette::Text), unusual));
    rehighlight();
}

TMemoHighlighter::~TMemoHighlighter() = default;

void TMemoHighlighter::SetChecker(std::unique_ptr<SpellChecker> checker)
{
    fChecker = std::move(checker);
    rehighlight();
}

void TMemoHighlighter::SetChecking(bool checking)
{
    if (checking == fChecking)
        return;
    fChecking = checking;
    rehighlight();
}

SpellChecker* TMemoHighlighter::ActiveChecker() const
{
    return fChecking && fChecker && fChecker->HasDictionaries() ? fChecker.get() : nullptr;
}

void TMemoHighlighter::SetShowSpaces(bool show)
{
    fShowSpaces = show;
    rehighlight();
}

void TMemoHighlighter::SetBlocksInView(int first, int last)
{
    // Stored before any block is redone, because highlightBlock asks InView about this same range.
    fFirstInView = first;
    fLastInView = last;
    if (!ActiveChecker())
        return;
    for (QTextBlock block = document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last; block = block.next()) {
        if (!IsChecked(block))
            rehighlightBlock(block);
    }
}

bool TMemoHighlighter::InView(const QTextBlock& block) const
{
    // The initial range, 0 to -1, holds no block, so nothing is checked until SetBlocksInView has
    // been called.
    return block.blockNumber() >= fFirstInView && block.blockNumber() <= fLastInView;
}

void TMemoHighlighter::highlightBlock(const QString& text)
{
    if (fShowSpaces)
        MarkUnusualSpaces(text);
    const bool check = ActiveChecker() && InView(currentBlock());
    if (check)
        MarkMisspelled(text);
    // Written on every pass, also as false: a pass drops the block's earlier formats, so a block
    // redone out of view has lost its underlines and must be checked again when it scrolls in. The
    // block owns the mark and deletes it.
    if (auto* mark = static_cast<CheckedMark*>(currentBlockUserData()))
        mark->checked = check;
    else
        setCurrentBlockUserData(new CheckedMark(check));
}

void TMemoHighlighter::MarkMisspelled(const QString& text)
{
    for (const WordSpan& span : SpellWords(text)) {
        if (fChecker->IsCorrect(text.mid(span.start, span.length)))
            continue;
        setFormat(int(span.start), int(span.length), fMisspelled);
    }
}

void TMemoHighlighter::MarkUnusualSpaces(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsUnusualSpace(text[i]))
            setFormat(int(i), 1, fUnusualSpace);
    }
}
