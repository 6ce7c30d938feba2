// The order Tab takes through the window's controls, for parts that come and go beside the
// controls the window always has.
#pragma once

#include <vector>

class QWidget;

// The controls in part that Tab stops at, in the order its layouts place them.
std::vector<QWidget*> TabStopsIn(const QWidget& part);
// Tab goes from each control of order to the next.
void ChainTabStops(const std::vector<QWidget*>& order);
