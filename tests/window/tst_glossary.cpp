// The glossary on the real window: a glossary file added through the memory's box, the terms of the
// selected record's source listed (in any word form of the sources' language), Alt+1..9 and a
// double click putting a translation at the caret as one step of the history, a file that cannot
// be read named with its line, the files and languages kept between sessions, and the glossary
// check marking a record that lacks a term's translation.
#include "model/checks/CheckId.h"
#include "model/tree/TItem.h"
#include "ui/memory/StoredGlossarySettings.h"
#include "ui/memory/TermsPart.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/UiText.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kRaid = u"The pirates attacked the stations."_s;

// root { Log { Raid, Dock, Trade, Quiet } }: Raid untranslated; Dock translated with a form of a
// term's second translation; Trade's translation lacks its term's; Quiet holds no term.
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Log"_s)
        .Block(1, 4)
        .Leaf(u"Raid"_s, kRaid)
        .Leaf(u"Dock"_s, u"Причальте к базе."_s)
        .Leaf(u"Trade"_s, u"Торгуйте с контрабандистом."_s)
        .Leaf(u"Quiet"_s, u"Всё спокойно."_s)
        .bytes;
}

QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 1)
        .Branch(u"Log"_s)
        .Block(1, 4)
        .Leaf(u"Raid"_s, kRaid)
        .Leaf(u"Dock"_s, u"Dock at the station."_s)
        .Leaf(u"Trade"_s, u"Trade with the pirate."_s)
        .Leaf(u"Quiet"_s, u"All is calm."_s)
        .bytes;
}

const QByteArray kGlossary = u"term,translation,note\n"
                             "pirate,пират,враждебные корабли\n"
                             "station,станция|база,\n"_s.toUtf8();

// A term as the list shows it: a row for each of its translations.
struct Row {
    QString number;
    QString term;
    QString translation;
    QString note;

    bool operator==(const Row&) const = default;
};

char* toString(const Row& row)
{
    return qstrdup(qPrintable(u"%1 %2: %3 (%4)"_s.arg(row.number, row.term, row.translation, row.note)));
}

} // namespace

class TestGlossary : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void theTermsOfTheRecordAreListed();
    void altDigitPutsATranslationAtTheCaretAsOneStep();
    void aDoubleClickPutsTheTranslationOfItsRow();
    void aTranslationsBreaksBecomeTheGamesCrLf();
    void nothingPutWhereNothingCanBe();
    void anUnreadableFileIsNamedWithItsLine();
    void settingsAreKeptBetweenSessions();
    void theGlossaryCheckMarksARecordThatLacksATerm();

private:
    void Start();
    // The edited file and its reference loaded, Log opened.
    void LoadPair();
    // Adds a glossary file through the box, choosing the languages where given.
    void AddGlossary(const QString& path, const QString& sourceLanguage = {}, const QString& targetLanguage = {});
    void Click(const QString& record) { fixture->ClickNode(fixture->At(record)); }
    QString Text(const QString& record) const { return ToQString(fixture->At(record)->Item().FText.View()); }
    QTreeWidget* List() const { return fixture->Child<QTreeWidget>(u"lstTerms"_s); }
    QList<Row> Terms() const;
    // The records the glossary check marks; the other checks have tests of their own.
    QStringList Flagged() const;
    // Opens the memory's box with its key and lets answer fill it in.
    void WithBox(const std::function<void(QDialog&)>& answer);
    static void Accept(QDialog& box) { box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
    static void ChooseLanguage(QDialog& box, const QString& name, const QString& language);
    // Glossary files outlive a window's working folder.
    QString WriteGlossary(const QString& name, const QByteArray& bytes);

    std::unique_ptr<WindowFixture> fixture;
    QTemporaryDir glossaryFolder;
};

QString TestGlossary::WriteGlossary(const QString& name, const QByteArray& bytes)
{
    QFile file(glossaryFolder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestGlossary::init()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s);
    Start();
}

void TestGlossary::Start()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
}

void TestGlossary::LoadPair()
{
    fixture->LoadBytes(EditedFile());
    fixture->LoadReference(fixture->Write(u"ref.dat"_s, ReferenceFile()));
    fixture->RootNode()->setExpanded(true);
    fixture->At(u"Log"_s)->setExpanded(true);
}

void TestGlossary::AddGlossary(const QString& path, const QString& sourceLanguage, const QString& targetLanguage)
{
    WithBox([&](QDialog& box) {
        fixture->modals.ChooseFile(path);
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnAddGlossary"_s), Qt::LeftButton);
        if (!sourceLanguage.isEmpty())
            ChooseLanguage(box, u"cmbSourceLanguage"_s, sourceLanguage);
        if (!targetLanguage.isEmpty())
            ChooseLanguage(box, u"cmbTargetLanguage"_s, targetLanguage);
        Accept(box);
    });
}

void TestGlossary::ChooseLanguage(QDialog& box, const QString& name, const QString& language)
{
    auto* choice = box.findChild<QComboBox*>(name);
    QVERIFY(choice->findText(language) >= 0);
    choice->setCurrentIndex(choice->findText(language));
}

