// The window as it opens: application settings, components, initial states, focus order, and
// the six command controls switched together.
#include "progress/Progress.h"
#include "ui/views/TMemo.h"
#include "ui/window/Application.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// A new WindowFixture is built for each test and destroyed after it, so controls that one test
// enables are disabled again for the next. The tests can therefore run in any order or singly.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitTestApplication(); }
    // Qt Test calls this before every data row too, so each of the 23 rows of components() opens a
    // window of its own.
    void init() { fixture = std::make_unique<WindowFixture>(); }
    // Destroys the old window before the next init(). Without it, make_unique would build the
    // second window while the first still existed, since an assignment frees the old object last.
    void cleanup() { fixture.reset(); }

    void application();
    void components_data();
    void components();
    void initialStates();
    void focusOrder();
    void findWithoutTreeEnablesTheSix();
    void resetWithoutTreeChangesNothing();
    void progressDisplay();

private:
    std::unique_ptr<WindowFixture> fixture;
};

void TestStartup::application()
{
    QCOMPARE(QApplication::applicationName(), u"Lexorium"_s);
    QCOMPARE(QApplication::applicationVersion(), u"1.1.0.0"_s);
    QVERIFY(!QApplication::windowIcon().isNull());
    // Qt's Russian translation is installed with the build dependencies.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Да"_s);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), u"&Нет"_s);

    TFrmMain& window = fixture->Window();
    // The global pointer must name the very window the fixture made, so the addresses are
    // compared.
    QCOMPARE(FrmMain, &window);
    // "[*]" marks where "*" shows while there are unsaved changes.
    QCOMPARE(window.windowTitle(), u"Lexorium v1.1 для игры \"Орбитея\"[*]"_s);
    // windowTitle() returns the text with the placeholder still in it. Whether there are unsaved
    // changes is a separate flag, so it needs its own check.
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.size(), QSize(685, 588));
    // pixelSize() gives -1 for a font set in points, so this checks the unit as well as the size.
    QCOMPARE(window.font().pixelSize(), 11);
    QCOMPARE(window.font().family(), u"MS Sans Serif"_s);
}

// Each row gives an object name, a class it must be or derive from, and the text it opens with.
void TestStartup::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    // The name is both the row's label and the key for the lookup. The caption may be left out for
    // a class whose text components() does not compare, such as QProgressBar or TMemo.
    const auto row = [](const char* name, const char* className, const QString& caption = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className) << caption;
    };
    row("dlgOpen", "QFileDialog");
    row("prgWork", "QProgressBar");
    row("stsWork", "QStatusBar");
    row("pnlData", "QWidget");
    row("grpCmd", "QGroupBox", u"Команды"_s);
    row("btnLoad", "QPushButton", u"Загрузить"_s);
    row("btnSave", "QPushButton", u"Сохранить"_s);
    row("grpText", "QGroupBox", u"Текст"_s);
    row("memText", "TMemo");
    row("pnlTree", "QWidget");
    row("grpTree", "QGroupBox", u"Список"_s);
    row("trvMas", "TTreeView");
    row("splMain", "QSplitter");
    row("grpDat", "QGroupBox", u"Файл"_s);
    row("lblDat", "QLabel", u"DAT File:"_s);
    // The space at the end is part of the expected text, as QCOMPARE on strings is exact.
    row("edtDat", "QLineEdit", u"rus.dat "_s);
    row("btnDat", "QPushButton", u"..."_s);
    row("chkNoSum", "QCheckBox", u"Не показывать сборный текст по ветвям"_s);
    row("dlgSave", "QFileDialog");
    // The empty text is spelled out because a QLineEdit is compared: the search field must open
    // empty.
    row("edtFind", "QLineEdit", QString());
    row("btnFind", "QPushButton", u"Поиск"_s);
    row("btnReset", "QPushButton", u"Сброс"_s);
    row("imlTree", "QObject");
}

void TestStartup::components()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    // Looked up as a plain QObject so that one call serves widgets and non-widgets alike; the
    // class is checked next.
    QObject* component = fixture->Child<QObject>(name);
    QVERIFY2(component, qPrintable(name));
    // inherits() accepts base classes, so a "QWidget" row passes for any widget, and the "QObject"
    // row of imlTree proves only that the object exists.
    QVERIFY(component->inherits(className.toLatin1().constData()));
    // Push buttons and the check box share the QAbstractButton branch. A component that matches no
    // branch has its caption left unchecked.
    if (auto* box = qobject_cast<QGroupBox*>(component))
        QCOMPARE(box->title(), caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        QCOMPARE(button->text(), caption);
    else if (auto* label = qobject_cast<QLabel*>(component))
        QCOMPARE(label->text(), caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(component))
        QCOMPARE(edit->text(), caption);
}

