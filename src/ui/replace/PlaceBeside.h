// Where a tool window opens so that it hides nothing the user works in: beside its owner where the
// screen has room, else over the owner's side away from the text it works on, and always on the
// screen.
#pragma once

#include <QRect>
#include <QSize>

// The frame rectangle for a window of size (frame included): right of owner, else left of it, else
// below, else above, else over owner left of keepClear; where none fits, as near as the screen
// allows. A window larger than screen is made its size.
QRect PlaceBeside(const QRect& owner, const QRect& keepClear, QSize size, const QRect& screen);
