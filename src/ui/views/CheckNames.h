// The checks' names as the window shows them, in its language: the title in the settings box and
// a row's description, the short label before what the status line says of a problem.
#pragma once

#include "model/checks/CheckId.h"

#include <QString>

QString CheckTitle(CheckId check);
QString CheckLabel(CheckId check);
