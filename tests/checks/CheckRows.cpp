/*
 * Holds one row of a check's table against both answers the checker gives. VerifyCheckRow fetches
 * the row's columns, runs the check alone, and compares its flag and its described finding,
 * flattened by Summary, with the row's one line. CheckRowColumns has to be called in the data
 * function first, because the fetches rely on its column names.
 */
#include "CheckRows.h"

#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

std::u16string U16(const QString& text)
{
    return text.toStdU16String();
}

// Zero counts as unset for the numbers, while an empty string in a list still prints: {"", "."}
// gives "found ,.".
QString Summary(const Finding& finding)
{
    QStringList parts;
    const auto list = [](const std::vector<std::u16string>& items) {
        QStringList texts;
        for (const std::u16string& item : items)
            texts << QString::fromStdU16String(item);
        return texts.join(u',');
    };
    if (!finding.found.empty())
        parts << u"found "_s + list(finding.found);
    if (!finding.expected.empty())
        parts << u"expected "_s + list(finding.expected);
    if (finding.line)
        parts << u"line %1"_s.arg(finding.line);
    if (finding.count)
        parts << u"count %1"_s.arg(finding.count);
    if (finding.limit)
        parts << u"limit %1"_s.arg(finding.limit);
    if (finding.reference)
        parts << u"reference %1"_s.arg(finding.reference);
    return parts.join(u"; "_s);
}

void CheckRowColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("finding");
}

void VerifyCheckRow(CheckId check, CheckContext context, const void* record)
{
    QFETCH(QString, text);
    QFETCH(QString, reference);
    QFETCH(QString, finding);
    context.settings.enabled = {};
    context.settings.enabled.Set(check, true);
    const std::u16string ours = U16(text);
    const std::u16string theirs = U16(reference);
    // A null reference means no reference; an empty one is still compared as a text.
    const std::optional<std::u16string_view> compared =
        reference.isNull() ? std::nullopt : std::optional<std::u16string_view>(theirs);

    const bool flagged = CheckText(ours, compared, context, record).Has(check);
    const std::vector<Finding> findings = DescribeText(ours, compared, context, record);

    // An empty finding column still means flagged, with no details to tell.
    QCOMPARE(flagged, finding != u"-"_s);
    QCOMPARE(findings.size(), size_t(flagged ? 1 : 0));
    if (flagged) {
        QCOMPARE(findings[0].check, check);
        QCOMPARE(Summary(findings[0]), finding);
    }
}
