// The reference part of the text pane, above the editable text: the reference's text of the
// record shown below it, a branch's combined text, or that the reference lacks the record. It is
// read-only and reads the reference tree in place: clear it before that tree changes or goes.
#pragma once

#include <QWidget>

#include <string_view>

class QLabel;
class TCombinedTextView;
class TItem;
class TMemo;

class TReferencePane : public QWidget {
    Q_OBJECT

public:
    explicit TReferencePane(QWidget* parent);

    void ShowText(std::u16string_view text);
    // The combined text of a branch of the reference; false as TCombinedTextView::Show says.
    bool ShowCombined(const TItem& branch);
    void ShowMissing();
    void Clear();

private:
    void SetCaption(const QString& caption);

    QLabel* lblCaption;
    TMemo* memReference;
    TCombinedTextView* txtReference;
};
