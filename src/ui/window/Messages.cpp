/*
 * Shows modal boxes; the three public functions differ only in the icon, caption and buttons they
 * pass to Show(), which blocks until the user answers.
 */
#include "ui/window/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                 const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton preset = QMessageBox::NoButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    // Texts can contain file and record names, which Qt might otherwise take for markup.
    box.setTextFormat(Qt::PlainText);
    // Without a preset the box chooses its default button itself.
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void ShowMessage(QWidget* parent, const QString& caption, const QString& text)
{
    Show(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const QString& caption, const QString& text, DefaultAnswer preset)
{
    // Any result but Yes counts as a refusal, including a box closed without pressing a button.
    return Show(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                preset == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes)
        == QMessageBox::Yes;
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    Show(parent, QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
}
