// A seeded random walk of gestures on the real window: clicks of every button with every
// modifier, expand and collapse, keys in the view, typing, pastes of every break kind, of control
// characters and of U+0000, find, reset, save, stepping through changed records and the differences
// from a reference, putting a text back, find next, replace and replace all with random
// patterns, taking a suggestion of the translation memory and filling the records of the same
// source. After every step the pane shows exactly the selected item whenever it takes typing,
// only typing, a replace, a suggestion or putting back changes a text, only the selected one (a
// replace all changes each text as the matcher would, or none; a suggestion gives it another
// record's text; a fill gives the selected record's text to records that were untranslated),
// no text holds U+0000, the bold labels and the title's mark are exactly the records whose texts
// differ from the last save, and the reference marks are those a new match would make; at the end
// the saved file reads back as the whole tree. LEXORIUM_WALK_SEED repeats a walk,
// LEXORIUM_WALK_STEPS makes it longer.
#include "model/format/TMemoryStream.h"
#include "model/paths/ReferenceMatch.h"
#include "model/replace/FindPattern.h"
#include "model/replace/TextReplacement.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "PaneCheck.h"
#include "SavedTree.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <set>

#include <functional>
#include <ranges>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::u16string_view kStoredSeparator = u"x\u2028y";

// Nested branches, repeated names, an empty text, and a text the game stored with a line
// separator, which must stay as it is unless that text is edited.
QByteArray WalkFile()
{
    DatBytes dat;
    dat.Block(1, 5).Leaf(u"A"_s, u"alpha"_s).Leaf(u"B"_s, u"beta\r\nline"_s);
    dat.Branch(u"Menu"_s).Block(1, 3).Leaf(u"Ok"_s, u"Yes"_s).Leaf(u"Ok"_s, u"Ja"_s);
    dat.Branch(u"Deep"_s).Block(0, 2).Short(0, u"X"_s, ToQString(kStoredSeparator)).Short(2, u"Own"_s, u"own"_s);
    dat.Branch(u"Empty branch"_s).Block(1, 0);
    dat.Leaf(u"Empty"_s, {});
    return dat.bytes;
}

// The reference: A the same, B's text other, the second Ok missing, Deep's X the same, Empty's source
// A's, so that a translation of one can fill the other, and a record only in the reference.
QByteArray WalkReference()
{
    DatBytes dat;
    dat.Block(1, 5).Leaf(u"A"_s, u"alpha"_s).Leaf(u"B"_s, u"beta"_s);
    dat.Branch(u"Menu"_s).Block(1, 2).Leaf(u"Ok"_s, u"Yes"_s).Leaf(u"Cancel"_s, u"No"_s);
    dat.Branch(u"Deep"_s).Block(0, 1).Short(0, u"X"_s, ToQString(kStoredSeparator));
    dat.Branch(u"Empty branch"_s).Block(1, 0);
    dat.Leaf(u"Empty"_s, u"alpha"_s);
    return dat.bytes;
}

uint32_t SeedFromEnvironment()
{
    bool ok = false;
    const uint32_t seed = qEnvironmentVariable("LEXORIUM_WALK_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::global()->generate();
}

int StepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("LEXORIUM_WALK_STEPS", &ok);
    return ok && steps > 0 ? steps : 3000;
}

} // namespace

class TestGestureWalk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    void walk();

