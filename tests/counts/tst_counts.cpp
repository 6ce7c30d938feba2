// Words and characters of a text, the quick count against the boundary finder's, and the counts of
// a tree with and without a reference as its texts change.
#include "model/counts/TextCounts.h"
#include "model/counts/TreeProgress.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Children default to none, so a leaf can be written as just {name, text}, while a branch adds a
// third brace list.
struct Record {
    std::u16string name;
    std::u16string text;
    std::vector<Record> children = {};
};

// Recurses depth first and appends in list order, which is what lets At address a record by its
// rows. The branch type is set only where children are given; an item without them keeps the type
// it was made with, and the item passed in at the top is never retyped here.
void Build(TItem& item, const std::vector<Record>& children)
{
    for (const Record& record : children) {
        TItem* child = item.AddChild();
        child->FName = record.name;
        child->FText = record.text;
        if (!record.children.empty())
            child->FItemType = kBranchType;
        Build(*child, record.children);
    }
}

// The root gets no name or text: the list becomes its children, so row 0 is the first record
// written, not the root.
std::unique_ptr<TItem> Tree(const std::vector<Record>& children)
{
    auto root = std::make_unique<TItem>();
    Build(*root, children);
    return root;
}

// Follows child rows down from the root without a bounds check, so a wrong row is undefined
// behaviour rather than a failed test. {0, 2, 0} is the first child of the third child of the
// first record. Casting const away is allowed because Tree makes its items non-const.
TItem& At(const TItem& root, std::initializer_list<uint32_t> rows)
{
    const TItem* item = &root;
    for (const uint32_t row : rows)
        item = item->Children()[row];
    return const_cast<TItem&>(*item);
}

Counts Of(uint64_t records, uint64_t words, uint64_t characters)
{
    return {records, words, characters};
}

} // namespace

