#include "ui/window/EnterClicks.h"

#include <QKeyEvent>
#include <QPushButton>

EnterClicks::EnterClicks(std::initializer_list<QPushButton*> buttons, QObject* parent)
    : QObject(parent)
{
    for (QPushButton* button : buttons)
        button->installEventFilter(this);
}

bool EnterClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The number pad's Enter comes with the keypad modifier; any other modifier makes it no click.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    // A held key clicks once, not once per repeat.
    if (!key->isAutoRepeat())
        static_cast<QPushButton*>(watched)->click();
    return true;
}
