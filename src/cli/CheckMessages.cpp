/*
 * Looks up the finding's check and lets its english function word it.
 */
#include "cli/CheckMessages.h"

std::u16string EnglishMessage(const Finding& finding)
{
    return InfoOf(finding.check).english(finding);
}
