// Enter on a focused button clicks it, as on the platform the editor comes from; Qt's buttons
// take Enter only where a dialog makes them default buttons, which would also change their look.
#pragma once

#include <QObject>

#include <initializer_list>

class QPushButton;

class EnterClicks final : public QObject {
    Q_OBJECT

public:
    EnterClicks(std::initializer_list<QPushButton*> buttons, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
