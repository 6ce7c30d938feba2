#include "cli/CheckMessages.h"

#include "cli/TextConversion.h"

std::string EnglishMessage(const Finding& finding)
{
    return ToUtf8(InfoOf(finding.check).english(finding));
}