private:
    // How a gesture may change a text: by typing into the pane, by putting a text back, by
    // stepping through the history, by replacing the match shown or by replacing all, by taking a
    // suggestion, by filling the records of the same source.
    enum class Edit { None, Typing, Revert, History, Replace, ReplaceAll, Suggestion, Fill };
    // What the "Найти и заменить" window is asked.
    struct ReplaceChoice {
        QString find;
        QString replacement;
        FindOptions options;
    };
    struct Gesture {
        const char* name;
        Edit edit;
        std::function<void()> run;
    };

    template <class T>
    const T& Pick(std::initializer_list<T> choices)
    {
        return choices.begin()[random.bounded(static_cast<quint32>(choices.size()))];
    }
    QPoint SomewhereInTheView();
    void ClickInTheView();
    void KeyInTheView();
    void TypeInThePane();
    void PasteIntoThePane();
    void Find();
    // Ctrl+1..5, once the suggestions for the record shown had a moment to come.
    void TakeSuggestion();
    // Opens the replace window when it is not, and now and then asks it something new.
    void AskReplace(bool anew);
    // The texts a replace all of the choice makes of before: each as the matcher replaces it, or
    // every one as it was when the replace is refused.
    std::vector<std::u16string> ReplacedAll(const std::vector<std::u16string>& before) const;
    // A new window after the old one died, on the file it had open: the load, the recovery of the
    // unsaved changes, and the reference again.
    void RestartWithRecovery();
    // The records bold in the view and the title's mark are those whose texts differ from baseline.
    QString ChangesViolation(const std::vector<std::u16string>& baseline) const;
    // The reference marks in the view are those a match made now would give.
    QString ReferenceViolation(const TItem& reference) const;
    std::vector<Gesture> Gestures();

    std::unique_ptr<WindowFixture> fixture;
    QRandomGenerator random;
    // The file the window saves to with Ctrl+S: the one loaded, then the one saved to.
    QString openFile;
    QString referenceFile;
    ReplaceChoice replaceChoice;
};

QPoint TestGestureWalk::SomewhereInTheView()
{
    TTreeView* view = fixture->View();
    QList<ViewNode> rows;
    for (QModelIndex row = view->Items().RootIndex(); row.isValid(); row = view->indexBelow(row))
        rows << ViewNode(view, row);
    const quint32 where = random.bounded(3u);
    if (where == 0 || rows.isEmpty())
        return fixture->EmptySpace();
    const ViewNode& row = rows[random.bounded(static_cast<quint32>(rows.size()))];
    return where == 1 ? row->Rect().center() : row->ExpandButton();
}

