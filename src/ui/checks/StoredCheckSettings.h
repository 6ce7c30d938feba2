// Which checks run and their limits, kept between sessions in the application's settings.
#pragma once

#include "model/checks/TextChecks.h"

// The defaults when nothing was kept.
CheckSettings ReadCheckSettings();
void WriteCheckSettings(const CheckSettings& settings);