// Each _data slot fills the rows for the slot of the same name; the tree tests build their own
// trees, so no state passes from one test to the next.
class TestCounts : public QObject {
    Q_OBJECT

private slots:
    void wordsAndCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty") << QString() << 0 << 0;
        // Text without a letter or digit still has characters: five punctuation groups' worth of
        // marks and spaces come to 12, with no word among them.
        QTest::newRow("spaces and punctuation only") << u" — ... !? «»"_qs << 0 << 12;
        QTest::newRow("Cyrillic") << u"Открой дверь, пилот!"_qs << 3 << 20;
        QTest::newRow("ё is a letter") << u"Вперёд, ёж"_qs << 2 << 10;
        // A comma between digits joins them, so 3,5 is one word; the same comma between letters
        // separates, as the row with да,нет shows.
        QTest::newRow("decimal comma") << u"3,5 тонны"_qs << 2 << 9;
        QTest::newRow("decimal point and thousands") << u"1.5 и 1,000,000"_qs << 3 << 15;
        QTest::newRow("full stop between words") << u"конец.Начало"_qs << 2 << 12;
        QTest::newRow("comma between words") << u"да,нет"_qs << 2 << 6;
        QTest::newRow("apostrophe") << u"don't l’homme"_qs << 2 << 13;
        QTest::newRow("quote at the ends") << u"'Вперёд'"_qs << 1 << 8;
        QTest::newRow("hyphen parts") << u"кто-то well-known"_qs << 4 << 17;
        QTest::newRow("dash between") << u"он — пилот"_qs << 2 << 10;
        // Line breaks end words but are not characters: two words of six letters give 12, not 14.
        QTest::newRow("CR LF is a break") << u"строка\r\nстрока"_qs << 2 << 12;
        QTest::newRow("lone breaks") << u"a\rb\nc"_qs << 3 << 3;
        QTest::newRow("accented, composed") << u"générosité"_qs << 1 << 10;
        // Three combining accents count as characters of their own, 10 + 3 = 13, but do not split
        // the word they stand in.
        QTest::newRow("accented, decomposed") << u"ge\u0301ne\u0301rosite\u0301"_qs << 1 << 13;
        QTest::newRow("letters and digits") << u"R2D2 v1.2 3D"_qs << 3 << 12;
        // An underscore joins letters into a word but is none by itself: key_name is the one word,
        // while the 8 + 1 + 1 + 1 + 2 characters all count.
        QTest::newRow("connector") << u"key_name _ __"_qs << 1 << 13;
        // Characters are code points, not UTF-16 units: the two surrogate pairs, the space and the
        // x take six units and count as 4.
        QTest::newRow("outside the BMP") << u"\U0001D400\U0001D401 x"_qs << 2 << 4;
        QTest::newRow("Greek") << u"καλημέρα κόσμε"_qs << 2 << 14;
        // Ideographs have no spaces between them, and each one is counted as a word.
        QTest::newRow("ideographs") << u"你好"_qs << 2 << 2;
    }
    void wordsAndCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(int, characters);
        const TextCounts counts = CountText(text.toStdU16String());
        QCOMPARE(int(counts.words), words);
        QCOMPARE(int(counts.characters), characters);
    }

    // The quick count must agree with the boundary finder on every text it answers for: random
    // texts over the characters whose rules it knows, dense in the joiners between runs.
    void quickCountAgreesWithBoundaries()
    {
        const std::u16string alphabet = u"aZ09яЁё:·.'‘’,;- !\"\r\n\u00A0«»–—…";
        // A fixed seed gives the same texts on every run, so a failure can be repeated.
        QRandomGenerator random(20261218);
        for (int round = 0; round < 200000; ++round) {
            // The upper bound is exclusive, so lengths run from 1 to 39; the empty text is left to
            // the table above.
            std::u16string text(size_t(random.bounded(1, 40)), u' ');
            for (char16_t& c : text)
                c = alphabet[size_t(random.bounded(int(alphabet.size())))];
            const std::optional<uint32_t> quick = CountWordsQuickly(text);
            // An empty result would mean the quick count declined, which it may not do for a text
            // made only of this alphabet.
            QVERIFY(quick);
            const uint32_t expected = CountWordsByBoundaries(text);
            // Compared by hand so that the failure message can show the random text itself; a
            // plain comparison would print just the two numbers.
            if (*quick != expected)
                QFAIL(qPrintable(u"\"%1\": quick %2, boundaries %3"_qs.arg(QString::fromStdU16String(text))
                                     .arg(*quick)
                                     .arg(expected)));
        }
        // An accented Latin letter, an underscore and a combining accent lie outside what the
        // quick count answers for. It must return nothing for them rather than a number that might
        // differ from the boundary finder's.
        QVERIFY(!CountWordsQuickly(u"générosité"));
        QVERIFY(!CountWordsQuickly(u"key_name"));
        QVERIFY(!CountWordsQuickly(u"ключ\u0301"));
    }

    // Branches count their children's records, and their own text; the root is no record.
    void treeWithoutReference()
    {
        const auto root = Tree({{u"Menu", u"Главное меню",
                                 {{u"Ok", u"Да"}, {u"Cancel", u""}, {u"Sub", u"", {{u"Deep", u"Три слова здесь"}}}}},
                                {u"Title", u"Орбитея"}});
        TreeProgress progress(*root, nullptr, TreeProgress::Use::FollowEdits);
        QVERIFY(!progress.WithReference());
        // Six records: Menu, Ok, Cancel, Sub, Deep and Title, with empty texts counting as records
        // too. Words are 2 + 1 + 3 + 1 = 7 and characters 12 + 2 + 15 + 7 = 36.
        QCOMPARE(progress.Total().all, Of(6, 7, 36));
        QCOMPARE(progress.Branches().size(), size_t(3));
        // A branch includes itself: Menu and the four records below it make 5, and everything but
        // Title's one word and 7 characters is left.
        QCOMPARE(progress.CountsOf(At(*root, {0}))->all, Of(5, 6, 29));
        QCOMPARE(progress.CountsOf(At(*root, {0, 2}))->all, Of(2, 3, 15));
        // A leaf has no counts of its own to ask for, so the result is empty and must be tested
        // before it is dereferenced.
        QVERIFY(!progress.CountsOf(At(*root, {1})));

        TItem& deep = At(*root, {0, 2, 0});
        deep.FText = u"Одно";
        // The text is assigned straight to the item, so the counts learn of it only through this
        // call. Deep goes from 3 words and 15 characters to 1 and 4, and the same difference of 2
        // and 11 comes off Sub, Menu and the total.
        progress.Update(deep);
        QCOMPARE(progress.Total().all, Of(6, 5, 25));
        QCOMPARE(progress.CountsOf(At(*root, {0, 2}))->all, Of(2, 1, 4));
        QCOMPARE(progress.CountsOf(At(*root, {0}))->all, Of(5, 4, 18));
    }

    // With a reference only records with a source count, measured in it; an edit moves a record
    // between translated and untranslated in its branch and every branch above.
    void treeWithReference()
    {
        // Menu's reference text is empty and Gone has no record in the edited tree, so neither
        // adds to the counts.
        const auto reference = Tree({{u"Menu", u"",
                                      {{u"Ok", u"Yes"}, {u"Open", u"Open the door"}, {u"Key", u"Take the key"},
                                       {u"Same", u"Close it"}}},
                                     {u"Gone", u"Only in the reference"}});
        const auto root = Tree({{u"Menu", u"Меню",
                                 {{u"Ok", u"Да"}, {u"Open", u"Открой дверь"}, {u"Key", u""}, {u"Same", u"Close it"},
                                  {u"Extra", u"Лишняя запись"}}}});
        const ReferenceMatch match(*root, *reference);
        // Takes the match by address. The trees and the match are declared first, so they are
        // destroyed after it.
        TreeProgress progress(*root, &match, TreeProgress::Use::FollowEdits);
        QVERIFY(progress.WithReference());
        const TItem& menu = At(*root, {0});
        // Ok, Open, Key and Same are measured in their English: 1 + 3 + 3 + 2 words and 3 + 13 +
        // 12 + 8 characters. Extra has no source and is left out.
        QCOMPARE(progress.Total().all, Of(4, 9, 36));
        // Only Ok and Open count as translated. Key is empty and Same equals its source, and both
        // are untranslated.
        QCOMPARE(progress.Total().translated, Of(2, 4, 16));
        QCOMPARE(progress.Total().Untranslated(), Of(2, 5, 20));
        QCOMPARE(*progress.CountsOf(menu), progress.Total());

        TItem& key = At(*root, {0, 2});
        key.FText = u"Возьми ключ";
        progress.Update(key);
        QCOMPARE(progress.Total().translated, Of(3, 7, 28));
        TItem& open = At(*root, {0, 1});
        open.FText = u"Open the door";
        progress.Update(open);
        // Putting the source text back makes Open untranslated again, taking its 1 record, 3 words
        // and 13 characters off 3, 7 and 28.
        QCOMPARE(progress.CountsOf(menu)->translated, Of(2, 4, 15));
        // A record without a source changes nothing.
        TItem& extra = At(*root, {0, 4});
        extra.FText = u"";
        progress.Update(extra);
        QCOMPARE(progress.Total().all, Of(4, 9, 36));
        // 4 of 9 words is 44.4 percent, given as 44.
        QCOMPARE(PercentOf(progress.Total().translated.words, progress.Total().all.words), 44);
    }
};

QTEST_GUILESS_MAIN(TestCounts)
#include "tst_counts.moc"