QList<Row> TestGlossary::Terms() const
{
    QList<Row> rows;
    if (!List() || !List()->isVisible())
        return rows;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = List()->topLevelItem(row);
        rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

QStringList TestGlossary::Flagged() const
{
    QStringList paths;
    for (const ViewNode& node : fixture->AllNodes()) {
        const CheckSet failed = CheckSet::FromBits(node.Index().data(TItemModel::FailedChecksRole).toUInt());
        if (failed.Has(CheckId::Glossary))
            paths << PathOf(node);
    }
    return paths;
}

void TestGlossary::WithBox(const std::function<void(QDialog&)>& answer)
{
    QVERIFY(fixture->WithDialog(u"dlgMemory"_s, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, answer));
}

void TestGlossary::theTermsOfTheRecordAreListed()
{
    const QString path = WriteGlossary(u"game.csv"_s, kGlossary);
    LoadPair();
    // No glossary in use: no part of its own.
    Click(u"Log/Raid"_s);
    QVERIFY(!fixture->Child<TermsPart>(u"pnlTerms"_s)->isVisible());

    AddGlossary(path);
    QCOMPARE(ReadGlossarySettings().files, QStringList{path});
    // "pirates" and "stations" are forms of the terms, found through the English stems; a term of
    // several translations takes a row for each.
    QTRY_COMPARE(Terms(), (QList<Row>{{u"1"_s, u"pirate"_s, u"пират"_s, u"враждебные корабли"_s},
                                      {u"2"_s, u"station"_s, u"станция"_s, {}},
                                      {{}, {}, u"база"_s, {}}}));
    QVERIFY(!List()->accessibleName().isEmpty());

    // A record without terms says so.
    Click(u"Log/Quiet"_s);
    QCOMPARE(Terms(), QList<Row>());
    QVERIFY(fixture->Child<QLabel>(u"lblNoTerms"_s)->isVisible());
    Click(u"Log/Dock"_s);
    QCOMPARE(Terms(), (QList<Row>{{u"1"_s, u"station"_s, u"станция"_s, {}}, {{}, {}, u"база"_s, {}}}));

    // The box tells how many terms the file gave.
    WithBox([&](QDialog& box) {
        auto* files = box.findChild<QListWidget*>(u"lstGlossaryFiles"_s);
        QCOMPARE(files->count(), 1);
        QCOMPARE(files->item(0)->text(), path + u" — 2 термина"_s);
        box.reject();
    });
}

void TestGlossary::altDigitPutsATranslationAtTheCaretAsOneStep()
{
    AddGlossary(WriteGlossary(u"game.csv"_s, kGlossary));
    LoadPair();
    Click(u"Log/Raid"_s);
    QTRY_COMPARE(Terms().size(), 3);
    // Typing, as the keys are pressed.
    fixture->Pane()->setFocus();
    fixture->TypeIntoPane(u"Напали на "_s);
    fixture->Press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(Text(u"Log/Raid"_s), u"Напали на станция"_s);
    QCOMPARE(fixture->ShownText(), u"Напали на станция"_s);

    // The term goes where the caret is, in place of what is selected.
    fixture->Pane()->SelectInText(fixture->At(u"Log/Raid"_s)->Item().FText.View(), 0, 6);
    fixture->Press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(Text(u"Log/Raid"_s), u"пират на станция"_s);
    QCOMPARE(fixture->Pane()->SelectionInText(fixture->At(u"Log/Raid"_s)->Item().FText.View()),
             (std::pair<size_t, size_t>(5, 5)));

    // Each insertion is a step of its own.
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Log/Raid"_s), u"Напали на станция"_s);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Log/Raid"_s), u"Напали на "_s);
}

