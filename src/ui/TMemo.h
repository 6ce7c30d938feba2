// The text area of the text pane: CR LF line breaks in both directions, and a change signal that
// only the user's own edits raise, so that showing a text never writes it back.
#pragma once

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    void Clear();
    // Shows text with each CR LF, lone CR and lone LF as one line break.
    void SetLines(const QString& text);
    // The whole content with CR LF line breaks and none added at the end. A line or paragraph
    // separator in the content is a break the user sees, so it is read as one too.
    QString Lines() const;

signals:
    void UserChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // What a paste or a drop inserts: the plain text only, whatever else the source offers.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool fSettingText = false;
};
