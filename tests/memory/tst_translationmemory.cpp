// The translation memory over small real trees: the near look-up against a linear scan, the
// pair's units, and the suggestions and identical sources as the records' texts change.
#include "model/memory/MatchScore.h"
#include "model/memory/MemoryIndex.h"
#include "model/memory/PairUnits.h"
#include "model/memory/TranslationMemory.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One child of a test tree. The same name in the reference and the edited tree stands for the same
// record.
struct Record {
    std::u16string name;
    std::u16string text;
};

// Builds a flat tree: each record becomes a direct child of an unnamed root, in the order given.
// The caller owns the root and must keep it while it uses the children.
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

// Gives a changeable record even from a const root, which lets the tests edit texts in place. With
// repeated names the first one is returned.
TItem& Named(const TItem& root, std::u16string_view name)
{
    for (TItem* child : root.Children()) {
        if (child->FName == name)
            return *child;
    }
    // qFatal ends the program, so a misspelt name stops the run here and no reference has to be
    // returned.
    qFatal("no record of that name");
}

// Texts as a game's are: sentences from a few hundred words, many of them edits of one another.
class TextMaker {
public:
    // The word list is drawn first, from the same generator that later makes sentences and edits.
    // One more or one fewer Pick anywhere shifts all the texts that follow.
    explicit TextMaker(uint32_t seed) : fRandom(seed)
    {
        const std::u16string syllables = u"кораблвзетнпимдсуфхжщ";
        for (int i = 0; i < 300; ++i) {
            std::u16string word;
            for (int length = Pick(2, 9); length > 0; --length)
                word += syllables[size_t(Pick(0, int(syllables.size()) - 1))];
            fWords.push_back(word);
        }
    }

    // Both ends are included, and low must not exceed high. Callers that index a text therefore
    // pass its size less one and need it not to be empty.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(fRandom); }

    std::u16string Sentence()
    {
        std::u16string text;
        for (int words = Pick(1, 14); words > 0; --words) {
            text += fWords[size_t(Pick(0, int(fWords.size()) - 1))];
            // The separator follows its word: a comma and space about one time in nine, otherwise
            // a space, and a full stop after the last word.
            text += words > 1 ? (Pick(0, 8) == 0 ? u", " : u" ") : u".";
        }
        // About one sentence in four gets a digit, the heaviest unit in the score. There is at
        // least one word and its stop, so the range for the position is never empty.
        if (Pick(0, 3) == 0)
            text.insert(size_t(Pick(0, int(text.size()) - 1)), std::u16string(1, char16_t(u'0' + Pick(0, 9))));
        return text;
    }

    // A letter, digit or punctuation mark changed, a word added or removed, or the case changed.
    std::u16string Edited(std::u16string text)
    {
        // Repeated edits can erase a short text completely. Without this case the Pick below would
        // be asked for a range from 0 to -1.
        if (text.empty())
            return u"а";
        const size_t at = size_t(Pick(0, int(text.size()) - 1));
        switch (Pick(0, 4)) {
        case 0: text[at] = u"абв1!"[Pick(0, 4)]; break;
        case 1: text.insert(at, fWords[size_t(Pick(0, int(fWords.size()) - 1))] + u" "); break;
        // May ask for more units than are left after at. erase then stops at the end of the text.
        case 2: text.erase(at, size_t(Pick(1, 6))); break;
        // Changes nothing on a space, a mark or a capital, so an edited text can equal the one it
        // came from and the sources hold duplicates.
        case 3: text[at] = QChar(text[at]).toUpper().unicode(); break;
        default: text += u"\r\nещё"; break;
        }
        return text;
    }

private:
    std::mt19937 fRandom;
    std::vector<std::u16string> fWords;
};

// Every unit's score of at least least, by a scan of them all.
std::vector<MemoryIndex::Hit> Scan(const std::vector<std::u16string>& sources, std::u16string_view source, int least)
{
    std::vector<MemoryIndex::Hit> hits;
    for (uint32_t unit = 0; unit < sources.size(); ++unit) {
        // Identical sources are left out because Near is compared with this list, while the test
        // checks them through Exact.
        if (sources[unit] == source)
            continue;
        if (const auto score = MatchScoreAtLeast(source, sources[unit], least))
            hits.push_back({unit, *score});
    }
    // The stable sort leaves equal scores in ascending unit order. Near must break ties in the
    // same way, or a limit that cuts through a tie would keep other units.
    std::stable_sort(hits.begin(), hits.end(), [](auto a, auto b) { return a.score > b.score; });
    return hits;
}

