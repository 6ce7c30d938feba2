// The concordance over a small real pair and a memory file: what a query finds where, letter case
// and whole words, the places marked, the pair searched in slices and the files in batches that a
// cancel stops.
#include "model/memory/Concordance.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Record {
    std::u16string name;
    std::u16string text;
};

// A flat tree: the records are direct children of an unnamed root, in the order given, and hits
// are expected in that same order.
std::unique_ptr<TItem> Tree(const std::vector<Record>& records)
{
    auto root = std::make_unique<TItem>();
    for (const Record& record : records) {
        TItem* child = root->AddChild();
        child->FName = record.name;
        child->FText = record.text;
    }
    return root;
}

// Wraps units in a memory file with a fixed name and English to Russian as its languages. The
// units are moved in, so a caller's list is not to be used afterwards.
std::shared_ptr<const MemoryFile> File(std::vector<TmxUnit> units)
{
    return std::make_shared<const MemoryFile>(MemoryFile{"old.tmx", TmxDocument{"en", "ru", std::move(units)}, {}});
}

// Sources in English, translations in Russian; Still is untranslated (its text is the source).
struct Pair {
    // The order of these members matters: they are initialised from top to bottom, and the match
    // and the units below are built from the two trees. Destruction runs the other way, so the
    // trees go last.
    std::unique_ptr<TItem> reference = Tree({
        {u"Cat", u"The old cat sleeps."},
        {u"Cats", u"Two cats\r\nand a catalogue."},
        {u"Hedgehog", u"A hedgehog."},
        {u"Year", u"Year 1917."},
        {u"Still", u"The cat is still here."},
    });
    std::unique_ptr<TItem> edited = Tree({
        {u"Cat", u"Старый кот спит."},
        {u"Cats", u"Два кота\r\nи каталог."},
        {u"Hedgehog", u"ЁЖИК."},
        {u"Year", u"Год 1917-й."},
        {u"Still", u"The cat is still here."},
    });
    ReferenceMatch match{*edited, *reference};
    // Built once per Pair. Tests may still change the edited tree's texts afterwards, and a search
    // is expected to see them.
    std::shared_ptr<const PairUnits> units = std::make_shared<PairUnits>(*edited, match);
    std::shared_ptr<const MemoryFile> file = File({
        {u"An old cat.", u"Старый кот."},
        {u"Fir-tree", u"ёлка"},
        {u"A dog", u"собака"},
    });
};

// Gives the item itself, not a copy, and changeable even through a const root, since the children
// are held as pointers. A wrong name aborts the run: it is a mistake in the test, and there is no
// item to return.
TItem& Child(const TItem& root, std::u16string_view name)
{
    for (TItem* child : root.Children()) {
        if (child->FName == name)
            return *child;
    }
    qFatal("no record of that name");
}

// The hits as "Record" for the pair's, "#unit" for the file's, in the order found.
QStringList HitNames(const Concordance& concordance, const std::vector<Concordance::Hit>& hits)
{
    QStringList names;
    for (const Concordance::Hit& hit : hits) {
        // A null record tells a file's hit from the pair's. Such a hit is named by its unit's
        // index in the file, counted from 0.
        names << (concordance.Record(hit) ? QString::fromStdU16String(std::u16string(concordance.Record(hit)->FName))
                                          : u"#"_qs + QString::number(hit.unit));
    }
    return names;
}

// Pair hits come before file hits in the result, so expected lists are written in that order.
// SearchPair returns the position it reached, and reaching the pair's size means nothing was left
// out. The files are searched only after that.
std::vector<Concordance::Hit> Everything(const Concordance& concordance)
{
    std::vector<Concordance::Hit> hits;
    std::atomic<bool> cancel = false;
    const bool whole = concordance.SearchPair(0, concordance.PairSize(), hits) == concordance.PairSize()
        && concordance.SearchFiles(cancel, [&hits](std::vector<Concordance::Hit> batch) {
               hits.insert(hits.end(), batch.begin(), batch.end());
           });
    // Aborts instead of failing the test, since a comparison macro can't return from a function
    // that has a value to give.
    if (!whole)
        qFatal("a search never cancelled stopped short");
    return hits;
}

} // namespace

// Every test makes its own data, so edits to a tree in one can't change what another finds.
class TestConcordance : public QObject {
    Q_OBJECT

private slots:
    void findsInSourcesAndTranslations_data();
    void findsInSourcesAndTranslations();
    void marksEveryPlace_data();
    void marksEveryPlace();
    void theHitGivesSourceTranslationAndOrigin();
    void anEditIsFoundAtTheNextSearch();
    void slicesOfThePairAddUpToTheWhole();
    void filesComeInBatchesUntilCancelled();
};

