// Spelling in the text pane: which words are underlined and where, the context menu's
// corrections and personal list, the window without dictionaries, and F9's shown spaces.
#include "model/tree/TItem.h"
#include "ui/spelling/SpellChecker.h"
#include "ui/spelling/SpellDictionaries.h"
#include "ui/spelling/SpellWords.h"
#include "ui/views/TMemo.h"
#include "WindowFixture.h"

#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Tests spelling at three depths: SpellWords() cutting a line into words, SpellChecker judging
// single words, and the window's text pane, where underlines are read back from the text layout.
// The pane tests click a record, poll until the first underlines appear, then type, scroll or use
// the context menu, and compare both the underlines and the text stored in the tree's item. Two
// things outlive a window: the personal words file, deleted before and after each test, and
// DICPATH, put back by the one test that changes it.
const QString kMixed = u"Привет, мир! Карабль летит домой.\r\nHello wrold, the ship is ready."_s;
// By position: 1 is a no-break space, 3 a thin space, 5 an ordinary space and 7 a tab. The F9 test
// relies on these numbers.
const QString kSpaces = u"a\u00a0b\u2009c d\te"_s;

// A misspelled word on the first line, another after many correct lines, out of view.
QString LongText()
{
    // 122 lines in all, enough to keep the last one below the visible part of the pane.
    QStringList lines(120, u"Привет, мир! Hello world."_s);
    lines.prepend(u"wrold"_s);
    lines.append(u"Карабль"_s);
    return lines.join(u"\r\n"_s);
}

// root { Mixed, Spaces, Long, Other: leaves; Menu { Own: a branch with a misspelled text } }
QByteArray SpellingFile()
{
    return DatBytes()
        .Block(1, 5)
        .Leaf(u"Mixed"_s, kMixed)
        .Leaf(u"Spaces"_s, kSpaces)
        .Leaf(u"Long"_s, LongText())
        .Leaf(u"Other"_s, u"Карабль"_s)
        .Branch(u"Menu"_s)
        .Block(0, 1)
        .Short(2, u"Own"_s, u"Карабль wrold"_s)
        .bytes;
}

// A dictionary of the given words in encoding, as name.aff and name.dic in folder.
void WriteDictionary(const QString& folder, const QString& name, const char* encoding,
                     const QString& tryLetters, const QStringList& words)
{
    // Both files are written in the encoding that the SET line names, so a checker has to convert
    // words before it looks them up.
    QStringEncoder encoder(encoding);
    const auto write = [&](const QString& file, const QString& text) {
        QFile out(folder + u'/' + name + file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(encoder.encode(text));
    };
    // Hunspell tries the TRY letters when it builds suggestions, so they must include the letter
    // that corrects the test's misspelling: "о" for "карабль", "é" for "cafè".
    write(u".aff"_s, u"SET %1\nTRY %2\n"_s.arg(QLatin1StringView(encoding), tryLetters));
    // A Hunspell word list begins with its number of words.
    write(u".dic"_s, QString::number(words.size()) + u'\n' + words.join(u'\n') + u'\n');
}

bool HaveDictionaries()
{
    // Two stands for the Russian and the English dictionary; result() waits for the loading to
    // end.
    return LoadDictionaries(DictionaryFolders()).result().size() == 2;
}

// The words of the pane that carry the spelling underline, in text order.
QStringList UnderlinedWords(const TMemo* pane)
{
    // Formats on a block's layout change how the text is drawn and are no part of the document, so
    // the character formats of a cursor would not show these underlines.
    QStringList words;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(block.text().mid(range.start, range.length));
        }
    }
    return words;
}

// The positions in block of the characters given a background.
QList<int> MarkedCharacters(const QTextBlock& block)
{
    // Ranges are spread into single positions, so the result does not depend on how neighbouring
    // characters were grouped: a range at 4 of length 2 gives 4 and 5.
    QList<int> marked;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.format.background().style() != Qt::NoBrush) {
            for (int i = range.start; i < range.start + range.length; ++i)
                marked.append(i);
        }
    }
    return marked;
}

