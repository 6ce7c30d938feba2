// Terms found in texts and missed in their translations, with the Hunspell dictionaries Debian
// installs: word forms in Russian and English, letter case, overlapping and multi-word terms, a
// term inside a longer word, and the word forms of one language asked for from several threads.
#include "model/glossary/GlossaryCheck.h"
#include "model/glossary/TermFinder.h"
#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"

#include <QTest>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

std::u16string U16(const QString& text)
{
    return text.toStdU16String();
}

// Loads a language once and keeps it for the rest of the run, since many rows ask for the same
// two. The map is keyed by string, not by pointer, and the reference into it stays valid while the
// entry is filled. There is no lock, so it is to be called from the test's own thread only.
std::shared_ptr<const WordStems> StemsOf(const char* language)
{
    static std::map<std::string, std::shared_ptr<const WordStems>> stems;
    auto& found = stems[language];
    if (!found)
        found = std::make_shared<WordStems>(LoadDictionary(language, DictionaryFolders()));
    return found;
}

// "term=translation|translation" a line.
std::shared_ptr<Glossary> GlossaryOf(const QStringList& lines)
{
    // A line without = is allowed: asking for the missing second part gives an empty string, which
    // yields no translations. The tests of finding depend on this, as they list bare terms.
    auto glossary = std::make_shared<Glossary>();
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'=');
        std::vector<std::u16string> translations;
        for (const QString& translation : parts.value(1).split(u'|', Qt::SkipEmptyParts))
            translations.push_back(U16(translation));
        glossary->entries.push_back({U16(parts[0]), translations, {}});
    }
    return glossary;
}

// Each hit as "text as it stands=the entry's term".
QStringList Described(const std::vector<TermHit>& hits, const QString& text, const Glossary& glossary)
{
    // Hits count in UTF-16 units, as QString does, so their start and length cut the text exactly.
    // The entry is an index, so the glossary passed must be the one the hits were found with.
    QStringList described;
    for (const TermHit& hit : hits)
        described << text.mid(qsizetype(hit.start), qsizetype(hit.length)) + u'='
                + QString::fromStdU16String(glossary.entries[hit.entry].term);
    return described;
}

} // namespace

class TermFinderTest : public QObject {
    Q_OBJECT

private slots:
    // Skipping here skips the whole class, since Qt Test runs this slot before the others and
    // stops when it skips.
    void initTestCase()
    {
        if (!StemsOf("ru")->HasDictionary() || !StemsOf("en")->HasDictionary())
            QSKIP("the Russian and English Hunspell dictionaries are not installed");
    }

