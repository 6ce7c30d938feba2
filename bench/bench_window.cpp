// Speed of the window's commands on large generated files: the real main window, offscreen,
// driven through its buttons and its tree view as a user would.
#include "DatBytes.h"
#include "LargeFile.h"
#include "model/session/RecoveryJournal.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "progress/Progress.h"
#include "progress/ProgressDisplay.h"
#include "ui/replace/TFrmReplace.h"
#include "ui/spelling/SpellDictionaries.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/Application.h"
#include "ui/window/TFrmMain.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <time.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

QString FileFor(const benchmark::State& state)
{
    return QString::fromStdString(LargeFilePath(DataFolder(), int32_t(state.range(0))));
}

QString ReferenceFor(const benchmark::State& state)
{
    return QString::fromStdString(LargeReferencePath(DataFolder(), int32_t(state.range(0))));
}

QString SavedPath()
{
    return QString::fromStdString(DataFolder() + "/window-written.dat");
}

// Answers the window's message boxes and its save dialog as soon as they show, and notes when
// they showed: a command's time ends where its closing box appears, not where a person clicks.
class Modals : public QObject {
    Q_OBJECT

public:
    Modals() { qApp->installEventFilter(this); }
    ~Modals() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> lastBoxShown;
    // When the save dialog was accepted: the save's own work starts there.
    std::optional<Clock::time_point> dialogAccepted;
    QString lastBoxText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            lastBoxShown = Clock::now();
            lastBoxText = box->text();
            QAbstractButton* button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->button(QMessageBox::Yes);
            QTimer::singleShot(0, button, &QAbstractButton::click);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            QTimer::singleShot(0, dialog, [this, dialog] {
                std::filesystem::remove(SavedPath().toStdString());
                dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(SavedPath());
                dialogAccepted = Clock::now();
                static_cast<QDialog*>(dialog)->accept();
            });
        }
        return false;
    }
};

Modals* gModals = nullptr;

Modals& TheModals()
{
    return *gModals;
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::unique_ptr<TFrmMain> NewWindow()
{
    // A window that went with unsaved changes left their journal, as a crash would: a fresh
    // window is a fresh user's, with none to offer.
    QDir recovery(RecoveryJournal::DefaultFolder());
    for (const QString& journal : recovery.entryList({u"*.journal"_s}))
        recovery.remove(journal);
    auto window = std::make_unique<TFrmMain>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    return window;
}

template <class T>
T* Child(TFrmMain& window, const QString& name)
{
    return window.findChild<T*>(name);
}

// Types path into the file field and clicks "Загрузить"; the seconds until "Загрузка завершена".
double LoadThroughWindow(TFrmMain& window, const QString& path)
{
    Modals& modals = TheModals();
    Child<QLineEdit>(window, u"edtDat"_s)->setText(path);
    modals.lastBoxShown.reset();
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(Child<QPushButton>(window, u"btnLoad"_s), Qt::LeftButton);
    if (!modals.lastBoxShown || modals.lastBoxText != u"Загрузка завершена"_s)
        qFatal("the load did not end with its message: %s", qPrintable(modals.lastBoxText));
    return Seconds(start, *modals.lastBoxShown);
}

// One loaded window at a time: the largest holds a million nodes. It goes before the application.
int64_t gLoadedSize = -1;
std::unique_ptr<TFrmMain> gLoaded;

TFrmMain& LoadedWindow(const benchmark::State& state)
{
    if (gLoadedSize != state.range(0)) {
        gLoaded.reset();
        gLoaded = NewWindow();
        LoadThroughWindow(*gLoaded, FileFor(state));
        gLoadedSize = state.range(0);
    }
    return *gLoaded;
}

TTreeView& View(TFrmMain& window)
{
    return *Child<TTreeView>(window, u"trvMas"_s);
}

// Seconds of one click on a button; the command runs inside the click.
double Click(TFrmMain& window, const QString& button)
{
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    return Seconds(start, Clock::now());
}

void ClickNode(TTreeView& view, const QModelIndex& node)
{
    view.scrollTo(node);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(node).center());
}