// Expects hits sorted from the highest score down, so cutting the tail drops the lowest ones.
std::vector<MemoryIndex::Hit> Best(std::vector<MemoryIndex::Hit> hits, int threshold, size_t limit)
{
    std::erase_if(hits, [threshold](auto hit) { return hit.score < threshold; });
    // The smaller of the two sizes is needed, as resize would otherwise fill a short list up with
    // made-up hits.
    hits.resize(std::min(hits.size(), limit));
    return hits;
}

// Writes each hit as unit:score, so that a failed comparison shows which units differ and in what
// order.
QString Listed(const std::vector<MemoryIndex::Hit>& hits)
{
    QStringList listed;
    for (const MemoryIndex::Hit& hit : hits)
        listed << QStringLiteral("%1:%2").arg(hit.unit).arg(hit.score);
    return listed.join(u' ');
}

// A pair as a translator meets it: the reference's English, the edited tree's Russian or still the
// English. Every record of "Open the door." but one is translated, two of them alike.
struct Pair {
    std::unique_ptr<TItem> reference = Tree({
        {u"A", u"Open the door."},
        {u"B", u"Open the door."},
        {u"C", u"Open the doors."},
        {u"D", u"Open the door!"},
        {u"E", u"Open the door."},
        {u"F", u"Open the door."},
        {u"G", u"Open the door."},
        {u"H", u"Close the window."},
        {u"Empty", u""},
    });
    std::unique_ptr<TItem> edited = Tree({
        {u"A", u"Открой дверь."},
        {u"B", u"Откройте дверь."},
        {u"C", u"Open the doors."},
        {u"D", u""},
        {u"E", u"Open the door."},
        {u"F", u"Открой дверь."},
        {u"G", u""},
        {u"H", u"Закрой окно."},
        {u"Empty", u"Пусто"},
        {u"OnlyOurs", u"Наше"},
    });
    // Members are initialised in the order they are declared: the match needs both trees, and the
    // units need the edited tree and the match. Moving one of these lines up would use a member
    // before it exists.
    ReferenceMatch match{*edited, *reference};
    std::shared_ptr<const PairUnits> units = std::make_shared<PairUnits>(*edited, match);
    TranslationMemory memory;

    explicit Pair(bool indexed = true)
    {
        // The index is built over the sources in the order of the units, so a unit number found in
        // it is also valid in units. Passing no index puts the memory in the state it has while
        // one is still being built.
        memory.SetPair(units, indexed ? std::make_shared<const MemoryIndex>(*MemoryIndex::Build(units->Sources()))
                                      : nullptr);
    }

    TItem& operator[](std::u16string_view name) const { return Named(*edited, name); }

    // The two steps in a row: Look finds the units whose sources are near enough, and Resolve
    // turns them into suggestions from the records' present texts, leaving out the selected
    // record.
    std::vector<Suggestion> Suggest(std::u16string_view source, const TItem* selected) const
    {
        return memory.Resolve(memory.Look(source, TranslationMemory::kDefaultThreshold), selected);
    }
};

std::shared_ptr<const MemoryFile> File(std::string name, std::vector<TmxUnit> units)
{
    std::vector<std::u16string_view> sources;
    TmxDocument document{"en", "ru", std::move(units)};
    auto file = std::make_shared<MemoryFile>(MemoryFile{std::move(name), std::move(document), {}});
    // The views are taken from the units already inside the file, so they point at strings that
    // live as long as the file and not at the parameter that was moved from.
    for (const TmxUnit& unit : file->document.units)
        sources.push_back(unit.source);
    file->index = *MemoryIndex::Build(std::move(sources));
    return file;
}

QString Shown(const std::vector<Suggestion>& suggestions)
{
    QStringList shown;
    for (const Suggestion& suggestion : suggestions) {
        // A suggestion from the pair has a record and is shown by its name. One from a memory file
        // has none and is shown by the file's name.
        const QString from = suggestion.record ? QString::fromStdU16String(std::u16string(suggestion.record->FName))
                                               : QString::fromStdString(suggestion.file);
        // The name and the translation go in with a single arg call, so a percent sign and digit
        // inside the name cannot be taken for the next placeholder.
        shown << QStringLiteral("%1 %2 %3").arg(suggestion.score).arg(from, QString::fromStdU16String(suggestion.translation));
    }
    return shown.join(u" | ");
}

} // namespace