    // The stems the dictionaries give, which every form match rests on.
    void stemsOfInflectedWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("same");
        QTest::newRow("ru genitive") << "ru" << "карта" << "карты" << true;
        QTest::newRow("ru instrumental") << "ru" << "карта" << "картой" << true;
        QTest::newRow("ru capitalised") << "ru" << "карта" << "КАРТУ" << true;
        // The spelling without the dots is common in Russian, so ё and е must lead to the same
        // stem.
        QTest::newRow("ru yo written as ye") << "ru" << "звёздный" << "звездного" << true;
        // A shared beginning is not enough: the dictionary has to lead both words to a common
        // stem. The same is checked for ship and shipyard.
        QTest::newRow("ru another word") << "ru" << "карта" << "картография" << false;
        QTest::newRow("en plural") << "en" << "ship" << "ships" << true;
        QTest::newRow("en capitalised") << "en" << "ship" << "Ships" << true;
        QTest::newRow("en another word") << "en" << "ship" << "shipyard" << false;
        QTest::newRow("unknown word, other case") << "ru" << "Орбитея" << "ОРБИТЕЯ" << true;
        // A word the dictionary doesn't know stands only for itself, in any letter case, so its
        // genitive is a different word.
        QTest::newRow("unknown word, other form") << "ru" << "Орбитея" << "Орбитеи" << false;
    }
    void stemsOfInflectedWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, form);
        QFETCH(bool, same);
        const WordStems& stems = *StemsOf(language.toLatin1().constData());
        // Words are compared by their lists of keys, not as text. Both lists come from the same
        // WordStems.
        QCOMPARE(SameWord(stems.Keys(U16(word)), stems.Keys(U16(form))), same);
    }

    void withoutDictionaryOnlyTheExactWord()
    {
        // A null dictionary is a valid state, not an error: words are then matched whole, with
        // only letter case ignored.
        const WordStems stems(nullptr);
        QVERIFY(SameWord(stems.Keys(u"Карта"), stems.Keys(u"кАРТА")));
        QVERIFY(!SameWord(stems.Keys(u"карта"), stems.Keys(u"карты")));
    }

    // Threads that meet the same new words at once get the keys one thread alone would.
    void stemsFromSeveralThreads()
    {
        // Made fresh instead of taken from StemsOf, whose words other tests may have met already;
        // here the threads must be the first to ask.
        WordStems stems(LoadDictionary("ru", DictionaryFolders()));
        const std::vector<std::u16string> words = {u"карта", u"карты", u"картой", u"крейсер", u"крейсера",
                                                   u"звёздный", u"звездных", u"Орбитея", u"пилоты", u"пилот"};
        // Indexed by thread, then by the order of asking, then by key. It has its full outer size
        // before the threads start, and each thread appends only to its own element, so the
        // results need no lock.
        std::vector<std::vector<std::vector<uint32_t>>> seen(4);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t) {
            // The thread's number is captured by value because the loop goes on changing it. The
            // rest is captured by reference and outlives the threads, which are joined below.
            threads.emplace_back([&, t] {
                // Each thread starts three words further on, at 0, 3, 6 and 9 of the ten, so they
                // ask for different words at one moment and still cover the whole list.
                for (size_t i = 0; i < words.size(); ++i)
                    seen[t].push_back(stems.Keys(words[(i + t * 3) % words.size()]));
            });
        }
        // Joined before anything is compared: a failing comparison returns at once, and destroying
        // a thread that is still joinable ends the program.
        for (std::thread& thread : threads)
            thread.join();
        // The index is worked out just as in the threads, because results are stored in the order
        // asked and not in the order of the list.
        for (size_t t = 0; t < seen.size(); ++t) {
            for (size_t i = 0; i < words.size(); ++i)
                QCOMPARE(seen[t][i], stems.Keys(words[(i + t * 3) % words.size()]));
        }
        // Agreement alone could also come from keys that are equally wrong, so two forms of one
        // word are checked as well.
        QVERIFY(SameWord(stems.Keys(u"карты"), stems.Keys(u"картой")));
    }

    void find_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("ru forms") << "ru" << QStringList{u"карта"_s} << u"Нет карты, а с картой лучше."_s
                                  << QStringList{u"карты=карта"_s, u"картой=карта"_s};
        // The possessive ending is left out of the hit: in Ship's only the four letters of Ship
        // are covered.
        QTest::newRow("en forms and case") << "en" << QStringList{u"ship"_s} << u"Two SHIPS and a Ship's hull."_s
                                           << QStringList{u"SHIPS=ship"_s, u"Ship=ship"_s};
        // Only картах is a hit. The first word has another stem, and a part of a hyphenated word
        // doesn't count as the term.
        QTest::newRow("inside a longer word") << "ru" << QStringList{u"карта"_s} << u"Картография, картах, супер-карта"_s
                                              << QStringList{u"картах=карта"_s};
        QTest::newRow("en inside a longer word") << "en" << QStringList{u"ship"_s} << u"spaceships, shipyard"_s
                                                 << QStringList{};
        // Words of a term may be parted by several spaces or a line break, and the hit includes
        // whatever stands between them, so its length differs from the term's.
        QTest::newRow("multi-word, forms") << "ru" << QStringList{u"звёздный крейсер"_s}
                                           << u"Два звездных  крейсера.\r\nЗвёздный\r\nкрейсер"_s
                                           << QStringList{u"звездных  крейсера=звёздный крейсер"_s,
                                                          u"Звёздный\r\nкрейсер=звёздный крейсер"_s};
        // White space may part the words of a term, but a comma may not.
        QTest::newRow("multi-word broken by a mark") << "ru" << QStringList{u"звёздный крейсер"_s}
                                                     << u"звёздный, крейсер"_s << QStringList{};
        // The words taken by the longer hit give no second hit for the shorter term, while the
        // same word standing alone later does.
        QTest::newRow("longer wins over its part") << "ru" << QStringList{u"крейсер"_s, u"звёздный крейсер"_s}
                                                   << u"Звёздный крейсер и крейсер."_s
                                                   << QStringList{u"Звёздный крейсер=звёздный крейсер"_s,
                                                                  u"крейсер=крейсер"_s};
        // Both candidates have two words and share gate. The longer stretch of text wins, 11
        // characters against 9, although the other starts earlier.
        QTest::newRow("longer wins where two overlap") << "en" << QStringList{u"jump gate"_s, u"gate keepers"_s}
                                                       << u"the jump gate keeper"_s
                                                       << QStringList{u"gate keeper=gate keepers"_s};
        // Both stretches are 8 characters long, so the one that starts first is kept and star is
        // used up.
        QTest::newRow("first wins where as long") << "en" << QStringList{u"red star"_s, u"star map"_s}
                                                  << u"red star map"_s << QStringList{u"red star=red star"_s};
        // The two entries are one term in different letter case. A place in the text gives one
        // hit, and it names the earlier entry.
        QTest::newRow("first entry of one term") << "en" << QStringList{u"gate=a"_s, u"Gate=b"_s} << u"gates"_s
                                                 << QStringList{u"gates=gate"_s};
        // The tag's attribute and the placeholder's name are codes, not words, so only the text
        // between the tags is searched.
        QTest::newRow("not inside codes") << "en" << QStringList{u"red"_s, u"name"_s}
                                          << u"<color=red>Red</color> {name}, %s"_s << QStringList{u"Red=red"_s};
        QTest::newRow("unknown word: exact only") << "ru" << QStringList{u"Орбитея"_s} << u"ОРБИТЕЯ, Орбитеи"_s
                                                  << QStringList{u"ОРБИТЕЯ=Орбитея"_s};
    }
    void find()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, terms);
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        const std::shared_ptr<Glossary> glossary = GlossaryOf(terms);
        // Built for the term's own language, which in these rows is also the language of the text.
        const TermFinder finder(*glossary, *StemsOf(language.toLatin1().constData()));
        QCOMPARE(Described(finder.Find(U16(text)), text, *glossary), hits);
    }

    void missing_data()
    {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("missing");
        // One entry with two accepted translations, shared by the rows that differ only in their
        // texts.
        const QStringList map{u"карта=map|chart"_s};
        QTest::newRow("translated, another form") << "ru-en" << map << u"Возьми карты."_s << u"Take the maps."_s
                                                  << QStringList{};
        // Any one of an entry's translations will do, and letter case doesn't matter.
        QTest::newRow("the second translation") << "ru-en" << map << u"Возьми карту."_s << u"Take the Chart."_s
                                                << QStringList{};
        // What is reported is the word as it stands in the source, карту, together with the
        // entry's term.
        QTest::newRow("not translated") << "ru-en" << map << u"Возьми карту."_s << u"Take the plan."_s
                                        << QStringList{u"карту=карта"_s};
        // A term repeated in the source is reported once, at its first place, not once for each
        // place.
        QTest::newRow("twice in the source, once missing") << "ru-en" << map << u"Карта и карта."_s
                                                           << u"A plan and a plan."_s << QStringList{u"Карта=карта"_s};
        QTest::newRow("ru translation in another form") << "en-ru" << QStringList{u"ship=корабль"_s}
                                                        << u"The ships are ready."_s << u"Корабли готовы."_s
                                                        << QStringList{};
        // Суда also means ships, but only the translations the glossary lists are accepted.
        QTest::newRow("ru translation missing") << "en-ru" << QStringList{u"ship=корабль"_s} << u"The ships are ready."_s
                                                << u"Суда готовы."_s << QStringList{u"ships=ship"_s};
        // Both words of the translation are inflected, and each is matched by its stem.
        QTest::newRow("multi-word translation, forms") << "en-ru" << QStringList{u"jump gate=прыжковые врата"_s}
                                                       << u"Fly to the jump gate."_s << u"Лети к прыжковым вратам."_s
                                                       << QStringList{};
        // The words are there but reversed. A translation of several words is looked for in its
        // own order, so this counts as missing.
        QTest::newRow("multi-word translation, other order") << "en-ru" << QStringList{u"jump gate=прыжковые врата"_s}
                                                             << u"Fly to the jump gate."_s << u"Лети к вратам прыжковым."_s
                                                             << QStringList{u"jump gate=jump gate"_s};
        // Entries for the same term add up: chart comes from the second one, and it satisfies the
        // term even though finding alone would name only the first.
        QTest::newRow("one term in two files") << "ru-en" << QStringList{u"карта=map"_s, u"Карта=chart"_s}
                                               << u"Карта."_s << u"A chart."_s << QStringList{};
        // Only the unmet term is listed. The map in the translation covers карта and does nothing
        // for пилот.
        QTest::newRow("in source order, each missing") << "ru-en" << QStringList{u"карта=map"_s, u"пилот=pilot"_s}
                                                       << u"Пилоту нужна карта."_s << u"The map is needed."_s
                                                       << QStringList{u"Пилоту=пилот"_s};
    }
    void missing()
    {
        QFETCH(QString, languages);
        QFETCH(QStringList, entries);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(QStringList, missing);
        const std::shared_ptr<Glossary> glossary = GlossaryOf(entries);
        // The source's language comes first. It picks the stems used to find terms, and the second
        // picks those used to look for their translations.
        const QStringList pair = languages.split(u'-');
        const GlossaryCheck check(glossary, StemsOf(pair[0].toLatin1().constData()),
                                  StemsOf(pair[1].toLatin1().constData()));
        // The hits are places in the source, so they are described with the source text and not
        // with the translation.
        QCOMPARE(Described(check.Missing(U16(source), U16(translation)), source, *glossary), missing);
    }
};

QTEST_GUILESS_MAIN(TermFinderTest)
#include "tst_termfinder.moc"