void TestGlossary::aDoubleClickPutsTheTranslationOfItsRow()
{
    AddGlossary(WriteGlossary(u"game.csv"_s, kGlossary));
    LoadPair();
    Click(u"Log/Dock"_s);
    QTRY_COMPARE(Terms().size(), 2);
    fixture->Pane()->PutCaretAt(fixture->At(u"Log/Dock"_s)->Item().FText.View(), 0);
    // The second row holds the term's second translation.
    const QRect second = List()->visualItemRect(List()->topLevelItem(1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(Text(u"Log/Dock"_s), u"базаПричальте к базе."_s);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(u"Log/Dock"_s), u"Причальте к базе."_s);
}

void TestGlossary::aTranslationsBreaksBecomeTheGamesCrLf()
{
    // A quoted CSV field holds its line breaks as the file writes them: here a lone LF and a lone CR.
    AddGlossary(WriteGlossary(u"game.csv"_s, u"term,translation,note\nstation,\"стан\nция\rбаза\",\n"_s.toUtf8()));
    LoadPair();
    Click(u"Log/Dock"_s);
    QTRY_COMPARE(Terms().size(), 1);
    fixture->Pane()->setFocus();
    fixture->TypeIntoPane(u"К "_s);
    fixture->Press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(Text(u"Log/Dock"_s), u"К стан\r\nция\r\nбаза"_s);
}

void TestGlossary::nothingPutWhereNothingCanBe()
{
    AddGlossary(WriteGlossary(u"game.csv"_s, kGlossary));
    LoadPair();
    Click(u"Log/Dock"_s);
    QTRY_COMPARE(Terms().size(), 2);
    fixture->Press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(fixture->StatusText(), u"Термина 2 нет"_s);
    // A branch shown combined takes no text.
    Click(u"Log"_s);
    fixture->Child<QWidget>(u"txtCombined"_s)->setFocus();
    fixture->Press(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(fixture->StatusText(), u"Перевод термина не подставлен: текст этой записи не редактируется"_s);
    QVERIFY(!fixture->Window().isWindowModified());
}

void TestGlossary::anUnreadableFileIsNamedWithItsLine()
{
    const QString good = WriteGlossary(u"good.csv"_s, kGlossary);
    const QString bad = WriteGlossary(u"bad.csv"_s, u"term,translation,note\nship,корабль,\n\"pirate,пират,\n"_s.toUtf8());
    LoadPair();
    WithBox([&](QDialog& box) {
        for (const QString& path : {good, bad}) {
            fixture->modals.ChooseFile(path);
            QTest::mouseClick(box.findChild<QPushButton*>(u"btnAddGlossary"_s), Qt::LeftButton);
        }
        Accept(box);
    });
    QTRY_VERIFY2(fixture->StatusText().startsWith(u"Не удалось прочитать глоссарий bad.csv: строка 3: "_s),
                 qPrintable(fixture->StatusText()));
    // The other file is in use, and both stay listed, the bad one with its reason.
    Click(u"Log/Dock"_s);
    QTRY_COMPARE(Terms().size(), 2);
    WithBox([&](QDialog& box) {
        auto* files = box.findChild<QListWidget*>(u"lstGlossaryFiles"_s);
        QCOMPARE(files->count(), 2);
        QVERIFY(files->item(1)->text().startsWith(bad + u" — не прочитан: строка 3: "_s));
        box.reject();
    });
}

void TestGlossary::settingsAreKeptBetweenSessions()
{
    const QString path = WriteGlossary(u"game.csv"_s, kGlossary);
    // Named Russian, the sources' words are forms only of themselves: "pirates" is no "pirate".
    AddGlossary(path, u"русский"_s, u"русский"_s);
    // Cancelled, the box changes nothing.
    WithBox([&](QDialog& box) {
        ChooseLanguage(box, u"cmbSourceLanguage"_s, u"английский"_s);
        box.reject();
    });
    QCOMPARE(ReadGlossarySettings(), (GlossarySettings{{path}, u"ru"_s, u"ru"_s}));

    fixture.reset();
    Start();
    LoadPair();
    Click(u"Log/Trade"_s);
    QTRY_COMPARE(Terms().size(), 1);
    Click(u"Log/Raid"_s);
    QCOMPARE(Terms(), QList<Row>());
    WithBox([&](QDialog& box) {
        QCOMPARE(box.findChild<QListWidget*>(u"lstGlossaryFiles"_s)->count(), 1);
        QCOMPARE(box.findChild<QComboBox*>(u"cmbSourceLanguage"_s)->currentText(), u"русский"_s);
        ChooseLanguage(box, u"cmbSourceLanguage"_s, u"по буквам текстов"_s);
        Accept(box);
    });
    // Guessed from the reference's letters again: English.
    QTRY_COMPARE(Terms().size(), 3);
}

void TestGlossary::theGlossaryCheckMarksARecordThatLacksATerm()
{
    const QString path = WriteGlossary(u"game.csv"_s, kGlossary);
    LoadPair();
    QCOMPARE(Flagged(), QStringList());
    // Dock holds a form of a translation; Raid, untranslated, is not checked.
    AddGlossary(path);
    QTRY_COMPARE(Flagged(), QStringList{u"Log/Trade"_s});
    Click(u"Log/Raid"_s);
    fixture->Press(Qt::Key_F8);
    QCOMPARE(fixture->SelectedPath(), u"Log/Trade"_s);
    QCOMPARE(fixture->StatusText(), u"Глоссарий: нет перевода «пират» для «pirate»"_s);

    // A form of the translation mends it; the undo breaks it again.
    fixture->Pane()->setFocus();
    fixture->TypeIntoPane(u"Торгуйте с пиратом."_s);
    QCOMPARE(Flagged(), QStringList());
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Flagged(), QStringList{u"Log/Trade"_s});

    // Without the glossary, nothing is checked against it.
    WithBox([&](QDialog& box) {
        auto* files = box.findChild<QListWidget*>(u"lstGlossaryFiles"_s);
        files->setCurrentRow(0);
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnRemoveGlossary"_s), Qt::LeftButton);
        Accept(box);
    });
    QTRY_COMPARE(Flagged(), QStringList());
}

QTEST_MAIN(TestGlossary)
#include "tst_glossary.moc"
