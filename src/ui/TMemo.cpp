#include "TMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>

using namespace Qt::Literals::StringLiterals;

namespace {

bool IsEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Every break a pasted text can carry becomes the one the document splits blocks at.
QString WithParagraphBreaks(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!fSettingText)
            emit UserChanged();
    });
}

void TMemo::Clear()
{
    SetLines(QString());
}

void TMemo::SetLines(const QString& text)
{
    const QScopedValueRollback setting(fSettingText, true);
    // The document breaks a block at CR LF, at a lone CR and at a lone LF alike.
    setPlainText(text);
}

QString TMemo::Lines() const
{
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += u"\r\n"_s;
        // The block's own characters: toPlainText() would turn no-break spaces into blanks.
        QString line = block.text();
        line.replace(QChar::LineSeparator, u"\r\n"_s);
        line.replace(QChar::ParagraphSeparator, u"\r\n"_s);
        text += line;
    }
    return text;
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would insert a line separator and Ctrl+Enter nothing; in the game's texts
    // every break is CR LF, so each Enter makes the same paragraph break.
    if (IsEnterKey(*event) && !isReadOnly()
        && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        textCursor().insertText(u"\n"_s);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion can crash on an X11 clipboard with no owner; nothing to paste is no edit.
    if (!canInsertFromMimeData(source))
        return;
    const QString text = WithParagraphBreaks(source->text());
    if (text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}
