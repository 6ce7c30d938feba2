#include "ui/checks/CheckTexts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

QString CheckTitle(CheckId check)
{
    return Q(InfoOf(check).title);
}

QString ProblemsText(const std::vector<Finding>& findings)
{
    QStringList problems;
    for (const Finding& finding : findings) {
        const CheckInfo& check = InfoOf(finding.check);
        problems << Q(check.label) + u": "_s + Q(check.detail(finding));
    }
    return problems.join(u"; "_s);
}
