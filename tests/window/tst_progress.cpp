// How far the translation has come, on the real window: the status field's share translated
// following an edit typed as the platform delivers it, an undo and a redo; a branch's counts in its
// tooltip; the box "Ход перевода", its rows, sorting by a column, and a row shown in the tree by a
// double click and by Enter.
#include "ui/progress/ProgressBox.h"
#include "ui/views/TTreeView.h"
#include "WindowFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

// root { Dialogs { Door, Key, Sub { Note } }, Title, Extra }: Door is translated, Key empty, Note
// and Title as their sources; Extra has no source.
QByteArray EditedFile()
{
    return DatBytes()
        .Block(1, 3)
        .Branch(u"Dialogs"_s)
        .Block(1, 3)
        .Leaf(u"Door"_s, u"Открой дверь"_s)
        .Leaf(u"Key"_s, u""_s)
        .Branch(u"Sub"_s)
        .Block(0, 1)
        .Short(0, u"Note"_s, u"Take the key"_s)
        .Leaf(u"Title"_s, u"Orbitea"_s)
        .Leaf(u"Extra"_s, u"Лишняя запись"_s)
        .bytes;
}

// Sources of 3, 3, 3 and 1 words.
QByteArray ReferenceFile()
{
    return DatBytes()
        .Block(1, 2)
        .Branch(u"Dialogs"_s)
        .Block(1, 3)
        .Leaf(u"Door"_s, u"Open the door"_s)
        .Leaf(u"Key"_s, u"Take the key"_s)
        .Branch(u"Sub"_s)
        .Block(0, 1)
        .Short(0, u"Note"_s, u"Take the key"_s)
        .Leaf(u"Title"_s, u"Orbitea"_s)
        .bytes;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void shareFollowsEditsUndoAndRedo();
    void branchTooltipGivesItsCounts();
    void boxListsSortsAndShowsBranches();

private:
    QString Share() const { return fixture->ShownLabel(u"lblProgress"_s); }
    // The tooltip the tree shows over the row of a node.
    QString TooltipOver(const ViewNode& node) const;
    // The box's rows: the path and the share translated of each, in the order shown.
    QStringList Rows(const QTableView& table) const;

    std::unique_ptr<WindowFixture> fixture;
};

void TestProgress::init()
{
    fixture = std::make_unique<WindowFixture>();
    QVERIFY(fixture->Activate());
    fixture->LoadBytes(EditedFile());
}

void TestProgress::shareFollowsEditsUndoAndRedo()
{
    // No field without a reference: there is nothing to be translated from.
    QCOMPARE(Share(), QString());
    fixture->LoadReference(fixture->Write(u"eng.dat"_s, ReferenceFile()));
    QCOMPARE(Share(), u"Переведено: 30 % слов, 25 % записей"_s);

    fixture->Click({u"Dialogs"_s, u"Key"_s});
    fixture->TypeIntoPane(u"Возьми ключ"_s);
    QCOMPARE(fixture->TextOf({u"Dialogs"_s, u"Key"_s}), u"Возьми ключ"_s);
    QTRY_COMPARE(Share(), u"Переведено: 60 % слов, 50 % записей"_s);
    // Written as its source, a record is no longer translated.
    fixture->Click({u"Dialogs"_s, u"Door"_s});
    fixture->TypeIntoPane(u"Open the door"_s);
    QTRY_COMPARE(Share(), u"Переведено: 30 % слов, 25 % записей"_s);

    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"Dialogs"_s, u"Door"_s}), u"Открой дверь"_s);
    QTRY_COMPARE(Share(), u"Переведено: 60 % слов, 50 % записей"_s);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture->TextOf({u"Dialogs"_s, u"Key"_s}), QString());
    QTRY_COMPARE(Share(), u"Переведено: 30 % слов, 25 % записей"_s);
    fixture->Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(Share(), u"Переведено: 60 % слов, 50 % записей"_s);

    fixture->Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Share(), QString());
}

QString TestProgress::TooltipOver(const ViewNode& node) const
{
    QWidget* viewport = fixture->View()->viewport();
    const QPoint at = node->Rect().center();
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void TestProgress::branchTooltipGivesItsCounts()
{
    // The tree's own tooltip names its keys: a branch's counts come above it, a leaf keeps it.
    const QString keys = u"\n\n"_s + fixture->View()->toolTip();
    QCOMPARE(TooltipOver(fixture->Node({u"Dialogs"_s})), u"5 записей, 5 слов, 24 знака"_s + keys);
    QCOMPARE(TooltipOver(fixture->RootNode()), u"7 записей, 8 слов, 44 знака"_s + keys);
    fixture->LoadReference(fixture->Write(u"eng.dat"_s, ReferenceFile()));
    QCOMPARE(TooltipOver(fixture->Node({u"Dialogs"_s})),
             u"К переводу: 3 записи, 9 слов, 37 знаков\nПереведено: 1 запись, 3 слова, 13 знаков (33 % слов)"_s + keys);
    QCOMPARE(TooltipOver(fixture->Node({u"Title"_s})), keys.mid(2));
}

QStringList TestProgress::Rows(const QTableView& table) const
{
    QStringList rows;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + u": "_s + model.index(row, 2).data().toString() + u" / "_s
                    + model.index(row, 4).data().toString();
    return rows;
}

void TestProgress::boxListsSortsAndShowsBranches()
{
    fixture->LoadReference(fixture->Write(u"eng.dat"_s, ReferenceFile()));
    fixture->Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    auto* box = fixture->Child<ProgressBox>(u"dlgProgress"_s);
    QVERIFY(box && box->isVisible());
    auto* table = box->findChild<QTableView*>(u"tblBranches"_s);
    QCOMPARE(Rows(*table), (QStringList{u"Dialogs: 9 / 33 %"_s, u"Dialogs / Sub: 3 / 0 %"_s}));

    // The share column, ascending: the branch with most left to do first.
    QHeaderView* header = table->horizontalHeader();
    const QPoint shareHeader(header->sectionViewportPosition(4) + header->sectionSize(4) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, shareHeader);
    QCOMPARE(Rows(*table), (QStringList{u"Dialogs / Sub: 3 / 0 %"_s, u"Dialogs: 9 / 33 %"_s}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, shareHeader);
    QCOMPARE(Rows(*table), (QStringList{u"Dialogs: 9 / 33 %"_s, u"Dialogs / Sub: 3 / 0 %"_s}));

    const QRect sub = table->visualRect(table->model()->index(1, 0));
    // A person's double click begins with a click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, sub.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, sub.center());
    QCOMPARE(fixture->SelectedPath(), u"Dialogs/Sub"_s);
    QVERIFY(fixture->View()->isExpanded(fixture->Node({u"Dialogs"_s}).Index()));

    // Enter on the current row, in the box the platform made active.
    table->setCurrentIndex(table->model()->index(0, 0));
    QApplication::setActiveWindow(box);
    table->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fixture->SelectedPath(), u"Dialogs"_s);
    QVERIFY(box->isVisible());

    // The rows follow an edit; a new file closes the box.
    fixture->Click({u"Dialogs"_s, u"Key"_s});
    fixture->TypeIntoPane(u"Возьми ключ"_s);
    QTRY_COMPARE(Rows(*table).first(), u"Dialogs: 9 / 66 %"_s);
    fixture->LoadBytes(EditedFile(), u"other.dat"_s);
    QTRY_VERIFY(!fixture->Child<ProgressBox>(u"dlgProgress"_s));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