// A separator is an action too and gives an entry, usually an empty one, so positions in this list
// are positions in the menu.
QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->text());
    return texts;
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void words_data();
    void words();
    void judgement_data();
    void judgement();
    void dictionariesInTheirOwnEncodings_data();
    void dictionariesInTheirOwnEncodings();
    void underlinesExactlyTheMisspelledWords();
    void readOnlyPaneIsNotChecked();
    void wordsScrolledIntoViewAreChecked();
    void suggestionReplacesTheWord();
    void addedWordIsAcceptedFromThenOn();
    void withoutDictionariesTheWindowWorks();
    void f9ShowsSpacesWithoutChangingText();

private:
    // The path has one step, so this reaches children of the root only, not Menu/Own.
    TItem& Item(const QString& label) const { return fixture->Node({label})->Item(); }
    void SkipWithoutDictionaries();
    // Right-clicks the first occurrence of word in the pane and chooses the entry whose text
    // starts with choice, the first entry when choice is empty; with no such entry, the menu is
    // closed. The menu's entries, as they were.
    QStringList ChooseFromMenu(const QString& word, const QString& choice);

    std::unique_ptr<WindowFixture> fixture;
};

void TestSpelling::initTestCase()
{
    // Qt's test mode moves the writable standard locations away from the user's own. It has to be
    // on before init() first asks for the personal words file and deletes it.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSpelling::init()
{
    // Goes before the window is made: words left by a run that was cut short would count as
    // correct and lose their underline.
    QFile::remove(SpellChecker::PersonalWordsFile());
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(SpellingFile());
}

void TestSpelling::cleanup()
{
    // The window goes first, so that nothing it does while closing can bring the file back after
    // the removal.
    fixture.reset();
    QFile::remove(SpellChecker::PersonalWordsFile());
}

void TestSpelling::SkipWithoutDictionaries()
{
    if (!HaveDictionaries())
        QSKIP("the Russian and English Hunspell dictionaries are not installed");
}

QStringList TestSpelling::ChooseFromMenu(const QString& word, const QString& choice)
{
    QTextCursor at = fixture->Pane()->document()->find(word);
    // Drops the selection and puts the cursor one character into the word, so that the click lands
    // inside it and not on its edge.
    at.setPosition(at.selectionStart() + 1);
    QStringList texts;
    fixture->ChooseFromPaneMenu(fixture->Pane()->cursorRect(at).center(), [&](QMenu& menu) -> QAction* {
        // Copied while the menu is open, since its actions need not outlive it.
        texts = MenuTexts(menu);
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(choice))
                return action;
        }
        return nullptr;
    });
    return texts;
}

void TestSpelling::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("punctuation") << u"Привет, мир!"_s << QStringList{u"Привет"_s, u"мир"_s};
    QTest::newRow("inner joiners") << u"кто-то don't it’s"_s
                                   << QStringList{u"кто-то"_s, u"don't"_s, u"it’s"_s};
    // A hyphen or apostrophe belongs to a word only between letters; at either end it is left out
    // of the span.
    QTest::newRow("outer joiners") << u"-да- 'yes' tail-"_s
                                   << QStringList{u"да"_s, u"yes"_s, u"tail"_s};
    // A digit rules out the whole joined run: "2-й" does not leave "й" as a word.
    QTest::newRow("digits make no word") << u"x86 3D 2-й ok"_s << QStringList{u"ok"_s};
    // The mark U+0306 is not a letter, yet it must not split the word into "и" and "од".
    QTest::newRow("combining mark") << u"и\u0306од"_s << QStringList{u"и\u0306од"_s};
    QTest::newRow("no-break space splits") << u"a\u00a0b"_s << QStringList{u"a"_s, u"b"_s};
}

void TestSpelling::words()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QStringList found;
    for (const WordSpan& span : SpellWords(line))
        found.append(line.mid(span.start, span.length));
    QCOMPARE(found, words);
}

void TestSpelling::judgement_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("Russian") << u"корабль"_s << true;
    QTest::newRow("Russian misspelled") << u"карабль"_s << false;
    QTest::newRow("Russian capitalised") << u"Москва"_s << true;
    QTest::newRow("English") << u"world"_s << true;
    QTest::newRow("English misspelled") << u"wrold"_s << false;
    QTest::newRow("English apostrophe") << u"don't"_s << true;
    QTest::newRow("hyphenated") << u"кто-то"_s << true;
    // Greek is covered by neither dictionary, and a word that cannot be judged passes as correct.
    QTest::newRow("no dictionary's script") << u"λόγος"_s << true;
    // A Latin "C" typed into a Russian word.
    QTest::newRow("scripts mixed") << u"Cлово"_s << false;
}

