// The two tree icons: 0, a plain sheet; 1, the sheet in a red ring for a search mark.
#pragma once

#include <QIcon>
#include <QObject>

#include <array>

class TImageList : public QObject {
    Q_OBJECT

public:
    explicit TImageList(QObject* parent);

    // The icon shows the same image while its node is selected.
    const QIcon& Icon(int index) const { return fIcons.at(static_cast<size_t>(index)); }

private:
    std::array<QIcon, 2> fIcons;
};
