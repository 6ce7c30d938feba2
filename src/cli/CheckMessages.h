// The English words of lexorium-cli check for what a check found, from the checks' table.
#pragma once

#include "model/checks/TextChecks.h"

#include <string>

std::u16string EnglishMessage(const Finding& finding);