void TestSpelling::judgement()
{
    SkipWithoutDictionaries();
    QFETCH(QString, word);
    QFETCH(bool, correct);
    // Built anew for each row, so the first question below cannot be answered from a cache filled
    // by another row.
    SpellChecker checker(LoadDictionaries(DictionaryFolders()).result(),
                         SpellChecker::PersonalWordsFile());
    QCOMPARE(checker.IsCorrect(word), correct);
    // Asked again, the cached answer.
    QCOMPARE(checker.IsCorrect(word), correct);
}

void TestSpelling::dictionariesInTheirOwnEncodings_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("KOI8-R") << u"корабль"_s << true << QString();
    QTest::newRow("KOI8-R misspelled") << u"карабль"_s << false << u"корабль"_s;
    QTest::newRow("ISO8859-1") << u"café"_s << true << QString();
    // "è" exists in ISO8859-1, so the word can be looked up and is judged wrong, unlike the last
    // row's.
    QTest::newRow("ISO8859-1 misspelled") << u"cafè"_s << false << u"café"_s;
    // Cyrillic, but a letter KOI8-R lacks: no dictionary can judge it.
    QTest::newRow("letter out of the encoding") << u"їжак"_s << true << QString();
}

void TestSpelling::dictionariesInTheirOwnEncodings()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    QFETCH(QString, suggested);
    // Deleted with its files when the function ends, so it has to stay in scope while the
    // dictionaries load.
    const QTemporaryDir folder;
    WriteDictionary(folder.path(), u"ru_RU"_s, "KOI8-R", u"оакрбль"_s, {u"корабль"_s});
    WriteDictionary(folder.path(), u"en_US"_s, "ISO8859-1", u"éèacf"_s, {u"café"_s});
    SpellChecker checker(LoadDictionaries({folder.path()}).result(), {});
    // Asked first because words that no dictionary covers count as correct: with nothing loaded,
    // the rows expecting true could pass without testing anything.
    QVERIFY(checker.HasDictionaries());
    QCOMPARE(checker.IsCorrect(word), correct);
    // An empty column means that the row checks no suggestion. With no suggestions at all,
    // value(0) gives an empty string, so the comparison fails instead of reading past the list.
    if (!suggested.isEmpty())
        QCOMPARE(checker.Suggestions(word, 5).value(0), suggested);
}