void TestConcordance::findsInSourcesAndTranslations_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QStringList>("found");

    // Parts of words count unless whole words are asked for; an untranslated record never counts.
    QTest::newRow("english part") << u"CAT"_qs << false << QStringList{u"Cat"_qs, u"Cats"_qs, u"#0"_qs};
    // Cats is gone from the result: it has cats and catalogue but no cat on its own. No word forms
    // are tried here, unlike the search for glossary terms.
    QTest::newRow("english whole") << u"cat"_qs << true << QStringList{u"Cat"_qs, u"#0"_qs};
    QTest::newRow("russian part") << u"КОТ"_qs << false << QStringList{u"Cat"_qs, u"Cats"_qs, u"#0"_qs};
    QTest::newRow("russian whole") << u"кот"_qs << true << QStringList{u"Cat"_qs, u"#0"_qs};
    // Ё and ё are one letter in any case, and neither is Е.
    QTest::newRow("yo lower") << u"ёжик"_qs << false << QStringList{u"Hedgehog"_qs};
    // Whole words and letter case work together: the capital in the query finds ёлка in the second
    // unit.
    QTest::newRow("yo upper") << u"Ёлка"_qs << true << QStringList{u"#1"_qs};
    QTest::newRow("ye is not yo") << u"ежик"_qs << false << QStringList{};
    QTest::newRow("phrase") << u"old cat"_qs << true << QStringList{u"Cat"_qs, u"#0"_qs};
    QTest::newRow("phrase in translation") << u"старый КОТ"_qs << false << QStringList{u"Cat"_qs, u"#0"_qs};
    // A query of several words is one run of text, not a set of words to be found in any order.
    QTest::newRow("phrase out of order") << u"cat old"_qs << false << QStringList{};
    // A number is a word: 19 is inside 1917, and 1917 stands apart from its hyphen.
    QTest::newRow("digits part") << u"19"_qs << false << QStringList{u"Year"_qs};
    // With whole words asked for, the digits on both sides of a match count as part of the word,
    // so 19 inside 1917 is refused.
    QTest::newRow("digits whole") << u"19"_qs << true << QStringList{};
    QTest::newRow("number whole") << u"1917"_qs << true << QStringList{u"Year"_qs};
    // A query ending in a mark may be followed by anything.
    QTest::newRow("mark at the end") << u"кот."_qs << true << QStringList{u"#0"_qs};
    // The hyphen is part of the query and is matched as it stands; the word boundaries are checked
    // only at its two ends.
    QTest::newRow("hyphenated") << u"fir-tree"_qs << true << QStringList{u"#1"_qs};
    QTest::newRow("nowhere") << u"кошка"_qs << false << QStringList{};
    // An empty query finds nothing, where a plain substring search would match every text.
    QTest::newRow("empty") << QString() << false << QStringList{};
}

void TestConcordance::findsInSourcesAndTranslations()
{
    QFETCH(QString, query);
    QFETCH(bool, wholeWords);
    QFETCH(QStringList, found);
    Pair pair;
    // Both sources are searched at once, so one row checks the pair and the file, and the order
    // between them.
    const Concordance concordance(ConcordancePattern(query.toStdU16String(), wholeWords), pair.units, {pair.file});
    QCOMPARE(HitNames(concordance, Everything(concordance)), found);
}

void TestConcordance::marksEveryPlace_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QString>("text");
    // Starts and lengths in turn, in one flat list: {0, 3, 6, 3} means three characters at 0 and
    // three at 6.
    QTest::addColumn<QList<int>>("places");

    QTest::newRow("each apart") << u"кот"_qs << false << u"Кот и КОТ"_qs << QList<int>{0, 3, 6, 3};
    // The first three letters match but ё follows them, so that place is refused and the search
    // goes on to the word at 7.
    QTest::newRow("whole words skip parts") << u"кот"_qs << true << u"котёл, кот"_qs << QList<int>{7, 3};
    // The search resumes after the end of a match, giving 0 and 2; the match that starts at 1
    // would overlap and is left out.
    QTest::newRow("overlaps once") << u"аа"_qs << false << u"аааа"_qs << QList<int>{0, 2, 2, 2};
    // The start and the end of the text are word boundaries too, so one-letter words there are
    // found.
    QTest::newRow("at both ends") << u"ё"_qs << true << u"Ё и ё"_qs << QList<int>{0, 1, 4, 1};
    // A space in the query stands for a space only. A line break doesn't match it.
    QTest::newRow("across a break never") << u"a b"_qs << false << u"a\r\nb"_qs << QList<int>{};
}

void TestConcordance::marksEveryPlace()
{
    QFETCH(QString, query);
    QFETCH(bool, wholeWords);
    QFETCH(QString, text);
    QFETCH(QList<int>, places);
    QList<int> marked;
    for (const TextSpan& place : ConcordancePattern(query.toStdU16String(), wholeWords).PlacesIn(text.toStdU16String()))
        marked << int(place.start) << int(place.length);
    QCOMPARE(marked, places);
}