void TestGestureWalk::ClickInTheView()
{
    const Qt::MouseButton button = Pick({Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
    const Qt::KeyboardModifiers modifiers = Pick<Qt::KeyboardModifiers>(
        {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
         Qt::ControlModifier | Qt::ShiftModifier});
    const QPoint at = SomewhereInTheView();
    if (random.bounded(4u) == 0)
        QTest::mouseDClick(fixture->View()->viewport(), button, modifiers, at);
    else
        QTest::mouseClick(fixture->View()->viewport(), button, modifiers, at);
}

void TestGestureWalk::KeyInTheView()
{
    const Qt::Key key = Pick({Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                              Qt::Key_End, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Asterisk,
                              Qt::Key_Minus, Qt::Key_Plus, Qt::Key_O, Qt::Key_Shift});
    const Qt::KeyboardModifiers modifiers =
        Pick<Qt::KeyboardModifiers>({Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier});
    QTest::keyClick(fixture->View(), key, modifiers);
}

void TestGestureWalk::TypeInThePane()
{
    QTest::mouseClick(fixture->Pane()->viewport(), Qt::LeftButton, {},
                      QPoint(random.bounded(fixture->Pane()->viewport()->width()), 5));
    const int kind = static_cast<int>(random.bounded(5u));
    if (kind == 0)
        QTest::sendKeyEvent(QTest::Click, fixture->Pane(), Qt::Key_unknown,
                            Pick({u"a"_s, u"Ж"_s, u" "_s, u"\u00a0"_s}), Qt::NoModifier);
    else if (kind == 1)
        QTest::keyClick(fixture->Pane(), Pick({Qt::Key_Backspace, Qt::Key_Delete}));
    else
        QTest::keyClick(fixture->Pane(), Pick({Qt::Key_Return, Qt::Key_Enter}),
                        Pick<Qt::KeyboardModifiers>({Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}));
}

void TestGestureWalk::PasteIntoThePane()
{
    const QString nul(QChar(0));
    const QString text = Pick({u"p\r\nq"_s, u"p\rq"_s, u"p\nq"_s, u"p\u2028q"_s, u"p\u2029q"_s,
                               QString(), u"plain"_s, u"p"_s + nul + u"q"_s, nul,
                               u"p\tq\x01\x1b\x7f\x85"_s + nul});
    const QClipboard::Mode mode =
        QGuiApplication::clipboard()->supportsSelection() && random.bounded(2u) ? QClipboard::Selection
                                                                              : QClipboard::Clipboard;
    if (text.isNull()) {
        QGuiApplication::clipboard()->clear(mode);
    } else {
        auto* data = new QMimeData;
        data->setText(text);
        if (random.bounded(2u))
            data->setHtml(u"<b>"_s + text.toHtmlEscaped() + u"</b>"_s);
        QGuiApplication::clipboard()->setMimeData(data, mode);
    }
    switch (random.bounded(3u)) {
    case 0: QTest::keyClick(fixture->Pane(), Qt::Key_V, Qt::ControlModifier); break;
    case 1: QTest::keyClick(fixture->Pane(), Qt::Key_Insert, Qt::ShiftModifier); break;
    default: QTest::mouseClick(fixture->Pane()->viewport(), Qt::MiddleButton); break;
    }
}

void TestGestureWalk::Find()
{
    auto* edtFind = fixture->Child<QLineEdit>(u"edtFind"_s);
    edtFind->setText(Pick({u"a"_s, u"yes"_s, u"p"_s, QString()}));
    if (random.bounded(2u))
        QTest::keyClick(edtFind, Qt::Key_Return);
    else
        QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton);
}

void TestGestureWalk::TakeSuggestion()
{
    const auto* list = fixture->Window().findChild<QListWidget*>(u"lstSuggestions"_s);
    // A record without suggestions is a gesture of its own: the key then changes nothing.
    static_cast<void>(QTest::qWaitFor([list] { return list && list->count() > 0; }, 30));
    fixture->Press(Pick({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5}), Qt::ControlModifier);
}

void TestGestureWalk::AskReplace(bool anew)
{
    auto* dialog = fixture->Window().findChild<TFrmReplace*>();
    if (!dialog || !dialog->isVisible())
        fixture->Press(Qt::Key_H, Qt::ControlModifier);
    dialog = fixture->Window().findChild<TFrmReplace*>();
    // Its keys go to it while it is the active window, as a window manager gives them.
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        qWarning("the replace window is not active");
    if (!anew && !dialog->FindText().isEmpty())
        return;
    // None makes a text grow by more than a little each time: the walk replaces all again and again.
    replaceChoice = Pick<ReplaceChoice>({
        {u"a"_s, u"Z"_s, {}},
        {u"yes"_s, u"\\n"_s, {false, true, false}},
        {u"Ok"_s, u"ok"_s, {true, true, false}},
        {u"^"_s, u"> "_s, {false, false, true}},
        {u"$"_s, u";"_s, {false, false, true}},
        {u"\\R"_s, u" "_s, {false, false, true}},
        {u"\\n"_s, u""_s, {false, false, true}},
        {u"(?=Ja|yes)"_s, u"-"_s, {false, false, true}},
        {u"(l)(i)"_s, u"\\2\\1\\n"_s, {false, false, true}},
        {u"(p"_s, u"x"_s, {false, false, true}},
        {u"e"_s, u"\\q"_s, {false, false, true}},
        {u"(.)(.)"_s, u"\\2\\1"_s, {true, false, true}},
    });
    dialog->findChild<QLineEdit*>(u"edtFindText"_s)->setText(replaceChoice.find);
    dialog->findChild<QLineEdit*>(u"edtReplaceText"_s)->setText(replaceChoice.replacement);
    dialog->findChild<QCheckBox*>(u"chkCase"_s)->setChecked(replaceChoice.options.caseSensitive);
    dialog->findChild<QCheckBox*>(u"chkWords"_s)->setChecked(replaceChoice.options.wholeWords);
    dialog->findChild<QCheckBox*>(u"chkRegex"_s)->setChecked(replaceChoice.options.regularExpression);
}

std::vector<std::u16string> TestGestureWalk::ReplacedAll(const std::vector<std::u16string>& before) const
{
    auto pattern = FindPattern::Compile(ToUtf16(replaceChoice.find), replaceChoice.options);
    if (!std::holds_alternative<FindPattern>(pattern))
        return before;
    const FindPattern& compiled = std::get<FindPattern>(pattern);
    auto replacement = ReplacementTemplate::Parse(ToUtf16(replaceChoice.replacement),
                                                  replaceChoice.options.regularExpression, compiled.GroupCount());
    if (!std::holds_alternative<ReplacementTemplate>(replacement))
        return before;
    std::vector<std::u16string> after = before;
    try {
        // The root is no record: its own text stays.
        for (size_t place = 1; place < before.size(); ++place)
            if (auto replaced = ReplaceAllInText(before[place], compiled, std::get<ReplacementTemplate>(replacement)))
                after[place] = replaced->text;
    } catch (const UnstorableReplacement&) {
        return before;
    }
    return after;
}

QString TestGestureWalk::ChangesViolation(const std::vector<std::u16string>& baseline) const
{
    const std::vector<std::u16string> texts = TreeTexts(*fixture);
    const QList<ViewNode> nodes = fixture->AllNodes();
    bool anyChanged = false;
    for (qsizetype place = 0; place < nodes.size(); ++place) {
        const bool changed = texts[size_t(place)] != baseline[size_t(place)];
        anyChanged = anyChanged || changed;
        if (nodes[place].Index().data(Qt::FontRole).value<QFont>().bold() != changed)
            return u"the label of %1 is %2"_s.arg(nodes[place]->text(), changed ? u"not bold"_s : u"bold"_s);
    }
    if (fixture->Window().isWindowModified() != anyChanged)
        return anyChanged ? u"changes, and no mark in the title"_s : u"no change, and a mark in the title"_s;
    return {};
}

QString TestGestureWalk::ReferenceViolation(const TItem& reference) const
{
    const ReferenceMatch now(fixture->RootNode()->Item(), reference);
    for (const ViewNode& node : fixture->AllNodes()) {
        const int shown = node.Index().data(TItemModel::ReferenceStateRole).toInt();
        if (shown != int(now.StateOf(node->Item())))
            return u"the reference mark of %1 is %2"_s.arg(node->text()).arg(shown);
    }
    return {};
}

void TestGestureWalk::RestartWithRecovery()
{
    fixture->Restart();
    // The load's box, then the recovery's when there is anything to recover: each answered with
    // its default, OK and Yes.
    fixture->Load(openFile);
    fixture->LoadReference(referenceFile);
}

std::vector<TestGestureWalk::Gesture> TestGestureWalk::Gestures()
{
    return {
        {"click in the view", Edit::None, [this] { ClickInTheView(); }},
        {"click in the view", Edit::None, [this] { ClickInTheView(); }},
        {"key in the view", Edit::None, [this] { KeyInTheView(); }},
        {"type in the pane", Edit::Typing, [this] { TypeInThePane(); }},
        {"type in the pane", Edit::Typing, [this] { TypeInThePane(); }},
        {"paste into the pane", Edit::Typing, [this] { PasteIntoThePane(); }},
        {"find", Edit::None, [this] { Find(); }},
        {"reset", Edit::None,
         [this] { QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton); }},
        {"toggle the combined text", Edit::None,
         [this] { fixture->Child<QCheckBox>(u"chkNoSum"_s)->toggle(); }},
        {"save", Edit::None,
         [this] {
             openFile = fixture->Path(u"walk.dat"_s);
             fixture->Save(openFile);
         }},
        {"restart after a crash", Edit::None, [this] { RestartWithRecovery(); }},
        {"step to a changed record", Edit::None,
         [this] {
             fixture->Press(Pick({Qt::Key_Down, Qt::Key_Up}), Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"put the text back", Edit::Revert, [this] { fixture->Press(Qt::Key_R, Qt::ControlModifier); }},
        {"step to a difference", Edit::None,
         [this] { fixture->Press(Qt::Key_F7, Pick<Qt::KeyboardModifiers>({Qt::NoModifier, Qt::ShiftModifier})); }},
        {"find next", Edit::None,
         [this] {
             AskReplace(random.bounded(2u) == 0);
             QTest::keyClick(fixture->Window().findChild<QLineEdit*>(u"edtFindText"_s), Qt::Key_Return);
         }},
        {"replace", Edit::Replace,
         [this] {
             AskReplace(random.bounded(4u) == 0);
             QTest::keyClick(fixture->Window().findChild<QLineEdit*>(u"edtReplaceText"_s), Qt::Key_Return);
         }},
        {"replace all", Edit::ReplaceAll,
         [this] {
             AskReplace(true);
             QTest::keyClick(fixture->Window().findChild<QLineEdit*>(u"edtFindText"_s), Qt::Key_Return,
                             Qt::ControlModifier | Qt::AltModifier);
         }},
        {"take a suggestion", Edit::Suggestion, [this] { TakeSuggestion(); }},
        {"fill the records of the same source", Edit::Fill,
         [this] { fixture->Press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"undo", Edit::History, [this] { fixture->Press(Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", Edit::History,
         [this] {
             if (random.bounded(2u) == 0)
                 fixture->Press(Qt::Key_Y, Qt::ControlModifier);
             else
                 fixture->Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
}

void TestGestureWalk::walk()
{
    const uint32_t seed = SeedFromEnvironment();
    const int steps = StepsFromEnvironment();
    qInfo("seed %u, %d steps (LEXORIUM_WALK_SEED=%u repeats this walk)", seed, steps, seed);
    random.seed(seed);
    fixture = std::make_unique<WindowFixture>();
    openFile = fixture->Write(u"test.dat"_s, WalkFile());
    fixture->Load(openFile);
    referenceFile = fixture->Write(u"reference.dat"_s, WalkReference());
    fixture->LoadReference(referenceFile);
    const QByteArray referenceBytes = WalkReference();
    TMemoryStream referenceStream(std::vector<uint8_t>(referenceBytes.begin(), referenceBytes.end()));
    TItem reference;
    reference.LoadBlock(referenceStream);
    const std::vector<Gesture> gestures = Gestures();
    std::vector<std::u16string> baseline = TreeTexts(*fixture);
    // Every state the texts have been in, after every stored edit too: an undo or a redo goes
    // back to one of them, a gesture's typing may hold several steps.
    // Every text each record has had, after every stored edit too, and as each file it was loaded
    // from gave it: an undo or a redo puts one of them back.
    std::vector<std::set<std::u16string>> had(baseline.size());
    const auto remember = [&had](const std::vector<std::u16string>& texts) {
        for (size_t place = 0; place < texts.size() && place < had.size(); ++place)
            had[place].insert(texts[place]);
    };
    remember(baseline);
    const auto followPane = [&] {
        connect(fixture->Pane(), &TMemo::UserChanged, this, [&] { remember(TreeTexts(*fixture)); });
    };
    followPane();

    for (int step = 0; step < steps; ++step) {
        const Gesture& gesture = gestures[random.bounded(static_cast<quint32>(gestures.size()))];
        std::vector<std::u16string> before = TreeTexts(*fixture);
        const std::vector<bool> stored = StoredTexts(*fixture);
        const bool paneTookTyping = fixture->Pane()->isEnabled() && !fixture->Pane()->isReadOnly();
        const int selected = SelectedPlace(*fixture);
        std::vector<bool> untranslated;
        if (gesture.edit == Edit::Fill) {
            const ReferenceMatch match(fixture->RootNode()->Item(), reference);
            for (const ViewNode& node : fixture->AllNodes())
                untranslated.push_back(match.IsUntranslated(node->Item()));
        }

        gesture.run();
        if (std::string_view(gesture.name) == "restart after a crash") {
            followPane();
            const std::unique_ptr<TItem> file = ReadTree(fixture->Read(QFileInfo(openFile).fileName()));
            std::vector<std::u16string> fileTexts;
            WalkSubtree(
                *file, [&](const TItem& item, const TItem*) { fileTexts.push_back(item.FText); },
                [](const TItem&, const TItem*) {});
            remember(fileTexts);
            // The root's and a branch's own texts are not in the file: each comes back from the
            // journal when it was changed since the save, else empty as the file gives it; the
            // file's is their baseline now.
            const std::vector<std::u16string> now = TreeTexts(*fixture);
            for (size_t place = 0; place < before.size() && place < now.size(); ++place) {
                if (stored[place])
                    continue;
                if (now[place].empty() || now[place] == before[place])
                    before[place] = now[place];
                baseline[place].clear();
            }
        }

        const QString where = u"seed %1, step %2 (%3)"_s.arg(seed).arg(step).arg(QLatin1StringView(gesture.name));
        const QString violation = PaneViolation(*fixture);
        QVERIFY2(violation.isEmpty(), qPrintable(where + u": "_s + violation));
        const std::vector<size_t> changed = ChangedPlaces(*fixture, before);
        const bool onlySelected = changed.size() == 1 && static_cast<int>(changed.front()) == selected;
        // An undo or a redo of a replace all changes many records at once.
        const bool eachHad = std::ranges::all_of(changed, [&](size_t place) {
            return had[place].contains(TreeTexts(*fixture)[place]);
        });
        const bool allowed = changed.empty()
            || ((gesture.edit == Edit::Typing || gesture.edit == Edit::Replace) && paneTookTyping && onlySelected)
            || (gesture.edit == Edit::Revert && onlySelected
                && TreeTexts(*fixture)[changed.front()] == baseline[changed.front()])
            || (gesture.edit == Edit::History && eachHad)
            || (gesture.edit == Edit::ReplaceAll && TreeTexts(*fixture) == ReplacedAll(before))
            || (gesture.edit == Edit::Suggestion && paneTookTyping && onlySelected
                && std::ranges::any_of(std::views::iota(size_t(0), before.size()), [&](size_t place) {
                       return int(place) != selected && before[place] == TreeTexts(*fixture)[size_t(selected)];
                   }))
            || (gesture.edit == Edit::Fill && selected >= 0 && std::ranges::all_of(changed, [&](size_t place) {
                    return int(place) != selected && untranslated[place]
                        && TreeTexts(*fixture)[place] == TreeTexts(*fixture)[size_t(selected)];
                }));
        QVERIFY2(allowed, qPrintable(where + u": changed "_s
                                     + ChangedItems(*fixture, before).join(u", ")));
        const std::vector<std::u16string> after = TreeTexts(*fixture);
        for (size_t place = 0; place < after.size(); ++place) {
            const std::u16string& text = after[place];
            // The pane turns a separator into a break; a replace keeps a text's own.
            const bool separator = text.find_first_of(u"\u2028\u2029") != std::u16string::npos;
            if (separator && gesture.edit == Edit::Typing && std::ranges::count(changed, place) > 0)
                QFAIL(qPrintable(where + u": a separator reached an item"_s));
            if (text.find(u'\0') != std::u16string::npos)
                QFAIL(qPrintable(where + u": U+0000 reached an item"_s));
        }
        if (std::string_view(gesture.name) == "save")
            baseline = TreeTexts(*fixture);
        remember(TreeTexts(*fixture));
        const QString changes = ChangesViolation(baseline);
        QVERIFY2(changes.isEmpty(), qPrintable(where + u": "_s + changes));
        const QString marks = ReferenceViolation(reference);
        QVERIFY2(marks.isEmpty(), qPrintable(where + u": "_s + marks));
    }

    // What the save writes is the tree as the window holds it, and it reads back as that tree.
    fixture->Save(fixture->Path(u"end.dat"_s));
    const QByteArray saved = fixture->Read(u"end.dat"_s);
    TMemoryStream written;
    fixture->RootNode()->Item().SaveBlock(written);
    const std::vector<uint8_t>& bytes = written.Bytes();
    QCOMPARE(saved, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    QCOMPARE(TreeDifference(fixture->RootNode()->Item(), *ReadTree(saved)), QString());
    fixture.reset();
}

QTEST_MAIN(TestGestureWalk)
#include "tst_gesturewalk.moc"
