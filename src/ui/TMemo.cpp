#include "TMemo.h"

#include <QScopedValueRollback>
#include <QTextBlock>

using namespace Qt::Literals::StringLiterals;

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
        text += block.text();
    }
    return text;
}