void TestConcordance::theHitGivesSourceTranslationAndOrigin()
{
    Pair pair;
    const Concordance concordance(ConcordancePattern(u"old", true), pair.units, {pair.file});
    const std::vector<Concordance::Hit> hits = Everything(concordance);
    QCOMPARE(hits.size(), size_t(2));
    QCOMPARE(concordance.Source(hits[0]), u"The old cat sleeps.");
    QCOMPARE(concordance.Translation(hits[0]), u"Старый кот спит.");
    // Compared by address: the hit leads to the item in the edited tree, not to the reference's
    // record or a copy.
    QCOMPARE(concordance.Record(hits[0]), &Child(*pair.edited, u"Cat"));
    QCOMPARE(concordance.Source(hits[1]), u"An old cat.");
    QCOMPARE(concordance.Translation(hits[1]), u"Старый кот.");
    // A hit from a file has no record in the tree, so callers must expect null here and ask for
    // the file's name instead.
    QCOMPARE(concordance.Record(hits[1]), nullptr);
    QCOMPARE(concordance.FileName(hits[1]), std::string("old.tmx"));
}

void TestConcordance::anEditIsFoundAtTheNextSearch()
{
    Pair pair;
    // The edits come after the match and the units were built, and neither is told of them.
    // Whether a record is translated must therefore be judged from the texts at the time of the
    // search.
    Child(*pair.edited, u"Still").FText = u"Кот всё ещё здесь.";
    Child(*pair.edited, u"Cat").FText = u"The old cat sleeps.";
    const Concordance concordance(ConcordancePattern(u"кот", true), pair.units, {});
    // Still is translated now; Cat, its text put back to the source, is not.
    QCOMPARE(HitNames(concordance, Everything(concordance)), QStringList{u"Still"_qs});
}

void TestConcordance::slicesOfThePairAddUpToTheWhole()
{
    Pair pair;
    // A single Latin letter that occurs in all five English sources, so only the state of the
    // records decides what is found.
    const Concordance concordance(ConcordancePattern(u"a", false), pair.units, {});
    std::vector<Concordance::Hit> whole;
    concordance.SearchPair(0, concordance.PairSize(), whole);
    for (const uint32_t slice : {1u, 2u, 3u}) {
        std::vector<Concordance::Hit> sliced;
        // Each call continues from the position the last one returned and adds to the same list.
        // The loop ends only because that position moves forward and stops at the pair's size,
        // even when the last slice would reach beyond it.
        for (uint32_t next = 0; next < concordance.PairSize();)
            next = concordance.SearchPair(next, slice, sliced);
        // Equal in order as well as in content, so a slice's edge neither drops nor repeats a hit.
        QCOMPARE(sliced, whole);
    }
    // Four of the five records: Still has the letter in its source but is untranslated.
    QCOMPARE(whole.size(), size_t(4));
    // Past the end there is nothing more.
    QCOMPARE(concordance.SearchPair(concordance.PairSize(), 10, whole), concordance.PairSize());
}

void TestConcordance::filesComeInBatchesUntilCancelled()
{
    // Two and a half batches of units, every other one a hit.
    std::vector<TmxUnit> units;
    // Multiplied before it is divided; 5 / 2 on its own would be 2 and lose the half batch.
    for (uint32_t unit = 0; unit < Concordance::kBatchUnits * 5 / 2; ++unit)
        units.push_back({unit % 2 ? u"cat" : u"dog", u"зверь"});
    const std::shared_ptr<const MemoryFile> file = File(std::move(units));
    // Searches files with no pair at all, and the same file twice, so that hits are told apart by
    // the file's index and not by its content.
    const Concordance concordance(ConcordancePattern(u"cat", true), nullptr, {file, file});

    std::atomic<bool> cancel = false;
    std::vector<size_t> batches;
    uint32_t expected = 1;
    // Numbers the units through both files and expects 1, 3, 5 and so on, which shows that no hit
    // is lost, repeated or out of order, even from one file to the next. A comparison that fails
    // in here leaves only this callback, not the test, and the search goes on.
    QVERIFY(concordance.SearchFiles(cancel, [&](std::vector<Concordance::Hit> batch) {
        for (const Concordance::Hit& hit : batch) {
            QCOMPARE(hit.memory * Concordance::kBatchUnits * 5 / 2 + hit.unit, expected);
            expected += 2;
        }
        batches.push_back(batch.size());
    }));
    // Two files of two and a half batches come as five, not six: the third batch takes its first
    // half from the end of one file and its second half from the start of the next.
    QCOMPARE(batches.size(), size_t(5));
    // The last hit is the last unit of the second file, kBatchUnits * 5 - 1, and the step of two
    // after it leaves this value.
    QCOMPARE(expected, Concordance::kBatchUnits * 5 + 1);

    // Cancelled from the first batch on, no other comes.
    batches.clear();
    // The flag is set while the first batch is being handed over. That batch is complete, and the
    // search must stop before the second and return false.
    QVERIFY(!concordance.SearchFiles(cancel, [&](std::vector<Concordance::Hit> batch) {
        batches.push_back(batch.size());
        cancel = true;
    }));
    // A batch is measured in units searched, not in hits: half of its units match, so it holds
    // half as many hits.
    QCOMPARE(batches, std::vector<size_t>{Concordance::kBatchUnits / 2});
    // The flag is still set, so a search that starts cancelled must return false without calling
    // back even once.
    QVERIFY(!concordance.SearchFiles(cancel, [&](std::vector<Concordance::Hit>) { QFAIL("a cancelled search found"); }));
}

QTEST_MAIN(TestConcordance)
#include "tst_concordance.moc"
