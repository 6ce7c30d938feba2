// Shows work in the background on the window's progress bar: polled, since the bar is the window
// thread's, and only while no operation of the window's own has the bar, which it then keeps.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class BackgroundProgress : public QObject {
    Q_OBJECT

public:
    // done: how much is done, from 0 to 1, or nothing while nothing runs.
    explicit BackgroundProgress(std::function<std::optional<double>()> done, QObject* parent = nullptr);
    ~BackgroundProgress() override;

    // Starts polling; it ends by itself once nothing runs.
    void Start();

private:
    void Poll();
    // Empties the bar if it still shows this work.
    void Release();

    std::function<std::optional<double>()> fDone;
    QTimer fTimer;
    // The position last shown while the bar shows this work.
    std::optional<int> fShown;
};