void TestSpelling::underlinesExactlyTheMisspelledWords()
{
    SkipWithoutDictionaries();
    fixture->Click({u"Mixed"_s});
    // The long limit leaves time for the dictionaries to load. The parentheses around the list
    // keep the macro from taking its comma as the start of another argument.
    QTRY_COMPARE_WITH_TIMEOUT(UnderlinedWords(fixture->Pane()), (QStringList{u"Карабль"_s, u"wrold"_s}),
                              30'000);
    // Marks are no edit: nothing was stored.
    QVERIFY(!fixture->Window().isWindowModified());

    // Typing rechecks the line at once, and the text is stored as typed.
    QTextCursor cursor = fixture->Pane()->document()->find(u"wrold"_s);
    // Puts the cursor behind the word with nothing selected, so the "x" typed next is appended:
    // "wroldx".
    cursor.setPosition(cursor.selectionEnd());
    fixture->Pane()->setTextCursor(cursor);
    QTest::keyClicks(fixture->Pane(), u"x"_s);
    QCOMPARE(UnderlinedWords(fixture->Pane()), (QStringList{u"Карабль"_s, u"wroldx"_s}));
    // Here the found word stays selected, and typing replaces it.
    fixture->Pane()->setTextCursor(fixture->Pane()->document()->find(u"wroldx"_s));
    QTest::keyClicks(fixture->Pane(), u"world"_s);
    QCOMPARE(UnderlinedWords(fixture->Pane()), QStringList{u"Карабль"_s});
    QString expected = kMixed;
    // replace() changes the string in place, hence the copy of kMixed. The stored text keeps its
    // CR LF although the pane splits it into blocks.
    QCOMPARE(Item(u"Mixed"_s).FText, expected.replace(u"wrold"_s, u"world"_s).toStdU16String());
}

void TestSpelling::readOnlyPaneIsNotChecked()
{
    SkipWithoutDictionaries();
    // The dictionaries are there: a leaf shown gets its underline first.
    fixture->Click({u"Other"_s});
    QTRY_COMPARE_WITH_TIMEOUT(UnderlinedWords(fixture->Pane()), QStringList{u"Карабль"_s}, 30'000);
    // After a combined text, a branch's own text shows read-only.
    const ViewNode own = fixture->Node({u"Menu"_s, u"Own"_s});
    fixture->ClickNode(own);
    // The same node is clicked before and after the switch: the first click shows the combined
    // text, the second the branch's own.
    fixture->SetNoSum(true);
    fixture->ClickNode(own);
    QVERIFY(fixture->Pane()->isReadOnly());
    QCOMPARE(fixture->Pane()->toPlainText(), u"Карабль wrold"_s);
    // Missing underlines cannot be polled for, as the list may be empty already. The pause lets a
    // late check run and show itself.
    QTest::qWait(50);
    QCOMPARE(UnderlinedWords(fixture->Pane()), QStringList());
}

void TestSpelling::wordsScrolledIntoViewAreChecked()
{
    SkipWithoutDictionaries();
    fixture->Click({u"Long"_s});
    // "Карабль" on the last line is missing from the list: words out of view are not judged yet.
    QTRY_COMPARE_WITH_TIMEOUT(UnderlinedWords(fixture->Pane()), QStringList{u"wrold"_s}, 30'000);

    fixture->Pane()->verticalScrollBar()->setValue(fixture->Pane()->verticalScrollBar()->maximum());
    // The first word keeps its underline after it has scrolled out, so the list grows instead of
    // changing over.
    QTRY_COMPARE(UnderlinedWords(fixture->Pane()), (QStringList{u"wrold"_s, u"Карабль"_s}));
}

void TestSpelling::suggestionReplacesTheWord()
{
    SkipWithoutDictionaries();
    fixture->Click({u"Mixed"_s});
    QTRY_COMPARE_WITH_TIMEOUT(UnderlinedWords(fixture->Pane()).size(), 2, 30'000);

    const QStringList entries = ChooseFromMenu(u"wrold"_s, {});
    QVERIFY2(entries.contains(u"world"_s), qPrintable(entries.join(u", "_s)));
    QVERIFY(entries.indexOf(u"Добавить в словарь"_s) <= 5);
    // Qt's own entries follow.
    QVERIFY(entries.size() > entries.indexOf(u"Добавить в словарь"_s) + 2);
    // The entry that ChooseFromMenu() picked. Which correction comes first depends on the
    // installed dictionary, so the expected text is built from it and not from "world".
    const QString first = entries.first();
    QString expected = kMixed;
    expected.replace(u"wrold"_s, first);
    QCOMPARE(fixture->Pane()->Lines(), expected);
    QCOMPARE(Item(u"Mixed"_s).FText, expected.toStdU16String());
    QCOMPARE(UnderlinedWords(fixture->Pane()), QStringList{u"Карабль"_s});

    // One edit: one undo brings the word back, and stores it.
    fixture->Pane()->setFocus();
    QTest::keyClick(fixture->Pane(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Item(u"Mixed"_s).FText, kMixed.toStdU16String());
}

void TestSpelling::addedWordIsAcceptedFromThenOn()
{
    SkipWithoutDictionaries();
    fixture->Click({u"Mixed"_s});
    QTRY_COMPARE_WITH_TIMEOUT(UnderlinedWords(fixture->Pane()).size(), 2, 30'000);

    ChooseFromMenu(u"Карабль"_s, u"Добавить в словарь"_s);
    // Compared without waiting: the underline must be gone by the time the menu call returns.
    QCOMPARE(UnderlinedWords(fixture->Pane()), QStringList{u"wrold"_s});
    QCOMPARE(Item(u"Mixed"_s).FText, kMixed.toStdU16String());
    QFile file(SpellChecker::PersonalWordsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One word to a line, in UTF-8, with its capital letter kept.
    QCOMPARE(file.readAll(), u"Карабль\n"_s.toUtf8());

    // A second checker knows the word from the file alone, as the window's would after a restart.
    // "wrold" shows that it still rejects others.
    SpellChecker later(LoadDictionaries(DictionaryFolders()).result(),
                       SpellChecker::PersonalWordsFile());
    QVERIFY(later.IsCorrect(u"Карабль"_s));
    QVERIFY(!later.IsCorrect(u"wrold"_s));
}

void TestSpelling::withoutDictionariesTheWindowWorks()
{
    // The window from init() was made under the old DICPATH, so it is dropped and a new one made
    // once the variable points to an empty folder.
    fixture.reset();
    const QTemporaryDir empty;
    const QByteArray before = qgetenv("DICPATH");
    qputenv("DICPATH", QFile::encodeName(empty.path()));
    // Runs on an early return from a failed check as well, so later tests find their dictionaries
    // again. A null value means the variable was not set, which differs from set but empty.
    const auto restore = qScopeGuard([&] {
        if (before.isNull())
            qunsetenv("DICPATH");
        else
            qputenv("DICPATH", before);
    });
    fixture = std::make_unique<WindowFixture>();
    fixture->LoadBytes(SpellingFile());
    fixture->Click({u"Mixed"_s});
    // Makes sure the empty folder took effect; otherwise the missing underlines below would prove
    // nothing.
    QVERIFY(LoadDictionaries(DictionaryFolders()).result().empty());
    QTest::qWait(50);
    QCOMPARE(UnderlinedWords(fixture->Pane()), QStringList());
    for (const ShownBox& box : fixture->modals.boxes)
        QCOMPARE_NE(box.icon, QMessageBox::Critical);

    // The menu is Qt's alone, and typing stores as ever.
    const QStringList entries = ChooseFromMenu(u"wrold"_s, u"Добавить в словарь"_s);
    QVERIFY(!entries.isEmpty());
    QVERIFY(!entries.contains(u"Добавить в словарь"_s));
    fixture->Pane()->moveCursor(QTextCursor::End);
    QTest::keyClicks(fixture->Pane(), u"!"_s);
    QCOMPARE(Item(u"Mixed"_s).FText, (kMixed + u"!"_s).toStdU16String());
}

void TestSpelling::f9ShowsSpacesWithoutChangingText()
{
    constexpr QTextOption::Flags kMarks =
        QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    // Masks out the document's other options, so that the comparisons see these two flags alone.
    const auto flags = [this] { return fixture->Pane()->document()->defaultTextOption().flags() & kMarks; };
    QVERIFY(fixture->Activate());
    fixture->Click({u"Spaces"_s});
    QCOMPARE(flags(), QTextOption::Flags());

    QTest::keyClick(fixture->Pane(), Qt::Key_F9);
    QCOMPARE(flags(), kMarks);
    // The no-break and the thin space; not the ordinary space, not the tab.
    QCOMPARE(MarkedCharacters(fixture->Pane()->document()->begin()), (QList<int>{1, 3}));
    QCOMPARE(Item(u"Spaces"_s).FText, kSpaces.toStdU16String());
    QVERIFY(!fixture->Window().isWindowModified());

    // Kept from record to record, and off again with the next F9.
    fixture->Click({u"Mixed"_s});
    QCOMPARE(flags(), kMarks);
    QTest::keyClick(fixture->Pane(), Qt::Key_F9);
    QCOMPARE(flags(), QTextOption::Flags());
    fixture->Click({u"Spaces"_s});
    QCOMPARE(MarkedCharacters(fixture->Pane()->document()->begin()), QList<int>());
    QCOMPARE(Item(u"Spaces"_s).FText, kSpaces.toStdU16String());

    fixture->Save(fixture->Path(u"saved.dat"_s));
    // The saved bytes equal the loaded ones: neither the shown spaces nor their backgrounds got
    // into the file.
    QCOMPARE(fixture->Read(u"saved.dat"_s), SpellingFile());
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
