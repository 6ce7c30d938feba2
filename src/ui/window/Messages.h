// The application's modal message boxes: the program's own messages and the error box.
#pragma once

class QString;
class QWidget;

// Caption, text, no icon, OK.
void ShowMessage(QWidget* parent, const QString& caption, const QString& text);
// The button Enter presses in a question.
enum class DefaultAnswer { Yes, No };

// Caption, text, no icon, Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& caption, const QString& text,
              DefaultAnswer preset = DefaultAnswer::Yes);
// An error that ended a command: the application's title as caption, an error icon, OK.
void ShowErrorBox(QWidget* parent, const QString& text);