// The index is checked first, against plain scans of generated texts. The later tests use the
// small pair above and mostly compare whole lists as one string, so order, scores and dropped
// repeats are checked together.
class TestTranslationMemory : public QObject {
    Q_OBJECT

private slots:
    void nearFindsWhatALinearScanFinds()
    {
        TextMaker maker(20261216);
        std::vector<std::u16string> sources;
        while (sources.size() < 4000) {
            std::u16string text = maker.Sentence();
            // Each copy is an edit of the one before, so a sentence leaves a chain of up to four
            // sources that drift apart. That gives the queries near neighbours at several scores.
            for (int copies = maker.Pick(0, 4); copies > 0; --copies) {
                sources.push_back(text);
                text = maker.Edited(text);
            }
        }
        // The views point into sources, which must not grow or change from here on.
        const std::vector<std::u16string_view> views(sources.begin(), sources.end());
        const std::optional<MemoryIndex> index = MemoryIndex::Build(views);
        QVERIFY(index);
        QCOMPARE(index->Size(), uint32_t(sources.size()));
        for (int query = 0; query < 100; ++query) {
            const std::u16string& known = sources[size_t(maker.Pick(0, int(sources.size()) - 1))];
            // Odd queries ask for a text that is surely in the index, so Exact has something to
            // find. Even ones ask for an edit of it, which may or may not be there.
            const std::u16string source = query % 2 ? known : maker.Edited(known);
            // One scan at the lowest threshold serves all three, since Best only has to drop the
            // hits below the higher ones.
            const auto scanned = Scan(sources, source, 50);
            for (int threshold : {50, 70, 90}) {
                const auto near = index->Near(source, threshold, 20);
                const auto expected = Best(scanned, threshold, 20);
                QVERIFY2(Listed(near) == Listed(expected),
                         qPrintable(QStringLiteral("at %1: %2\nlinear: %3").arg(threshold).arg(Listed(near), Listed(expected))));
            }
            std::vector<uint32_t> exact;
            for (uint32_t unit = 0; unit < sources.size(); ++unit) {
                if (sources[unit] == source)
                    exact.push_back(unit);
            }
            QVERIFY(index->Exact(source) == exact);
        }
    }

    void buildStopsWhenCancelled()
    {
        const std::atomic<bool> cancel = true;
        // The flag is set before the build starts, and the result must be empty rather than an
        // index of part of the texts.
        QVERIFY(!MemoryIndex::Build({u"a", u"b"}, &cancel));
        const std::atomic<bool> going = false;
        QVERIFY(MemoryIndex::Build({u"a", u"b"}, &going));
    }

    void unitsAreTheRecordsWithAReferenceText()
    {
        const Pair pair;
        // Nine records in the reference less the one with an empty text. The edited tree's own
        // extra record has no counterpart, and the root is no record, so neither has a unit.
        QCOMPARE(pair.units->Size(), uint32_t(8));
        QVERIFY(!pair.units->UnitOf(pair[u"Empty"]));
        QVERIFY(!pair.units->UnitOf(pair[u"OnlyOurs"]));
        QVERIFY(!pair.units->UnitOf(*pair.edited));
        const uint32_t c = *pair.units->UnitOf(pair[u"C"]);
        QCOMPARE(&pair.units->Record(c), &pair[u"C"]);
        QVERIFY(pair.units->Source(c) == u"Open the doors.");
        // The record's text as it is now: untranslated while it is the source or empty.
        QVERIFY(!pair.units->Translation(c));
        // The text is changed directly in the tree and nobody tells the units. Translation has to
        // read the record each time, as a stored copy would be out of date here.
        pair[u"C"].FText = u"Открой двери.";
        QVERIFY(pair.units->Translation(c) == u"Открой двери.");
        pair[u"C"].FText = u"";
        QVERIFY(!pair.units->Translation(c));
    }

    void suggestsExactMatchesOfEveryTranslationFirst()
    {
        const Pair pair;
        // H is translated too, but its source is too far from this one to reach the default
        // threshold.
        const auto shown = pair.Suggest(u"Open the door.", &pair[u"E"]);
        // A and F say the same: one of them; C and D are untranslated, E is the record itself.
        QCOMPARE(Shown(shown), QStringLiteral("100 A Открой дверь. | 100 B Откройте дверь."));
        QVERIFY(shown[0].source == u"Open the door.");
    }

    void leavesOutTheSelectedRecord()
    {
        const Pair pair;
        // With A set aside, F is no longer a repeat and brings the same translation itself. It
        // comes after B because equal scores keep the order of the units.
        QCOMPARE(Shown(pair.Suggest(u"Open the door.", &pair[u"A"])),
                 QStringLiteral("100 B Откройте дверь. | 100 F Открой дверь."));
    }

