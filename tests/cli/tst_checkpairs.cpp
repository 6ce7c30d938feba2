// lexorium-cli check on the hand-made translation pairs of tests/checks/pairs: every planted fault
// whose check this build has is found by that check, and the clean records raise no more flags
// than the manifest's goal allows. A fault whose check is not built yet, or that awaits a change
// of a check, is left out; bench/check-pairs prints the figures of both, and pofilter's.
#include "TemporaryFolderTest.h"
#include "CliRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDir kPairs(QStringLiteral(LEXORIUM_PAIRS));

struct Finding {
    QString path;
    QString check;
    QString message;
};

QJsonObject ReadJson(const QString& path)
{
    return QJsonDocument::fromJson(ReadFile(path)).object();
}

QJsonObject Manifest()
{
    return ReadJson(kPairs.filePath(u"manifest.json"_s));
}

QJsonObject Pair(const QString& name)
{
    for (const QJsonValue pair : Manifest()[u"pairs"_s].toArray()) {
        if (pair[u"name"_s].toString() == name)
            return pair.toObject();
    }
    return {};
}

// The paths of the records with a text, as check prints them.
QSet<QString> RecordsWithText(const QString& json)
{
    QSet<QString> paths;
    QStringList names;
    for (const QJsonValue record : ReadJson(json)[u"records"_s].toArray()) {
        names.resize(record[u"depth"_s].toInt() - 1);
        names.append(record[u"name"_s].toString());
        if (!record[u"text"_s].toString().isEmpty())
            paths.insert(names.join(u" / "_s));
    }
    return paths;
}

QString Listed(const QStringList& lines)
{
    return u"\n"_s + lines.join(u'\n');
}

} // namespace

class TestCheckPairs : public TemporaryFolderTest {
    Q_OBJECT

    QJsonObject fPair;
    QString fFile;
    QString fReference;
    QSet<QString> fKnown;

    QString Built(const QString& name, const QString& json)
    {
        const QString path = Folder().filePath(name);
        const Run run = Cli({u"build"_s, kPairs.filePath(json), u"-o"_s, path});
        return run.exitCode == 0 ? path : QString();
    }

    // This build's checks among those the pair names: an unknown one is refused as a usage error.
    QSet<QString> KnownChecks() const
    {
        QSet<QString> names;
        for (const QJsonValue fault : fPair[u"faults"_s].toArray())
            names.insert(fault[u"check"_s].toString());
        for (const QString& check : fPair[u"needs"_s].toObject().keys())
            names.insert(check);
        QSet<QString> known;
        for (const QString& name : std::as_const(names)) {
            const Run run = Cli({u"check"_s, fFile, u"--only"_s, name});
            if (run.exitCode != 1 || !run.err.contains(u"unknown check"_s))
                known.insert(name);
        }
        return known;
    }

    // The default checks, with the options the known ones need; extra as given.
    QList<Finding> Check(const QStringList& extra = {}) const
    {
        QStringList options{u"check"_s, fFile, u"--reference"_s, fReference, u"--format"_s, u"json"_s};
        const QJsonObject needs = fPair[u"needs"_s].toObject();
        for (auto need = needs.begin(); need != needs.end(); ++need) {
            if (!fKnown.contains(need.key()))
                continue;
            for (const QJsonValue argument : need.value().toArray()) {
                const QString text = argument.toString();
                options << (text.startsWith(u"--"_s) ? text : kPairs.filePath(text));
            }
        }
        const Run run = Cli(options + extra);
        if (run.exitCode != 0)
            qWarning().noquote() << run.err;
        QList<Finding> findings;
        for (const QJsonValue finding : QJsonDocument::fromJson(run.out.toUtf8()).array())
            findings.append({finding[u"path"_s].toString(), finding[u"check"_s].toString(),
                             finding[u"message"_s].toString()});
        return findings;
    }

    void pairs_data()
    {
        QTest::addColumn<QString>("pair");
        for (const QJsonValue pair : Manifest()[u"pairs"_s].toArray())
            QTest::newRow(qPrintable(pair[u"name"_s].toString())) << pair[u"name"_s].toString();
    }

    bool LoadPair()
    {
        QFETCH(QString, pair);
        fPair = Pair(pair);
        fFile = Built(u"translation.dat"_s, fPair[u"translation"_s].toString());
        fReference = Built(u"reference.dat"_s, fPair[u"reference"_s].toString());
        if (fFile.isEmpty() || fReference.isEmpty())
            return false;
        fKnown = KnownChecks();
        return true;
    }

private slots:
    void findsEveryPlantedFaultItsChecksKnow_data() { pairs_data(); }

    // A check off by default ("alone") is run by itself for its faults.
    void findsEveryPlantedFaultItsChecksKnow()
    {
        QVERIFY(LoadPair());
        const QSet<QString> records = RecordsWithText(kPairs.filePath(fPair[u"reference"_s].toString()));
        QSet<QString> flagged;
        const auto flag = [&](const QList<Finding>& findings) {
            for (const Finding& finding : findings)
                flagged.insert(finding.path + u": "_s + finding.check);
        };
        flag(Check());
        QStringList missed;
        QStringList strays;
        for (const QJsonValue fault : fPair[u"faults"_s].toArray()) {
            const QString path = fault[u"path"_s].toString();
            const QString check = fault[u"check"_s].toString();
            // A path the reference lacks would pass as waiting until the check comes, and fail then.
            QJsonArray named = fault[u"partners"_s].toArray();
            named.append(path);
            for (const QJsonValue record : std::as_const(named)) {
                if (!records.contains(record.toString()))
                    strays << record.toString();
            }
            if (!fKnown.contains(check) || fault[u"awaits"_s].isString())
                continue;
            if (fault[u"alone"_s].toBool())
                flag(Check({u"--only"_s, check}));
            if (!flagged.contains(path + u": "_s + check))
                missed << path + u": "_s + check;
        }
        QVERIFY2(strays.isEmpty(), qPrintable(u"not records of the reference:"_s + Listed(strays)));
        QVERIFY2(missed.isEmpty(), qPrintable(u"planted faults missed:"_s + Listed(missed)));
    }

    void cleanRecordsRaiseFewFlags_data() { pairs_data(); }

    // A record that rightly shares a translation with an inconsistent one is flagged with it.
    void cleanRecordsRaiseFewFlags()
    {
        QVERIFY(LoadPair());
        QSet<QString> clean = RecordsWithText(kPairs.filePath(fPair[u"reference"_s].toString()));
        QSet<QString> partners;
        for (const QJsonValue fault : fPair[u"faults"_s].toArray()) {
            clean.remove(fault[u"path"_s].toString());
            for (const QJsonValue partner : fault[u"partners"_s].toArray())
                partners.insert(partner.toString());
        }
        QStringList alarms;
        for (const Finding& finding : Check()) {
            if (clean.contains(finding.path) && !(finding.check == u"inconsistent"_s && partners.contains(finding.path)))
                alarms << finding.path + u": "_s + finding.check + u": "_s + finding.message;
        }
        const int recordsPerFlag = Manifest()[u"goal"_s][u"cleanRecordsPerFlag"_s].toInt();
        QVERIFY(recordsPerFlag > 0);
        QVERIFY2(alarms.size() * recordsPerFlag <= clean.size(),
                 qPrintable(u"%1 flags on %2 clean records:"_s.arg(alarms.size()).arg(clean.size()) + Listed(alarms)));
    }
};

QTEST_GUILESS_MAIN(TestCheckPairs)
#include "tst_checkpairs.moc"