void TestStartup::initialStates()
{
    const QStringList disabled = {u"btnSave"_s, u"memText"_s};
    const QStringList enabled = {u"btnLoad"_s, u"edtFind"_s, u"btnFind"_s, u"btnReset"_s,
                                 u"edtDat"_s,  u"btnDat"_s,  u"chkNoSum"_s, u"trvMas"_s};
    for (const QString& name : disabled)
        QVERIFY2(!fixture->Child(name)->isEnabled(), qPrintable(name));
    for (const QString& name : enabled)
        QVERIFY2(fixture->Child(name)->isEnabled(), qPrintable(name));

    TMemo* memText = fixture->Pane();
    QVERIFY(memText->Lines().isEmpty());
    // It shows no item, so it takes no typing, even once a find has enabled it.
    QVERIFY(memText->isReadOnly());
    QVERIFY(!fixture->Child<QCheckBox>(u"chkNoSum"_s)->isChecked());
    QVERIFY(!fixture->RootNode());
    auto* prgWork = fixture->Child<QProgressBar>(u"prgWork"_s);
    QCOMPARE(prgWork->minimum(), 0);
    QCOMPARE(prgWork->maximum(), 100);
    // A QProgressBar that nobody has touched reports -1, so 0 means the window has set a value.
    QCOMPARE(prgWork->value(), 0);
    QVERIFY(fixture->StatusText().isEmpty());
    QVERIFY(fixture->Child<QStatusBar>(u"stsWork"_s)->isSizeGripEnabled());
}

void TestStartup::focusOrder()
{
    // Keyboard focus belongs to the active window only, so the test must wait for activation
    // before it asks for the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(&fixture->Window()));
    QTRY_COMPARE(QApplication::focusWidget(), fixture->Child(u"btnLoad"_s));

    // btnSave and memText are disabled at start and skipped.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture->Child(u"edtFind"_s));

    // A find command without a tree enables all six; then Tab visits every control in turn.
    QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton);
    // The click may have moved the focus, so it is put back on the control before the first name
    // in the list.
    fixture->Child(u"btnLoad"_s)->setFocus();
    // The list ends with btnLoad, where the walk began, so the wrap from the last control to the
    // first is covered too.
    const QStringList order = {u"btnSave"_s, u"memText"_s,  u"edtFind"_s, u"btnFind"_s,
                               u"btnReset"_s, u"edtDat"_s,  u"btnDat"_s,  u"chkNoSum"_s,
                               u"trvMas"_s,   u"btnLoad"_s};
    // The key goes to whichever control has the focus, memText included, so Tab there must move on
    // and not be typed into the text.
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestStartup::findWithoutTreeEnablesTheSix()
{
    QTest::mouseClick(fixture->Button(u"btnFind"_s), Qt::LeftButton);

    // Compared with an empty list, not by count, so a failure can show which controls are still
    // disabled.
    QCOMPARE(fixture->DisabledCommandControls(), QStringList());
    QVERIFY(fixture->StatusText().isEmpty());
    QVERIFY(fixture->modals.boxes.isEmpty());
    QCOMPARE(fixture->Child<QProgressBar>(u"prgWork"_s)->maximum(), 100);
}

// Unlike the find button, the reset button must leave btnSave and memText disabled when there is
// no tree.
void TestStartup::resetWithoutTreeChangesNothing()
{
    QTest::mouseClick(fixture->Button(u"btnReset"_s), Qt::LeftButton);

    QVERIFY(!fixture->Child(u"btnSave"_s)->isEnabled());
    QVERIFY(!fixture->Child(u"memText"_s)->isEnabled());
    QVERIFY(fixture->StatusText().isEmpty());
    QCOMPARE(fixture->Child<QProgressBar>(u"prgWork"_s)->maximum(), 100);
}

void TestStartup::progressDisplay()
{
    auto* bar = fixture->Child<QProgressBar>(u"prgWork"_s);
    int repaintsAsked = 0;
    // valueChanged fires only when the value really differs, so its count stands for the repaints
    // the bar asks for.
    connect(bar, &QProgressBar::valueChanged, this, [&] { ++repaintsAsked; });
    int dispatched = 0;

    constexpr int32_t kReports = 200000;
    StartProgress(kReports, u"Идет чтение данных, подождите ...");
    QCOMPARE(fixture->StatusText(), u"Идет чтение данных, подождите ..."_s);
    for (int32_t position = 1; position <= kReports; ++position) {
        // A queued call runs only when events are processed, and this loop never returns to the
        // event loop. The count can grow only if SetProgress() lets events through. The call is
        // posted before the report, so the last one, at 200000, can still be delivered: 200 in
        // all.
        if (position % 1000 == 0)
            QMetaObject::invokeMethod(this, [&] { ++dispatched; }, Qt::QueuedConnection);
        SetProgress(position);
    }

    // Events go through at every report; the bar changes only with its picture.
    QCOMPARE(dispatched, kReports / 1000);
    // A bar w pixels wide can be filled to w + 1 different lengths, 0 to w, so more changes than
    // that would repaint the same picture.
    QVERIFY2(repaintsAsked <= bar->width() + 1, qPrintable(QString::number(repaintsAsked)));
    QCOMPARE(bar->value(), bar->maximum());

    // Idle: an empty bar, not a busy one, and an empty status line.
    StartProgress(0, {});
    QCOMPARE(bar->value(), bar->minimum());
    // Qt draws a busy bar when minimum and maximum are both 0, so the range must not collapse when
    // there is nothing to report.
    QVERIFY(bar->maximum() > bar->minimum());
    QVERIFY(fixture->StatusText().isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