    void followsEditsOfThePair()
    {
        Pair pair;
        pair.memory.SetFiles({File("old.tmx", {{u"Open the door.", u"Открой дверь."},
                                               {u"Open the doors.", u"Откройте двери."},
                                               {u"Open the doors.", u"Открой двери."}})});
        const std::u16string source = u"Open the door.";
        // Looked up once and resolved twice. The hits must not carry translations or leave out
        // untranslated units, or the edits below would not show.
        const std::vector<TranslationMemory::Hit> hits = pair.memory.Look(source, TranslationMemory::kDefaultThreshold);
        // The source weighs 25 and the added s makes 27, so this is 100 * 25 / 27, cut to 92. The
        // changed mark below costs 1 of 25 and gives 96.
        const int doors = MatchScore(source, u"Open the doors.");
        const int exclaimed = MatchScore(source, u"Open the door!");
        QVERIFY(doors < exclaimed && exclaimed < 100);
        // The file's exact unit says what A does; its near ones follow the pair's exact ones.
        QCOMPARE(Shown(pair.memory.Resolve(hits, &pair[u"E"])),
                 QStringLiteral("100 A Открой дверь. | 100 B Откройте дверь. | %1 old.tmx Откройте двери. | "
                                "%1 old.tmx Открой двери.").arg(doors));

        // Translating C puts it before the file's units of the same score, and the file's unit
        // that says what C now says goes. Untranslating B drops it; translating D brings it in.
        pair[u"C"].FText = u"Открой двери.";
        // A text equal to its source counts as untranslated, just as an empty one does.
        pair[u"B"].FText = u"Open the door.";
        pair[u"D"].FText = u"Открой дверь!";
        // D now leads C although its unit comes later, as the higher score goes first.
        QCOMPARE(Shown(pair.memory.Resolve(hits, &pair[u"E"])),
                 QStringLiteral("100 A Открой дверь. | %1 D Открой дверь! | %2 C Открой двери. | "
                                "%2 old.tmx Откройте двери.").arg(exclaimed).arg(doors));
    }

    void showsAtMostAFewExactMatchesFirst()
    {
        std::vector<Record> theirs;
        std::vector<Record> ours;
        for (int i = 0; i < 8; ++i) {
            const std::u16string name(1, char16_t(u'a' + i));
            theirs.push_back({name, i < 6 ? u"Yes." : u"Yes!"});
            // Each record gets a different number of exclamation marks. Equal translations would
            // be merged, and too few exact matches might remain to fill the list.
            ours.push_back({name, u"Да" + std::u16string(size_t(i), u'!')});
        }
        const auto reference = Tree(theirs);
        const auto edited = Tree(ours);
        const ReferenceMatch match(*edited, *reference);
        const auto units = std::make_shared<const PairUnits>(*edited, match);
        TranslationMemory memory;
        memory.SetPair(units, std::make_shared<const MemoryIndex>(*MemoryIndex::Build(units->Sources())));
        // The two "Yes!" records score 85 and pass the threshold of 50, so they are left out only
        // because exact matches take all the places. No record is selected, so none is set aside.
        const auto shown = memory.Resolve(memory.Look(u"Yes.", 50), nullptr);
        QCOMPARE(shown.size(), TranslationMemory::kShown);
        QVERIFY(std::all_of(shown.begin(), shown.end(), [](const Suggestion& s) { return s.score == 100; }));
    }

    void splitsTheIdenticalSources_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("indexed") << true;
        // The answer must be the same without an index, so both rows run against the same expected
        // values.
        QTest::newRow("index still being built") << false;
    }

    void splitsTheIdenticalSources()
    {
        QFETCH(bool, indexed);
        const Pair pair(indexed);
        // Of "Open the door.": A and F say this, B otherwise, E and G wait, the selected one aside.
        const auto identical = pair.memory.IdenticalSources(u"Open the door.", u"Открой дверь.", &pair[u"A"]);
        // E still holds its source and G is empty: both count as waiting, and they come in the
        // order of the records.
        QVERIFY(identical.untranslated == (std::vector<const TItem*>{&pair[u"E"], &pair[u"G"]}));
        QCOMPARE(identical.translatedOtherwise, size_t(1));
        // C's source differs in one letter and D's in a mark: neither is identical.
        const auto other = pair.memory.IdenticalSources(u"Open the door.", u"Откройте дверь.", nullptr);
        QVERIFY(other.untranslated == (std::vector<const TItem*>{&pair[u"E"], &pair[u"G"]}));
        // Now B says the same and is not counted, while A and F say otherwise. Records are counted
        // here, not distinct translations, and with no selection A is included.
        QCOMPARE(other.translatedOtherwise, size_t(2));
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestTranslationMemory)
#include "tst_translationmemory.moc"