// The row whose subtree is nearest to items in size.
QModelIndex NodeOfSize(TFrmMain& window, int32_t items)
{
    TItemModel& model = View(window).Items();
    const TItem& top = *model.ItemAt(model.RootIndex());
    // Rows from the top down to the item the walk is at, and to the best so far.
    std::vector<int> rows;
    // The row the next child entered takes, for each level of rows.
    std::vector<int> nextRows{0};
    std::vector<int> best;
    int64_t bestDistance = INT64_MAX;
    WalkSubtree(
        top,
        [&](const TItem& item, const TItem* parent) {
            if (parent) {
                rows.push_back(nextRows.back()++);
                nextRows.push_back(0);
            }
            if (item.Children().empty())
                return;
            const int64_t distance = std::llabs(int64_t(item.CountItems()) - items);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = rows;
            }
        },
        [&](const TItem&, const TItem* parent) {
            if (parent) {
                rows.pop_back();
                nextRows.pop_back();
            }
        });
    QModelIndex node = model.RootIndex();
    for (int row : best)
        node = model.index(row, 0, node);
    return node;
}

void BM_Load(benchmark::State& state)
{
    const QString path = FileFor(state);
    std::unique_ptr<TFrmMain> window;
    for (auto _ : state) {
        // A fresh window each time: a load into a loaded window would ask first.
        window.reset();
        window = NewWindow();
        state.SetIterationTime(LoadThroughWindow(*window, path));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(QFileInfo(path).size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Find(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    Child<QLineEdit>(window, u"edtFind"_s)->setText(QString::fromUtf16(kCommonWord).toLower());
    for (auto _ : state) {
        // Each find starts from an unmarked tree, as the first find after a load does.
        Click(window, u"btnReset"_s);
        state.SetIterationTime(Click(window, u"btnFind"_s));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Reset(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    Child<QLineEdit>(window, u"edtFind"_s)->setText(QString::fromUtf16(kCommonWord).toLower());
    for (auto _ : state) {
        // Every reset clears the marks of a find.
        Click(window, u"btnFind"_s);
        state.SetIterationTime(Click(window, u"btnReset"_s));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// One press and release of F3 after a find for the common word: the next match selected, the
// branches above it opened, scrolled to and shown. The find's own walk collected the matches, so
// a step walks nothing; the steps go on through the matches as a person would press on.
void BM_StepMatch(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    Child<QLineEdit>(window, u"edtFind"_s)->setText(QString::fromUtf16(kCommonWord).toLower());
    Click(window, u"btnFind"_s);
    // Shortcuts go to the active window only.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window is not active");
    TTreeView& view = View(window);
    view.setFocus();
    double slowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&view, Qt::Key_F3);
        const double seconds = Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    if (!view.SelectedItem())
        qFatal("F3 selected nothing");
    // The step that opened the largest branch on its way.
    state.counters["slowest_ms"] = slowest * 1000;
}

void ShowNode(benchmark::State& state, int32_t items)
{
    TFrmMain& window = LoadedWindow(state);
    TTreeView& view = View(window);
    const QModelIndex node = items > 0 ? NodeOfSize(window, items) : view.Items().RootIndex();
    ClickNode(view, node);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ClickNode(view, node);
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    state.counters["items"] = view.Items().ItemAt(node)->CountItems();
}

void BM_ShowBranch(benchmark::State& state) { ShowNode(state, 10'000); }
void BM_ShowRoot(benchmark::State& state) { ShowNode(state, 0); }

// The reference loaded into a window that holds its file: from the command to the moment
// "Загрузка завершена" shows, the matching included. A fresh window each time, as a user's first
// reference load meets no earlier one.
void BM_LoadReference(benchmark::State& state)
{
    Modals& modals = TheModals();
    const QString reference = ReferenceFor(state);
    std::unique_ptr<TFrmMain> window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        window = NewWindow();
        LoadThroughWindow(*window, FileFor(state));
        modals.lastBoxShown.reset();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        window->LoadReferenceFromCommandLine(reference);
        if (!modals.lastBoxShown || modals.lastBoxText != u"Загрузка завершена"_s)
            qFatal("the reference load did not end with its message: %s", qPrintable(modals.lastBoxText));
        state.SetIterationTime(Seconds(start, *modals.lastBoxShown));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The deepest first leaf: a record whose text, not a combined one, the pane shows.
QModelIndex SomeLeaf(TFrmMain& window)
{
    TItemModel& model = View(window).Items();
    QModelIndex node = model.RootIndex();
    while (model.rowCount(node) > 0)
        node = model.index(model.rowCount(node) / 2, 0, node);
    return node;
}

// One click on a leaf, with or without a reference loaded: the text shown, and its reference's.
void ShowLeaf(benchmark::State& state, bool withReference)
{
    TFrmMain& window = LoadedWindow(state);
    if (withReference)
        window.LoadReferenceFromCommandLine(ReferenceFor(state));
    TTreeView& view = View(window);
    const QModelIndex leaf = SomeLeaf(window);
    view.Reveal(leaf);
    ClickNode(view, leaf);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ClickNode(view, leaf);
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    // The windows after this one start without a reference.
    if (withReference)
        gLoadedSize = -1;
}

void BM_ShowLeaf(benchmark::State& state) { ShowLeaf(state, false); }

// The last leaf of the file, far from the middle one in view order and in collapsed branches.
QModelIndex LastLeaf(TFrmMain& window)
{
    TItemModel& model = View(window).Items();
    QModelIndex node = model.RootIndex();
    while (model.rowCount(node) > 0)
        node = model.index(model.rowCount(node) - 1, 0, node);
    return node;
}

// Ctrl+Z for a change made in another record, from the key to the record shown with the text
// as it was: the branches above it opened, scrolled into view, the pane filled, the caret placed.
void BM_UndoOtherRecord(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    TTreeView& view = View(window);
    auto* pane = Child<TMemo>(window, u"memText"_s);
    const QModelIndex far = LastLeaf(window);
    const QModelIndex near = SomeLeaf(window);
    // Shortcuts go to the active window only.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window is not active");
    view.Reveal(far);
    ClickNode(view, far);
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_X);
    for (auto _ : state) {
        view.collapseAll();
        view.Reveal(near);
        ClickNode(view, near);
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (view.SelectedIndex() != far)
            qFatal("the undo did not show the record it changed");
        QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
        view.setFocus();
    }
    // The window's file is changed now: the next benchmark starts from a fresh one.
    gLoadedSize = -1;
}
void BM_ShowLeaf_Reference(benchmark::State& state) { ShowLeaf(state, true); }

// "Заменить все" of a common word in a branch of about a ninth of the file, from the click to the
// texts replaced, the labels bold and the result said; the question is answered at once. Each
// replace is undone before the next, outside the time.
void BM_ReplaceAll(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    TTreeView& view = View(window);
    const QModelIndex branch = NodeOfSize(window, int32_t(state.range(0) / 9));
    view.Reveal(branch);
    ClickNode(view, branch);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window is not active");
    QTest::keyClick(&view, Qt::Key_H, Qt::ControlModifier);
    auto* dialog = window.findChild<TFrmReplace*>();
    dialog->findChild<QLineEdit*>(u"edtFindText"_s)->setText(u"звезда"_s);
    dialog->findChild<QLineEdit*>(u"edtReplaceText"_s)->setText(u"звёздочка"_s);
    dialog->findChild<QRadioButton*>(u"rbtBranch"_s)->setChecked(true);
    auto* replaceAll = dialog->findChild<QPushButton*>(u"btnReplaceAll"_s);
    QString said;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(replaceAll, Qt::LeftButton);
        state.SetIterationTime(Seconds(start, Clock::now()));
        said = dialog->Result();
        if (!said.startsWith(u"Заменено"_s))
            qFatal("the replace did not say what it did: %s", qPrintable(said));
        // Shortcuts go to the active window only.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window is not active");
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    }
    state.counters["occurrences"] = said.section(u' ', 1, 1).toDouble();
    gLoadedSize = -1;
}

// "Поиск по памяти" over the file and its reference: from Enter in its query field to the moment
// "Найдено: N" shows, the window's event loop running between the pair's slices; first_rows_ms is
// when the first rows were listed. The reference differs in one text of 50, so few records count
// as translated: most of the pair's time goes to telling that.
void BM_Concordance(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    window.LoadReferenceFromCommandLine(ReferenceFor(state));
    // The memory's index of the pair is built in the background after the load (two seconds at a
    // million records under load): it is let end, as it would while the user reads.
    QTest::qWait(int(state.range(0) / 250));
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window is not active");
    QTest::keyClick(&View(window), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* query = Child<QLineEdit>(window, u"edtConcordance"_s);
    auto* status = Child<QLabel>(window, u"lblConcordanceStatus"_s);
    auto* rows = Child<QAbstractItemView>(window, u"lstConcordance"_s)->model();
    query->setText(u"корабль"_s);
    std::optional<Clock::time_point> firstRows;
    const QMetaObject::Connection noting = QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&firstRows] {
        if (!firstRows)
            firstRows = Clock::now();
    });
    double firstRowsTotal = 0;
    for (auto _ : state) {
        firstRows.reset();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(query, Qt::Key_Return);
        while (!status->text().startsWith(u"Найдено"_s))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(Seconds(start, Clock::now()));
        firstRowsTotal += firstRows ? Seconds(start, *firstRows) * 1000 : 0;
    }
    state.counters["first_rows_ms"] = firstRowsTotal / double(state.iterations());
    state.counters["rows"] = double(rows->rowCount());
    QObject::disconnect(noting);
    // The windows after this one start without a reference.
    gLoadedSize = -1;
}

void BM_Save(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    Modals& modals = TheModals();
    for (auto _ : state) {
        modals.dialogAccepted.reset();
        modals.lastBoxShown.reset();
        QTest::mouseClick(Child<QPushButton>(window, u"btnSave"_s), Qt::LeftButton);
        if (!modals.dialogAccepted || !modals.lastBoxShown
            || !modals.lastBoxText.startsWith(u"Сохранено"_s))
            qFatal("the save did not end with its message: %s", qPrintable(modals.lastBoxText));
        state.SetIterationTime(Seconds(*modals.dialogAccepted, *modals.lastBoxShown));
    }
    state.SetBytesProcessed(int64_t(state.iterations())
                            * int64_t(std::filesystem::file_size(SavedPath().toStdString())));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// What one report costs with the window's display bound: the bar, the status line and the
// event loop, with nothing queued, as between the records of a walk.
void BM_Report_Step(benchmark::State& state)
{
    const auto kReports = int32_t(state.range(0));
    const std::unique_ptr<TFrmMain> window = NewWindow();
    for (auto _ : state) {
        StartProgress(kReports, u"Идет поиск данных, подождите ...");
        for (int32_t i = 0; i < kReports; ++i)
            StepProgress();
        StartProgress(0, {});
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kReports);
}

void BM_Report_Set(benchmark::State& state)
{
    const auto kReports = int32_t(state.range(0));
    const std::unique_ptr<TFrmMain> window = NewWindow();
    // A reader's reports: a byte position after each record of about 300 bytes.
    constexpr int32_t kRecordBytes = 300;
    for (auto _ : state) {
        StartProgress(kReports * kRecordBytes, u"Идет чтение данных, подождите ...");
        for (int32_t i = 1; i <= kReports; ++i)
            SetProgress(i * kRecordBytes);
        StartProgress(0, {});
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kReports);
}

// The reference: a display that only keeps the values, as the command-line tool's quiet mode.
class NullDisplay final : public ProgressDisplay {
public:
    int32_t Position() const override { return position; }
    int32_t Maximum() const override { return maximum; }
    void SetRange(int32_t value) override { maximum = value; }
    void SetPosition(int32_t value) override { position = value; }
    void SetStatusText(std::u16string_view) override {}
    void ProcessEvents() override {}

    int32_t maximum = 0;
    int32_t position = 0;
};

void BM_Report_Step_null(benchmark::State& state)
{
    const auto kReports = int32_t(state.range(0));
    NullDisplay display;
    ProgressDisplay* bound = BoundProgressDisplay();
    BindProgressDisplay(&display);
    for (auto _ : state) {
        StartProgress(kReports, u"");
        for (int32_t i = 0; i < kReports; ++i)
            StepProgress();
        benchmark::DoNotOptimize(display.position);
    }
    BindProgressDisplay(bound);
    state.SetItemsProcessed(int64_t(state.iterations()) * kReports);
}

// About 20,000 characters of Russian and English prose in ten lines, a word in twenty misspelled.
QString LongMixedText()
{
    const QStringList words = {
        u"корабль"_s, u"летит"_s, u"к"_s,       u"станции"_s, u"капитан"_s, u"сказал"_s,
        u"что"_s,     u"топливо"_s, u"на"_s,    u"исходе"_s,  u"радар"_s,   u"щит"_s,
        u"the"_s,     u"ship"_s,  u"is"_s,      u"ready"_s,   u"shield"_s,  u"engine"_s,
        u"карабль"_s, u"wrold"_s};
    std::mt19937 random(20'000);
    std::uniform_int_distribution<qsizetype> correct(0, words.size() - 3);
    std::uniform_int_distribution<int> chance(0, 19);
    QStringList lines;
    for (int line = 0; line < 10; ++line) {
        QString text;
        while (text.size() < 2'000) {
            const QString& word = chance(random) == 0 ? words[words.size() - 1 - chance(random) % 2]
                                                      : words[correct(random)];
            text += word + (chance(random) == 0 ? u", "_s : u" "_s);
        }
        lines.append(text);
    }
    return lines.join(u"\r\n"_s);
}

// A key press and release as a keyboard layout sends them: QTest knows no key for a Cyrillic
// letter, and the pane takes the text of the event.
void TypeCharacter(QWidget& widget, QChar character)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &event);
    }
}

// One key typed into the middle of that text in the pane, and the events it leaves behind
// (the check of the blocks in view, the paint) handled. Without spelling, DICPATH names a folder
// with no dictionaries: the window then checks nothing.
void TypeKey(benchmark::State& state, bool spelling)
{
    const QByteArray dictionaryPath = qgetenv("DICPATH");
    const auto restore = qScopeGuard([&] {
        if (dictionaryPath.isNull())
            qunsetenv("DICPATH");
        else
            qputenv("DICPATH", dictionaryPath);
    });
    if (!spelling)
        qputenv("DICPATH", QByteArray::fromStdString(DataFolder() + "/no-dictionaries"));
    const QString text = LongMixedText();
    std::filesystem::create_directories(DataFolder());
    const QString path = QString::fromStdString(DataFolder() + "/typing.dat");
    QFile file(path);
    const QByteArray bytes = DatBytes().Block(1, 1).Leaf(u"Text", text).bytes;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();

    const std::unique_ptr<TFrmMain> window = NewWindow();
    LoadThroughWindow(*window, path);
    TTreeView& view = View(*window);
    ClickNode(view, view.Items().index(0, 0, view.Items().RootIndex()));
    auto* pane = Child<TMemo>(*window, u"memText"_s);
    LoadDictionaries(DictionaryFolders()).waitForFinished();
    QTest::qWait(50);
    QTextCursor cursor = pane->textCursor();
    cursor.setPosition(int(text.indexOf(u' ', text.size() / 2)));
    pane->setTextCursor(cursor);
    pane->centerCursor();
    QTest::qWait(50);
    bool underlined = false;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next())
        underlined = underlined || !block.layout()->formats().isEmpty();
    if (underlined != spelling)
        qFatal("spelling is %s", underlined ? "on" : "off");

    const QString typed = u" проверка check"_s;
    qsizetype next = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TypeCharacter(*pane, typed[next]);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start, Clock::now()));
        next = (next + 1) % typed.size();
    }
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Notes when the events a key left behind have been handled: it comes as an event of low
// priority posted after the key's, and the repaints the key asks for go before it.
class KeyProbe : public QObject {
public:
    std::vector<double> latencies;

    // Posts a key for receiver as the platform would, with the probe after it.
    void Post(QWidget& receiver, Clock::time_point posted)
    {
        QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
        QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s));
        fPosted = posted;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

protected:
    void customEvent(QEvent*) override { latencies.push_back(Seconds(fPosted, Clock::now()) * 1e3); }

private:
    Clock::time_point fPosted;
};

// The whole check after a load, in slices between the window's events: the time from "Загрузка
// завершена" to the count in the status bar; with range(1) 1, a key typed into the pane every
// 7 ms meanwhile, from its event to the end of the events it leaves (max and median); with 2, the
// same typing for 4 s after the check, which tells the delays the check makes from the machine's.
void BM_ChecksAfterLoad(benchmark::State& state)
{
    TFrmMain& window = LoadedWindow(state);
    const auto* count = Child<QLabel>(window, u"lblCheckCounts"_s);
    const auto checking = [count] { return count->text() == u"Проверка…"_s; };
    KeyProbe probe;
    size_t keys = 0;
    double runCpu = 0;
    for (auto _ : state) {
        LoadThroughWindow(window, FileFor(state));
        const Clock::time_point loaded = *TheModals().lastBoxShown;
        if (!checking())
            qFatal("the checks ended with the load");
        TTreeView& view = View(window);
        ClickNode(view, SomeLeaf(window));
        auto* pane = Child<TMemo>(window, u"memText"_s);
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, pane, [&probe, pane] { probe.Post(*pane, Clock::now()); });
        if (state.range(1) == 1)
            ticker.start(7);
        const double cpuBefore = ProcessCpuSeconds();
        while (checking())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(Seconds(loaded, Clock::now()));
        runCpu += ProcessCpuSeconds() - cpuBefore;
        if (state.range(1) == 2) {
            // The same typing once the check has ended, for the delays the machine alone makes.
            ticker.start(7);
            const Clock::time_point end = Clock::now() + std::chrono::seconds(4);
            while (Clock::now() < end)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        ticker.stop();
        QCoreApplication::processEvents();
        keys += probe.latencies.size();
    }
    state.counters["run_cpu_ms"] = runCpu * 1e3 / double(state.iterations());
    if (!probe.latencies.empty()) {
        std::vector<double>& ms = probe.latencies;
        std::ranges::sort(ms);
        state.counters["key_max_ms"] = ms.back();
        state.counters["key_median_ms"] = ms[ms.size() / 2];
        state.counters["key_p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["keys_over_50ms"] = double(ms.end() - std::ranges::upper_bound(ms, 50.0));
        state.counters["key_second_ms"] = ms[ms.size() - 2];
        state.counters["keys"] = double(keys);
    }
}

void BM_TypeKey_spelling(benchmark::State& state) { TypeKey(state, true); }
void BM_TypeKey_nospelling(benchmark::State& state) { TypeKey(state, false); }

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

// Reports per run; the small count is for the smoke run.
void Reports(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_Find)->Apply(Sizes);
BENCHMARK(BM_Reset)->Apply(Sizes);
BENCHMARK(BM_StepMatch)->Apply(Sizes);
BENCHMARK(BM_ShowBranch)->Apply(Sizes);
BENCHMARK(BM_ShowRoot)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_LoadReference)->Apply(Sizes);
BENCHMARK(BM_ShowLeaf)->Apply(Sizes);
BENCHMARK(BM_ShowLeaf_Reference)->Apply(Sizes);
BENCHMARK(BM_UndoOtherRecord)->Apply(Sizes);
BENCHMARK(BM_ReplaceAll)->Apply(Sizes);
BENCHMARK(BM_Concordance)->Apply(Sizes);
BENCHMARK(BM_ChecksAfterLoad)
    ->ArgsProduct({{1'000'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_TypeKey_spelling)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TypeKey_nospelling)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Report_Step)->Apply(Reports);
BENCHMARK(BM_Report_Set)->Apply(Reports);
BENCHMARK(BM_Report_Step_null)->Apply(Reports);

int main(int argc, char** argv)
{
    // No screen is needed: the window draws into memory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so at every window it shows; the tables stay readable without.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication application(argc, argv);
    InitApplication(application);
    // The journals of the benchmarks' edits stay out of the user's folder.
    QStandardPaths::setTestModeEnabled(true);
    Modals modals;
    gModals = &modals;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gLoaded.reset();
    return 0;
}

#include "bench_window.moc"
